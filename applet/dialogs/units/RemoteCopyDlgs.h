// The remote copy set dialogs: Add Remote Copy Set makes a set from a name, an initiator
// unit, an operation mode, the outstanding I/Os and one target; Move Initiator makes one
// of a set's targets its initiator.
#pragma once

#include "platform/afx/CString.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpinButtonCtrl.h"

class CSubsystemRecord;

class CAddRemoteCopySetDlg : public CDialog {
 public:
  explicit CAddRemoteCopySetDlg(CWnd* parent = nullptr);

  // Whether some unit may be the initiator of a new set.
  int HasInitiatorCandidate() const;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // The question and the command; 1 when it was accepted, 0 when not sent or refused.
  int AddRemoteCopySet();
  const vrel::ui::MessageMap& GetMessageMap() const override;

  CString m_setName;
  CString m_targetLun;
  CString m_targetNode;

 private:
  // The initial state, also after Clear.
  void Reset();
  void OnClear();
  void OnAddTarget();
  void OnRemoveTarget();
  void OnEditChange();
  void OnSynchronous() { OnMode(kSynchronousMode); }
  void OnAsynchronous() { OnMode(kAsynchronousMode); }
  void OnRecoverySynchronous() { OnMode(kRecoveryMode); }
  void OnManual() { OnFailover(true); }
  void OnAutomatic() { OnFailover(false); }
  enum Mode { kSynchronousMode, kAsynchronousMode, kRecoveryMode };
  void OnMode(Mode mode);
  void OnFailover(bool manual);
  void UpdateControls();

  CSubsystemRecord* m_model = nullptr;
  CListBox m_initiators;
  CListBox m_targets;
  CSpinButtonCtrl m_outstanding;
  // The mode and failover buttons as the user last set them with access granted.
  Mode m_mode = kSynchronousMode;
  bool m_manual = true;
};

class CMoveInitiatorDlg : public CDialog {
 public:
  explicit CMoveInitiatorDlg(CWnd* parent = nullptr);

  // Whether the unit's remote copy set has a target (a box when it has none).
  int HasTargets();
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // The question and the command; 1 when it was accepted.
  int MoveInitiator();
  const vrel::ui::MessageMap& GetMessageMap() const override;

  // The unit whose set moves (set before HasTargets).
  int m_unitIndex = -1;

 private:
  // The unit's and set's names, and one line per target, the first selected.
  void ListTargets();
  // OK only while a target line is selected.
  void UpdateOk();

  CSubsystemRecord* m_model = nullptr;
  int m_remoteCopySetIndex = -1;
  CString m_unitName;
  CString m_remoteCopySetName;
  CListBox m_targets;
};

// The view's Move Initiator: the dialog for the unit's set, when it has targets and modify
// access is granted.
void RunMoveInitiator(int unit);
// The frame's Add Remote Copy Set: the dialog, when some unit may be an initiator.
void RunAddRemoteCopySet();
