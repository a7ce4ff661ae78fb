// The association dialogs: Add Association makes one from a name, remote copy sets and its
// options; Association Properties shows one and sends only what the user changed. Both
// share one layout under two sets of control ids.
#pragma once

#include "applet/resources/Resource.h"
#include "platform/afx/CString.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CAssociation;
class CSubsystemRecord;

// What the two dialogs share: the remote copy set lists, the log unit list, the logging
// and failover handlers and the rules for the move buttons and the failover buttons.
class CAssociationDlg : public CDialog {
 public:
  CAssociationDlg(UINT template_id, const vessaview::association::Ids& ids, CWnd* parent);

  void DoDataExchange(CDataExchange* dx) override;

 protected:
  // Fills Available with the remote copy sets that may join, the first selected.
  void FillAvailable();
  void FillLogUnits();
  void OnAdd() { MoveSet(m_available, m_selected); }
  void OnRemove() { MoveSet(m_selected, m_available); }
  void OnLogging();
  void OnFailAll();
  void OnFailIndependently();
  // The buttons both dialogs enable alike, by the number of selected sets.
  void UpdateMoveAndFailover(bool turn_order_off);
  virtual void UpdateControls() = 0;
  bool IsChecked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
  // The selected log unit, empty for none.
  CString SelectedLogUnit() const;

  const vessaview::association::Ids& m_ids;
  CSubsystemRecord* m_model = nullptr;
  CListBox m_available;
  CListBox m_selected;
  CComboBox m_logUnits;

 private:
  // Moves the selected set's name to the other list, with modify access.
  void MoveSet(CListBox& from, CListBox& to);
  void OnFailover(int clicked, int other);
};

class CAddAssociationDlg : public CAssociationDlg {
 public:
  explicit CAddAssociationDlg(CWnd* parent = nullptr);

  // Whether some remote copy set may join an association.
  int HasAvailableRemoteCopySet() const;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // The commands; 1 when all were accepted.
  int AddAssociation();
  const vrel::ui::MessageMap& GetMessageMap() const override;

  CString m_associationName;

 private:
  void OnNameChange();
  void UpdateControls() override;
};

class CAssociationPropertiesDlg : public CAssociationDlg {
 public:
  explicit CAssociationPropertiesDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The commands of what changed; 1 when all were accepted.
  int ApplyChanges();
  const vrel::ui::MessageMap& GetMessageMap() const override;

  // The association shown (set before DoModal).
  CString m_associationName;

 private:
  // Shows the association's values; Reset runs it again.
  void ShowAssociation();
  void OnReset() { ShowAssociation(); }
  void UpdateControls() override;
  bool FailoverChanged() const;
  bool MembersChanged() const;
  bool LogChanged() const;
  bool OrderChanged() const;
  bool IsChanged() const;

  const CAssociation* m_association = nullptr;
};

// The view's Properties of an association: the dialog for the association of that name, or
// a box when the model no longer has it.
void ShowAssociationProperties(const CString& name);
// The frame's Add Association: the dialog, when some remote copy set may join.
void RunAddAssociation();
