// The General page of the virtual disk sheet (identity, state and the host access it
// changes) and the Membership page (the physical devices behind the virtual disk).
#pragma once

#include "applet/dialogs/sheets/SheetSupport.h"
#include "applet/dialogs/sheets/VirtualDiskSheet.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"

class CVDGenralPage : public CVirtualDiskPage {
 public:
  CVDGenralPage();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  void OnOK() override;
  void Fill() override;

  void OnAll();
  void OnNone();
  void OnSelective();
  void OnSelectionChange() { MarkModified(); }

  const vrel::ui::MessageMap& GetMessageMap() const override;

  CListBox m_hosts;

 private:
  void FillTexts(const CSubsystemRecord& model, const CUnitRecord& unit, const CStoragesetRecord* set);
  void FillHostAccess(const CSubsystemRecord& model, const CUnitRecord& unit);
  void FillIcon(CSubsystemRecord& model, int type);
  // One of the three access radio buttons clicked: checks it alone, selects every host
  // line or none, and enables the list for "Selective"; without modify access the click
  // is undone.
  void ChooseAccess(int radio, bool select_all, bool enable_list);
  // The list text of the selected lines, or an empty text when no line changed.
  CString ChosenHosts(const CString& current) const;
  void SelectAllHosts(bool select);

  int m_checkedAccess = 0;  // the radio button checked before the click
  CStaticIcon m_icon;
};

class CVDmemberPage : public CVirtualDiskPage {
 public:
  CVDmemberPage();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // The page is filled once and never sends.
  void Fill() override {}

  CListCtrl m_members;

 private:
  void AddRow(const CDeviceRecord& device, const CString& state, int image);
  // The rows of the devices of a set of sets (raid10 or a concatenation); their number.
  int AddMemberSetRows(const CSubsystemRecord& model, const CStoragesetRecord& set);
  // The rows of a set's devices.
  void AddDeviceRows(CSubsystemRecord& model, const CStoragesetRecord& set);
};
