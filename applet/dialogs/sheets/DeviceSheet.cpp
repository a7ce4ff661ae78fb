/*
 * Holds what the physical device sheet's pages share: the connection, a command object built over
 * the request record, the record of pending device changes and the index of the shown device.
 * Pages fetch the device through GetDevice on each use, so after a rescan they read the new model
 * at the same index.
 */
#include "applet/dialogs/sheets/DeviceSheet.h"

#include "applet/resources/Resource.h"
#include "applet/resources/SheetResources.h"
#include "applet/dialogs/sheets/DevicePages.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "link/ConnectionManager.h"
#include "model/HelpFiles.h"
#include "model/Lookups.h"
#include "platform/win/UiService.h"

CDeviceSheet::CDeviceSheet(CConnectionManager& connection, UINT caption_id, CWnd* parent, UINT select_page)
    : CPropertySheet(caption_id, parent, select_page),
      connection_(connection),
      command_(std::make_unique<CConfigCmd>(connection, request_)) {}

void CDeviceSheet::SetDeviceIndex(int index) {
  if (index < 0) {
    MessageBox("Unknown device.", "Physical Device Properties", MB_OK | MB_ICONEXCLAMATION);
    index = 0;
  }
  device_index_ = index;
}

const CDeviceRecord* CDeviceSheet::GetDevice() const {
  const CSubsystemRecord* model = connection_.GetSubsystemRecord();
  return model ? model->Device(device_index_) : nullptr;
}

// A new empty record once the previous one has been sent.
void CDeviceSheet::ResetDeviceRecord() { device_record_ = std::make_unique<CDeviceRecord>(); }

BOOL CDeviceSheet::OnHelpInfo(HELPINFO*) {
  ShowAppletHelp(MainWindowHandle(), kHelpContext);
  return TRUE;
}

void ShowDeviceProperties(int port, int target, int) {
  CConnectionManager* connection = PropertiesConnection();
  if (!connection) return;
  CDeviceSheet sheet(*connection, vessaview::kAppletTitleString, nullptr, 0);
  // The LUN is ignored; only port and target select the device.
  const int index = FindDeviceByPortTarget(connection->GetSubsystemRecord(), port, target);
  sheet.SetDeviceIndex(index);
  // A missing device has already produced the message, and no sheet is shown.
  if (index < 0) return;
  const CDeviceRecord* device = connection->GetSubsystemRecord()->Device(index);
  sheet.SetTitle("Physical Device " + device->Value(CDeviceRecord::kNameStart), PSH_PROPTITLE);
  // The pages are locals that must outlive DoModal.
  CPDgenralPage general;
  CPDmemberPage membership;
  CPDsupportPage support;
  sheet.AddPage(&general);
  sheet.AddPage(&membership);
  sheet.AddPage(&support);
  sheet.DoModal();
}
