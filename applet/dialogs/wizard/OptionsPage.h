// The wizard's fourth step: the unit's name, caches, transfer sizes, host access and
// preferred path, and the new storage set's strip size and policies.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertyPage.h"

class CAddVirtualDiskSheet;
class CSubsystemRecord;

class CAvdDwennOptions : public CPropertyPage {
 public:
  CAvdDwennOptions();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;

  // The values for the sheet's RAID level and first selected item.
  void SetDefaults(const CAddVirtualDiskSheet& sheet);
  // The settings of the existing storage set chosen first.
  void TakeStoragesetSettings(const CAddVirtualDiskSheet& sheet);
  void UpdateFieldStates();
  void FillHostAccess(const CSubsystemRecord* model);
  void SetupPreferredPath();
  void OnAccessAll();
  void OnAccessNone();
  void OnAccessSelective();
  void OnPathClicked(UINT id);

  const vrel::ui::MessageMap& GetMessageMap() const override;

  CEdit m_writeTransferEdit;
  CEdit m_readTransferEdit;
  CButton m_readaheadCheck;
  CButton m_accessAll;
  CButton m_accessNone;
  CButton m_accessSelective;
  CButton m_pathGroup;
  CButton m_pathThis;
  CButton m_pathNone;
  CButton m_pathOther;
  CButton m_readCacheCheck;
  CButton m_writebackCheck;
  CEdit m_stripSizeEdit;
  CListBox m_hosts;
  CEdit m_transferEdit;
  CEdit m_nameEdit;

  CString m_stripSize;
  int m_writeback = 1;
  CString m_copySpeed;
  CString m_readSource;
  CString m_reconstruct;
  CString m_policy;
  int m_saveConfiguration = 0;
  CString m_name;
  int m_readahead = 1;
  int m_readCache = 1;
  int m_writeProtect = 0;
  UINT m_transfer = 32;
  UINT m_readTransfer = 32;
  UINT m_writeTransfer = 32;

 private:
  CAddVirtualDiskSheet* Sheet() const;
  // The first refusal of the entries, or null.
  const char* EntryFault() const;
  // Copies the values into the confirm page's summary.
  void CopySummary();
};
