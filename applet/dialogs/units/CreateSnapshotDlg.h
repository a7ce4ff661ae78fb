// Creates a snapshot of a unit: the user names the snapshot unit and picks the storage
// that holds it, one free disk at least as large as the unit (JBOD), or a stripeset built
// from free disks or a free stripeset large enough; the dialog builds and initializes that
// storage and adds the snapshot unit.
#pragma once

#include "applet/dialogs/units/MemberLists.h"
#include "model/SourceUnit.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CSubsystemRecord;

class CCreateSnapshotDlg : public CDialog {
 public:
  explicit CCreateSnapshotDlg(CWnd* parent = nullptr);

  // Describes the unit to snapshot; the dialog is shown only when this gives 1.
  int SetUnit(CString unit);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  const vrel::ui::MessageMap& GetMessageMap() const override;

  CString m_lunId;

 private:
  static constexpr int kJbodMode = 5;
  static constexpr int kStripesetMode = 0;

  void OnAdd();
  void OnRemove();
  void OnLunChange();
  void OnJbod() { OnRaidLevel(kJbodMode); }
  void OnStripeset() { OnRaidLevel(kStripesetMode); }
  void OnRaidLevel(int mode);
  // The radio buttons of the mode.
  void ShowMode();
  // The lists for the mode, nothing selected.
  void FillContents();
  void Recompute();
  bool IsSufficient() const;
  CString GuidanceText() const;
  void UpdateControls();
  // The checks and commands of OK; true when the snapshot unit was added.
  bool CreateSnapshot();
  bool IsOnSamePort() const;

  CListBox m_available;
  CListBox m_selected;
  CSourceUnit m_sourceUnit;
  CSubsystemRecord* m_model = nullptr;
  CMemberPool m_entries;
  double m_selectedCapacity = 0.0;
  CString m_storageName;
  int m_mode = -1;
  int m_selectionKind = kNothingSelected;
};

// The view's Create Snapshot command: the dialog for that unit, shown when it is described.
void RunCreateSnapshot(const CString& unit);
