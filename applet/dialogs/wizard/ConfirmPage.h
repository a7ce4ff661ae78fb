// The wizard's last step: a summary of the new virtual disk; Finish writes the request in
// the form the creation commands read.
#pragma once

#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/Static.h"

class CAddVirtualDiskSheet;

class CAvdDwennConfirm : public CPropertyPage {
 public:
  CAvdDwennConfirm();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
  // Shows the summary rows of the RAID level and the controller.
  void ShowFields();
  // The host connections chosen on the options page.
  void FillHostAccess();
  void SetPreferredPathText();
  void StoreHostAccess();

  CStatic m_pathValue;
  CStatic m_pathLabel;
  CListBox m_hostAccess;
  CListCtrl m_members;
  CString m_capacity;
  CString m_stripSize;
  CString m_saveConfiguration;
  CString m_copySpeed;
  CString m_transfer;
  CString m_raidLevelText;
  CString m_readSource;
  CString m_policy;
  CString m_reconstruct;
  CString m_writeback;
  CString m_memberCount;
  CString m_name;
  CString m_readahead;
  CString m_readCache;
  CString m_writeProtect;

  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  CAddVirtualDiskSheet* Sheet() const;
  int RaidLevel() const;
  // The selected items, in selection order.
  void FillMembers();
  void WriteRequest(CAddVirtualDiskSheet& sheet);

  bool m_columns = false;
};
