/*
 * A modeless status window whose title and progress lines are set from code. Each change is
 * repainted and pending events are processed at once, so the text shows while the caller's work
 * holds the thread.
 */
#include "applet/connect/SubsystemStatusDlg.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "applet/resources/Resource.h"
#include "platform/ui/DataExchange.h"

CSubsystemStatusDlg::CSubsystemStatusDlg(CWnd* parent) { Create(vessaview::IDD_SUBSYSTEM_STATUS, parent); }

CSubsystemStatusDlg::~CSubsystemStatusDlg() { DestroyWindow(); }

void CSubsystemStatusDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, vessaview::IDC_STATUS_PROGRESS, m_progressText);
  DDX_Text(dx, vessaview::IDC_STATUS_TITLE, m_titleText);
}

void CSubsystemStatusDlg::SetTitleText(const CString& text) {
  m_titleText = text;
  SetDlgItemText(vessaview::IDC_STATUS_TITLE, m_titleText);
  ShowNow();
}

void CSubsystemStatusDlg::SetProgressText(const CString& text) {
  m_progressText = text;
  SetDlgItemText(vessaview::IDC_STATUS_PROGRESS, m_progressText);
  ShowNow();
}

void CSubsystemStatusDlg::ShowNow() {
  UpdateWindow();
  // User input is excluded, so clicks made during the work are not handled in the middle of it.
  // Nothing is processed when no Qt application exists.
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
