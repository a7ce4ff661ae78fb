/*
 * Keeps a modeless status box with a title and a progress line. Each setter stores its text,
 * writes it straight to its control and repaints at once. The destructor destroys the window.
 */
#include "connect/SubsystemStatusDlg.h"

#include "connect/ConnectResources.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/NestedLoop.h"

using namespace vrel::connect;

CSubsystemStatusDlg::CSubsystemStatusDlg(CWnd* parent) {
  Create(IDD_SUBSYSTEM_STATUS, parent);
  // Painted at creation because the caller may not return to the event loop before the first
  // update.
  ShowNow();
}

CSubsystemStatusDlg::~CSubsystemStatusDlg() { DestroyWindow(); }

void CSubsystemStatusDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_STATUS_PROGRESS, m_progressText);
  DDX_Text(dx, IDC_STATUS_TITLE, m_titleText);
}

void CSubsystemStatusDlg::SetTitleText(const CString& text) {
  m_titleText = text;
  SetDlgItemText(IDC_STATUS_TITLE, m_titleText);
  ShowNow();
}

void CSubsystemStatusDlg::SetProgressText(const CString& text) {
  m_progressText = text;
  SetDlgItemText(IDC_STATUS_PROGRESS, m_progressText);
  ShowNow();
}

void CSubsystemStatusDlg::ShowNow() {
  // UpdateWindow paints this box's pending area before the other windows are painted.
  UpdateWindow();
  vrel::ui::PaintWindows();
}
