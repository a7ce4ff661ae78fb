// A form with the view's panes (both lists with their columns, the captions and the
// physical view) behind a host that records what the updater asks of the main frame, and
// models parsed from the simulated controller's replies.
#pragma once

#include <memory>
#include <string>

#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"
#include "applet/view/ViewHost.h"
#include "applet/view/ViewPanes.h"
#include "model/SubsystemData.h"
#include "sim/controller/SimController.h"
#include "platform/ui/Static.h"
#include "platform/ui/WindowWidget.h"

namespace vrel::test {

// A model parsed from the simulator's replies for a subsystem.
void ParseInto(const vrel::sim::SimSubsystem& subsystem, CSubsystemData& data);
std::unique_ptr<CSubsystemData> ParseSubsystem(const vrel::sim::SimSubsystem& subsystem);

class FakeViewHost : public CViewHost {
 public:
  CConnectionManager* GetConnection() override { return connection; }
  void SetPalette(std::unique_ptr<CPalette> p) override { palette = std::move(p); ++palettes_taken; }
  CViewPanes* GetViewPanes() override { return panes; }
  bool IsEmbedded() override { return embedded; }
  void InvalidateStatusBar() override { ++status_bar_repaints; }
  void RepaintViews() override { ++view_repaints; }

  CConnectionManager* connection = nullptr;
  std::unique_ptr<CPalette> palette;
  CViewPanes* panes = nullptr;
  bool embedded = false;
  int palettes_taken = 0;
  int status_bar_repaints = 0;
  int view_repaints = 0;
};

// A form window: a CWnd over a plain widget.
class FormWnd : public CWnd {
 public:
  FormWnd() { AttachWidget(new vrel::ui::WindowWidget, true); }
};

// The panes on a plain form, installed as the view host's for the fixture's life.
class ViewForm {
 public:
  ViewForm();
  ~ViewForm();
  ViewForm(const ViewForm&) = delete;
  ViewForm& operator=(const ViewForm&) = delete;

  // A default cabinet definition file for the host to hand out.
  CString WriteCabinetFile();

  FormWnd form;
  CListCtrl virtual_disks;
  CListCtrl associations;
  CStatic virtual_disk_caption;
  CStatic association_caption;
  CStatic device_caption;
  CPhysicalView physical_view;
  CViewPanes panes;
  FakeViewHost host;
  TempFolder folder;
};

// The rows of a list, top to bottom: the shown name of each.
std::vector<std::string> RowNames(const CListCtrl& list);

}  // namespace vrel::test
