// The modeless progress box shown while the program talks to a subsystem.
#pragma once

#include "platform/ui/Dialog.h"

class CSubsystemStatusDlg : public CDialog {
 public:
  // Creates the box and shows it at once.
  explicit CSubsystemStatusDlg(CWnd* parent = nullptr);
  ~CSubsystemStatusDlg() override;

  void SetTitleText(const CString& text);
  void SetProgressText(const CString& text);

  void DoDataExchange(CDataExchange* dx) override;

 private:
  // Paints the box now: the caller goes on working without returning to the event loop.
  void ShowNow();

  CString m_progressText;
  CString m_titleText;
};
