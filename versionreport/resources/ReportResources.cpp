/*
 * Describes the report tool's resources as data. SystemConfiguration lays out the dialog template
 * in dialog units, with the banner bitmap across the top, two group boxes of value lines, and the
 * two buttons. Resources returns one static set holding that dialog and the banner's Qt resource
 * path. The first call to Resources also registers the bitmap resources, so that path resolves.
 */
#include "versionreport/resources/ReportResources.h"

#include <QtGlobal>

#include "platform/ui/ResourceStyles.h"
#include "platform/ui/WinUi.h"
#include "versionreport/resources/Resource.h"

namespace versionreport {

namespace {

using namespace vrel::res::style;
using vrel::res::ControlKind;
using vrel::res::DialogTemplate;

// Value lines sit 12 units apart inside each group box, for example 55, 67 and 79 for the drivers.
// The bitmap control's text "#131" names bitmap id 131, which is IDB_BANNER.
DialogTemplate SystemConfiguration() {
  return {IDD_SYSTEM_CONFIG,
          "System Configuration",
          320,
          218,
          {
              {IDC_BANNER_BITMAP, ControlKind::Static, "#131", 0, 0, 320, 36, SS_BITMAP},
              {IDC_STATIC, ControlKind::GroupBox, "System Driver Information", 7, 42, 306, 52},
              {IDC_ADAPTER_DRIVER, ControlKind::Static, "", 15, 55, 294, 8},
              {IDC_SECOND_ADAPTER_DRIVER, ControlKind::Static, "", 15, 67, 294, 8},
              {IDC_MULTIPATH_DRIVER, ControlKind::Static, "", 15, 79, 294, 8},
              {IDC_STATIC, ControlKind::GroupBox, "System Configuration", 7, 100, 306, 64},
              {IDC_CONFIGURATION_TYPE, ControlKind::Static, "", 15, 113, 294, 8},
              {IDC_EXTENDED_CONFIGURATION, ControlKind::Static, "", 15, 125, 294, 8},
              {IDC_SERVICE, ControlKind::Static, "", 15, 137, 294, 8},
              {IDC_TOPOLOGY, ControlKind::Static, "", 15, 149, 294, 8},
              {IDC_BANNER, ControlKind::Static, "", 7, 172, 200, 8},
              {IDC_STATIC, ControlKind::Static, "For more extensive information click Write To File.", 7, 184, 306, 8},
              {IDC_WRITE_TO_FILE, ControlKind::PushButton, "Write To File", 202, 198, 58, 14, kButton},
              {IDOK, ControlKind::PushButton, "OK", 265, 198, 48, 14, kDefault},
          }};
}

}  // namespace

}  // namespace versionreport

// The banner's Qt resources live in this library; naming them here links them in.
static void InitReportBitmaps() { Q_INIT_RESOURCE(report_bitmaps); }

namespace versionreport {

const vrel::res::ResourceSet& Resources() {
  // This function-local static runs InitReportBitmaps once, on the first call, before the set is
  // built.
  static const bool initialized = (InitReportBitmaps(), true);
  (void)initialized;
  // Built once on first use; every caller gets a reference to this same set.
  static const vrel::res::ResourceSet set{
      .dialogs = {SystemConfiguration()},
      .menus = {},
      .toolbars = {},
      .accelerators = {},
      .strings = {},
      .bitmaps = {{IDB_BANNER, ":/reportbitmaps/131.bmp"}},
      .icons = {},
  };
  return set;
}

}  // namespace versionreport
