// The terminal: a command line on top and the scroll-back of lines and replies below.
// Enter sends the typed line to the frame's connection.
#pragma once

#include "platform/ui/Edit.h"
#include "platform/ui/Print.h"
#include "platform/ui/View.h"

class CSubsystemConnection;

namespace vessaterm {

class CAppletView : public CFormView {
 public:
  // The scroll-back keeps this many characters at most.
  static constexpr int kScrollBackLimit = 65536;

  CAppletView();

  // Enter in the command line (IDOK without a control); everything else to the base.
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnInitialUpdate() override;
  void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
  LRESULT OnSizeMessage(WPARAM, LPARAM lparam);

  void OnRefresh();
  void OnAddDevice();
  void OnClearScreen();
  void OnCancelEditSrvr();
  void OnFilePrint();
  void OnFilePrintDirect();
  void OnFilePrintPreview();
  // Empties the command line (File > New).
  void ClearCommandLine();

  const CString& GetScrollBack() const { return m_scrollBack; }
  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  // The steps of Enter after modify access was granted.
  void SendCommandLine(CSubsystemConnection& connection);
  // Appends the line and a reply to the scroll-back by the connection kind.
  void AppendReply(const CString& line, const CString& reply, int kind);
  // Appends the line and the transport's text of the last error; false when the error has
  // no transport text (after the box).
  bool AppendError(const CString& line, CSubsystemConnection& connection, int kind);
  void ShowScrollBack();
  void LayoutControls(int width, int height);
  void LayoutToClient();
  CSubsystemConnection* Connection() const;
  int ConnectionKind() const;
  void Print(vrel::ui::PrintMode mode);

  CEdit m_output;
  CEdit m_commandLine;
  CString m_scrollBack;
};

// Whether a line (upper case) asks for the warning before it: it holds "SET", its second
// word begins with "DISA", and it holds no "?". Leading blanks and case do not count.
bool CutsManagersOff(const CString& line);

}  // namespace vessaterm
