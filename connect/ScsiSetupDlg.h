// Asks for the controller to reach by SCSI pass-through.
#pragma once

#include "connect/ViewChoiceDlg.h"
#include "link/ScsiDeviceList.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"

class CScsiSetupDlg : public CViewChoiceDlg {
 public:
  explicit CScsiSetupDlg(CWnd* parent = nullptr, ConnectionVariant variant = ConnectionVariant::kManager);

  // The chosen entry as listed, and the name of its device (the connection target).
  const CString& GetDeviceText() const { return m_device; }
  const CString& GetDeviceName() const { return m_deviceName; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void ListDevices();

  CButton m_cabinetRadio;
  CComboBox m_gridCombo;
  CComboBox m_physicalCombo;
  CComboBox m_deviceCombo;
  CString m_device;
  CString m_physicalFile;
  // The enumerated devices: the combo items point at them while the dialog lives.
  CScsiDeviceList m_devices;
  CString m_deviceName;
};

// SCSI Setup in the variant's form: kChosen with the chosen entry's device name and text
// (the connection's target and subsystem texts). OK with no device listed says that no SCSI
// device was found: kNoDevice.
WayIn ChooseScsiDevice(ConnectionVariant variant, CString& device_name, CString& device_text);
