/*
 * Runs SCSI Setup. On open, it warns about a running agent, enumerates devices into a combo whose
 * items point at the enumerated entries, and fills the view lists. OK records the selected entry's
 * device name, then runs the shared view-choice step, which exchanges the listed text and ends the
 * dialog. ChooseScsiDevice wraps the modal run and turns an empty device name into kNoDevice.
 */
#include "connect/ScsiSetupDlg.h"

#include "link/ScsiDevice.h"
#include "connect/ConnectResources.h"
#include "platform/ui/DataExchange.h"
#include "platform/win/UiService.h"

using namespace vrel::connect;

CScsiSetupDlg::CScsiSetupDlg(CWnd* parent, ConnectionVariant variant)
    : CViewChoiceDlg(variant == ConnectionVariant::kTerminal ? IDD_TERMINAL_SCSI_SETUP : IDD_SCSI_SETUP, parent,
                     IDC_SCSI_CABINET_DEFAULT, IDC_SCSI_GRID_DEFAULT, variant) {}

void CScsiSetupDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_SCSI_DEVICE, m_deviceCombo);
  DDX_CBString(dx, IDC_SCSI_DEVICE, m_device);
  if (HasViewChoice()) {
    DDX_Control(dx, IDC_SCSI_CABINET_DEFAULT, m_cabinetRadio);
    DDX_Control(dx, IDC_GRID_FILE, m_gridCombo);
    DDX_Control(dx, IDC_SCSI_PHYSICAL_FILE, m_physicalCombo);
    DDX_CBString(dx, IDC_SCSI_PHYSICAL_FILE, m_physicalFile);
  }
}

BOOL CScsiSetupDlg::OnInitDialog() {
  CViewChoiceDlg::OnInitDialog();
  // The warning comes before the list is filled. The manager gets an exclamation icon and the
  // terminal an information icon.
  MessageBox(
      "Warning : Assure that an agent is not running on this system to assure proper operation of direct SCSI "
      "connection.",
      "SCSI Setup", MB_OK | (HasViewChoice() ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
  ListDevices();
  CreateViewLists(m_physicalCombo, m_gridCombo);
  return TRUE;
}

void CScsiSetupDlg::ListDevices() {
  {
    // The device object lives only for the enumeration; the entries it fills stay in m_devices.
    CScsiDevice device(HasViewChoice() ? LinkVariant::kManager : LinkVariant::kTerminal);
    device.EnumerateDevices(m_devices);
  }
  for (int index = 0; index < m_devices.GetCount(); ++index) {
    ScsiDeviceInfo* entry = m_devices.GetAt(index);
    CString text;
    text.Format("%s %s %s %s %s", entry->name.GetString(), entry->vendor.GetString(), entry->revision.GetString(),
                entry->field1.GetString(), entry->field2.GetString());
    const int item = m_deviceCombo.AddString(text);
    if (item >= 0) m_deviceCombo.SetItemDataPtr(item, entry);
  }
  // With no device listed there is no item 0, so nothing is selected and OK yields an empty device
  // name.
  m_deviceCombo.SetCurSel(0);
}

void CScsiSetupDlg::OnOK() {
  const int selected = m_deviceCombo.GetCurSel();
  // The item data is the m_devices entry stored in ListDevices; a missing selection leaves the
  // name empty.
  const auto* entry = selected < 0 ? nullptr : static_cast<const ScsiDeviceInfo*>(m_deviceCombo.GetItemDataPtr(selected));
  m_deviceName = entry ? entry->name : CString();
  StoreViewChoice();
}

WayIn ChooseScsiDevice(ConnectionVariant variant, CString& device_name, CString& device_text) {
  CScsiSetupDlg scsi(nullptr, variant);
  if (scsi.DoModal() != IDOK) return WayIn::kCancelled;
  if (scsi.GetDeviceName().IsEmpty()) {
    MessageBox(nullptr, "No SCSI device was found.", "SCSI Setup", MB_OK | MB_ICONEXCLAMATION);
    return WayIn::kNoDevice;
  }
  device_name = scsi.GetDeviceName();
  device_text = scsi.GetDeviceText();
  return WayIn::kChosen;
}
