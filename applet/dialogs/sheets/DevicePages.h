// The pages of the physical device sheet: General (identity, state, transfer rate and
// transportability, the two settings the sheet sends), Membership (the virtual disks the
// device belongs to) and Support Information (vendor, product, firmware revision).
#pragma once

#include "applet/dialogs/sheets/SheetSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Static.h"

class CDeviceSheet;
class CDeviceRecord;
class CStoragesetRecord;
class CSubsystemRecord;

class CPDgenralPage : public CPropertyPage {
 public:
  CPDgenralPage();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  void OnOK() override;
  // Fills the state, the check box, the rate and the capacity from the model.
  void Refresh();
  void OnChange();

  const vrel::ui::MessageMap& GetMessageMap() const override;

  CButton m_transportable;
  CStatic m_capacity;
  CStatic m_state;
  CComboBox m_transfer;
  CStatic m_stateIcon;
  CString m_name;
  CString m_system;
  CString m_target;
  CString m_channel;

 private:
  CDeviceSheet* Sheet() const;
  const CDeviceRecord* Device() const;
  // Puts the chosen rate and transportability into the sheet's record when they differ.
  void CaptureChanges(const CDeviceRecord& device, CDeviceRecord& edit);
  int m_initialising = 0;
  CStaticIcon m_icon;
};

class CPDmemberPage : public CPropertyPage {
 public:
  CPDmemberPage();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  CListCtrl m_members;
  CString m_caption;

 private:
  void AddRow(const CString& name, const CString& state, const CString& raid_level);
  // The rows of a device whose first user is the storage set; the number of unit rows.
  int AddSetRows(const CSubsystemRecord& model, const CStoragesetRecord& set);
};

class CPDsupportPage : public CPropertyPage {
 public:
  CPDsupportPage();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  CString m_firmware;
  CString m_hardware;
  CString m_productId;
  CString m_serialNumber;
  CString m_vendorId;
  CString m_note;
};
