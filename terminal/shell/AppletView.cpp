/*
 * Runs the terminal view. On Enter it reads the typed line, upper-cases it and warns before a line
 * that would disable the managers. It then sends the line through the frame's connection and
 * appends the line with its reply, or with the error text, to an in-memory scroll-back. The
 * scroll-back is cut to kScrollBackLimit characters, shown in the output edit and scrolled to its
 * end. The view keeps no connection of its own: each use asks the parent CMainFrame for the
 * connection and its kind. It also lays out both controls, refreshes, adds devices, clears, and
 * prints the scroll-back.
 */
#include "terminal/shell/AppletView.h"

#include <memory>

#include "platform/afx/Afx.h"
#include "platform/ui/DataExchange.h"
#include "terminal/connection/SubsystemConnection.h"
#include "terminal/resources/Resource.h"
#include "terminal/shell/MainFrm.h"

namespace vessaterm {

namespace {

constexpr const char* kManagersWarning =
    "If you execute CLI command \"SET DISABLE_MANAGERS=ALL\"  or \"SET DISABLE_MANAGERS=<the present "
    "connection>\",  the communication with the controller will be lost. To reestablish the connection use \"SET "
    "ENABLE_MANAGERS\" using a serial connection.";
constexpr const char* kAddDeviceText =
    "Please insert the new devices into your system,\nthen press OK to have the controller scan for these devices";
constexpr const char* kCommunicationLoss = "Error - Possible communication loss with subsystem.";
// "Command Execution Error: []": the last error without any transport text.
constexpr int kBareErrorLength = 27;
// Lines scrolled down in the output once, at the first update.
constexpr int kFirstScroll = 100;

// The line's second word: from its first blank on (the whole line without one), leading
// blanks removed, up to the next blank.
CString SecondWord(const CString& line) {
  // For "SET DISABLE_MANAGERS=ALL" the blank is at 3, rest becomes "DISABLE_MANAGERS=ALL" after
  // trimming, and with no further blank that whole text is returned. A one-word line such as "SET"
  // returns "SET" itself.
  const int blank = line.Find(' ');
  CString rest = blank < 0 ? line : line.Mid(blank);
  rest.TrimLeft(' ');
  const int end = rest.Find(' ');
  return end < 0 ? rest : rest.Left(end);
}

CMainFrame* FrameOf(const CWnd& view) { return dynamic_cast<CMainFrame*>(view.GetParentFrame()); }

// The text of a reply or error up to (not including) the last stop character; all of it
// when it has none.
CString UpToLast(const CString& text, char stop) {
  // For "abc<def<g" with '<' the result is "abc<def".
  const int at = text.ReverseFind(stop);
  return at < 0 ? text : text.Left(at);
}

}  // namespace

bool CutsManagersOff(const CString& line) {
  // Works on a trimmed, upper-cased copy. "set disable_managers=all" gives true; "SET
  // DISABLE_MANAGERS=?" gives false because of the '?'; "SHOW DISABLED" gives false because it
  // holds no "SET".
  CString text = line;
  text.TrimLeft(' ');
  text.MakeUpper();
  return text.Find("SET") >= 0 && SecondWord(text).Left(4) == "DISA" && text.Find('?') < 0;
}

CAppletView::CAppletView() : CFormView(IDD_APPLET_FORM) {}

const vrel::ui::MessageMap& CAppletView::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CFormView::GetMessageMap(),
                              {
                                  on::Message(WM_SIZE, &CAppletView::OnSizeMessage),
                                  on::Command(ID_VIEW_REFRESH, &CAppletView::OnRefresh),
                                  on::Command(ID_DEVICE_ADD, &CAppletView::OnAddDevice),
                                  on::Command(ID_CLEAR_SCREEN, &CAppletView::OnClearScreen),
                                  on::Command(ID_CANCEL_EDIT_SRVR, &CAppletView::OnCancelEditSrvr),
                                  on::Command(ID_FILE_PRINT, &CAppletView::OnFilePrint),
                                  on::Command(ID_FILE_PRINT_DIRECT, &CAppletView::OnFilePrintDirect),
                                  on::Command(ID_FILE_PRINT_PREVIEW, &CAppletView::OnFilePrintPreview),
                              });
  return map;
}

void CAppletView::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_OUTPUT, m_output);
  DDX_Control(dx, IDC_COMMAND_LINE, m_commandLine);
}

// The base call runs first so that DoDataExchange binds both edits before they are used below.
void CAppletView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  // The controller's tables line up with blanks.
  vrel::ui::UseFixedPitchFont(m_output);
  // A frame that connected while it was being made has shown the view before its controls
  // were bound, so no resize or activation has laid them out yet.
  LayoutToClient();
  m_output.LineScroll(kFirstScroll, 0);
}

CSubsystemConnection* CAppletView::Connection() const {
  const CMainFrame* frame = FrameOf(*this);
  return frame ? frame->GetConnection() : nullptr;
}

int CAppletView::ConnectionKind() const {
  const CMainFrame* frame = FrameOf(*this);
  return frame ? frame->GetConnectionKind() : 0;
}

void CAppletView::LayoutControls(int width, int height) {
  // WM_SIZE can arrive before the controls are bound, so each control is moved only once it has a
  // window. With a 640 x 400 client, the command line is placed at (7,10) with size 620 x 20, and
  // the output at (7,30) with size 620 x 360.
  if (m_commandLine.GetSafeHwnd()) m_commandLine.MoveWindow(7, 10, width - 20, 20);
  if (m_output.GetSafeHwnd()) m_output.MoveWindow(7, 30, width - 20, height - 40);
}

LRESULT CAppletView::OnSizeMessage(WPARAM, LPARAM lparam) {
  // For WM_SIZE, the low and high words of lparam are the new client width and height.
  LayoutControls(LOWORD(lparam), HIWORD(lparam));
  return 0;
}

void CAppletView::OnActivateView(BOOL activate, CView* activated, CView* deactivated) {
  CFormView::OnActivateView(activate, activated, deactivated);
  LayoutToClient();
}

void CAppletView::LayoutToClient() {
  CRect client;
  GetClientRect(&client);
  LayoutControls(client.Width(), client.Height());
}

BOOL CAppletView::OnCommand(WPARAM wparam, LPARAM lparam) {
  // Any other command, and an IDOK that comes from a control (lparam not zero), goes to the base
  // unchanged.
  if (LOWORD(wparam) != IDOK || lparam != 0) return CFormView::OnCommand(wparam, lparam);
  // Without a connection (a failed login leaves none) the line stays where it is.
  CMainFrame* frame = FrameOf(*this);
  // ChangeConnection returns the connection only when modify access is granted; otherwise the base
  // handles IDOK and nothing is sent.
  CSubsystemConnection* connection = frame ? frame->ChangeConnection() : nullptr;
  if (!connection) return CFormView::OnCommand(wparam, lparam);
  SendCommandLine(*connection);
  return TRUE;
}

void CAppletView::SendCommandLine(CSubsystemConnection& connection) {
  CString line;
  m_commandLine.GetWindowText(line);
  // Upper-cased before both the warning check and the send, so the controller receives upper case
  // and CutsManagersOff sees it too.
  line.MakeUpper();
  if (CutsManagersOff(line) &&
      AfxMessageBox(kManagersWarning, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDCANCEL) {
    return;
  }
  const int kind = ConnectionKind();
  // ExecuteCommand hands back a heap CString, which the unique_ptr deletes. A null or empty reply
  // takes the error path.
  const std::unique_ptr<CString> reply(connection.ExecuteCommand(line));
  if (reply && !reply->IsEmpty()) {
    AppendReply(line, *reply, kind);
  } else if (!AppendError(line, connection, kind)) {
    return;
  }
  ShowScrollBack();
  // The command line is emptied only after the reply or error has been shown.
  m_commandLine.SetWindowText("");
}

void CAppletView::AppendReply(const CString& line, const CString& reply, int kind) {
  switch (kind) {
    // Agent replies are cut at their last '<', so "xyz<abc" becomes "xyz", and the line is echoed
    // here. A SCSI reply is kept whole after the echoed line.
    case CSubsystemConnection::kAgent: m_scrollBack += line + "\r\n" + UpToLast(reply, '<'); break;
    case CSubsystemConnection::kScsi: m_scrollBack += line + "\r\n" + reply; break;
    default: m_scrollBack += reply; break;  // the controller echoes the line
  }
}

bool CAppletView::AppendError(const CString& line, CSubsystemConnection& connection, int kind) {
  // The line goes in first, even when the error then proves to be bare.
  m_scrollBack += line + "\r\n";
  CString error;
  connection.GetError(error);
  // A length of exactly 27 means nothing stands between the brackets: the box is shown and false
  // is returned.
  if (error.GetLength() == kBareErrorLength) {
    AfxMessageBox(kCommunicationLoss, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // For "Command Execution Error: [timeout]", everything after '[' gives "timeout]". Non-agent
  // kinds then cut at the last ']' to leave "timeout"; agents cut at the last '<' instead, and
  // with no '<' keep "timeout]". An error without '[' is used whole.
  const int open = error.Find('[');
  CString inner = open < 0 ? error : error.Mid(open + 1);
  inner = UpToLast(inner, kind == CSubsystemConnection::kAgent ? '<' : ']');
  m_scrollBack += inner + "\r\n";
  return true;
}

void CAppletView::ShowScrollBack() {
  // Keeps only the newest kScrollBackLimit characters; for example, 70000 characters become the
  // last 65536, so the first kept line may be cut partway.
  if (m_scrollBack.GetLength() > kScrollBackLimit) m_scrollBack = m_scrollBack.Right(kScrollBackLimit);
  m_output.SetWindowText(m_scrollBack);
  // Scrolling by the whole line count brings the end of the text into view.
  m_output.LineScroll(m_output.GetLineCount(), 0);
}

void CAppletView::OnRefresh() {
  // Does nothing when the frame has no connection.
  if (CSubsystemConnection* connection = Connection()) connection->AcquireData();
}

void CAppletView::OnAddDevice() {
  CSubsystemConnection* connection = Connection();
  if (!connection || AfxMessageBox(kAddDeviceText, MB_OKCANCEL) != IDOK) return;
  // The reply to "run config" is deleted unread; AcquireData then reloads the subsystem's data.
  delete connection->ExecuteCommand("run config");
  connection->AcquireData();
}

void CAppletView::OnClearScreen() {
  m_scrollBack.Empty();
  m_output.SetWindowText(m_scrollBack);
}

void CAppletView::ClearCommandLine() { m_commandLine.SetWindowText(""); }

// Empty handler: the in-place Esc accelerator does nothing.
void CAppletView::OnCancelEditSrvr() {}

void CAppletView::Print(vrel::ui::PrintMode mode) {
  CString title;
  // The frame's caption becomes the print title; it stays empty when there is no parent frame.
  if (CWnd* frame = GetParentFrame()) frame->GetWindowText(title);
  vrel::ui::PrintText(this, title, m_scrollBack, mode);
}

void CAppletView::OnFilePrint() { Print(vrel::ui::PrintMode::kAsk); }
void CAppletView::OnFilePrintDirect() { Print(vrel::ui::PrintMode::kDirect); }
void CAppletView::OnFilePrintPreview() { Print(vrel::ui::PrintMode::kPreview); }

}  // namespace vessaterm
