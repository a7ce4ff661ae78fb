// The Remote Copy page of the virtual disk sheet, for a unit that initiates a remote copy
// set: the set's operation mode, error mode, outstanding I/O count and targets, changed
// with one "set" command at OK or Apply, and the suspension of a target, carried out at once.
// The page looks the set up in the live model whenever it reads it, so no re-read leaves it
// holding a record of the model that was replaced.
#pragma once

#include "applet/dialogs/sheets/VirtualDiskSheet.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpinButtonCtrl.h"

class CAssociation;
class CRemoteCopySetRecord;

class CVDRemoteCopyPage : public CVirtualDiskPage {
 public:
  // The range of the outstanding I/O count.
  static constexpr int kMinOutstanding = 1;
  static constexpr int kMaxOutstanding = 240;

  CVDRemoteCopyPage();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void Fill() override;

  void OnModeRadio();
  void OnPageMode();
  void OnTargetTextChange();
  void OnAdd();
  void OnRemove();
  void OnResetClicked() { ShowMode(); }
  void OnTargetSelection() { UpdateSuspend(); }
  void OnSuspend();
  void OnDeltaPos(NMHDR* header, LRESULT* result);

  const vrel::ui::MessageMap& GetMessageMap() const override;

  CSpinButtonCtrl m_outstanding;
  CListBox m_targets;
  CString m_node;
  CString m_lun;

 private:
  // The live set of the sheet's unit and its association; null when the model has none.
  const CRemoteCopySetRecord* Record() const;
  const CAssociation* Association() const;
  // The targets the page shows: at most as many as the record holds.
  static int TargetCount(const CRemoteCopySetRecord& set);
  // Redisplays the record in the mode the page mode buttons choose.
  void ShowMode();
  void ShowModes(const CRemoteCopySetRecord& set);
  void FillTargets(const CRemoteCopySetRecord& set);
  void UpdateAddButton();
  void UpdateSuspend();
  // Whether the controls differ from the record; sets the sheet's Remote Copy bit when so.
  bool DetectChanges();
  CString OperationMode() const;
  CString ErrorMode() const;
  // The targets part of the command: empty when the entries are the record's.
  CString TargetsPart(const CRemoteCopySetRecord& set) const;
  // Sends the page's changes: 1 sent and accepted, 0 nothing sent, declined or refused.
  int SendRemoteCopyChange();
  // Sends a line and checks its reply under the title; false when refused.
  bool SendChecked(const CString& command, const char* title);
  void Focus(int id);
  // An entry's target name: the text before its first tab.
  static CString EntryName(const CString& entry);

  // The count the fill showed: the record's, held in the control's range (a record without
  // one shows the lowest, which is no change of the user's).
  int m_shownOutstanding = kMinOutstanding;
};
