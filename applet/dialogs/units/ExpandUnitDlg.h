// Grows a stripeset, raidset or single-disk unit by concatenation: the user picks free
// disks (a new stripeset or raidset is built from them), one free set of the unit's kind,
// or for a single disk one free disk; the dialog builds and initializes that storage,
// makes a concatenated set over the unit's storage and adds the new storage to it.
#pragma once

#include "applet/dialogs/units/MemberLists.h"
#include "model/SourceUnit.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CSubsystemRecord;

class CExpandUnitDlg : public CDialog {
 public:
  explicit CExpandUnitDlg(CWnd* parent = nullptr);

  // Describes the unit to expand; the dialog is shown only when this gives 1.
  int SetUnit(CString unit);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  void OnAdd();
  void OnRemove();
  // Available and Current from the model, Selected emptied.
  void FillLists();
  void UpdateControls();
  bool IsComplete() const;
  bool IsFull() const;
  const char* GuidanceText() const;
  // The commands of OK; true when every one was accepted.
  bool Expand();

  CListBox m_available;
  CListBox m_selected;
  CListBox m_current;
  CSourceUnit m_sourceUnit;
  CSubsystemRecord* m_model = nullptr;
  CMemberPool m_entries;
  int m_selectionKind = kNothingSelected;
  CString m_newStorageName;
  CString m_concatName;
};

// The view's Expand command: the dialog for that unit, shown when the unit is described.
void RunExpandUnit(const CString& unit);
