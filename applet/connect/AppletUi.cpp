/*
 * Supplies the window-layer forms of two UI services: a subsystem status box backed by a modeless
 * status dialog, and a password prompt through the security check dialog.
 */
#include "applet/connect/AppletUi.h"

#include "applet/connect/SecurityCheckDlg.h"
#include "applet/connect/SubsystemStatusDlg.h"

namespace vessaview {

namespace {

class DialogStatusBox : public vrel::StatusBox {
 public:
  // The dialog is created together with the box and destroyed with it.
  explicit DialogStatusBox(HWND parent) : dialog_(CWnd::FromHandle(parent)) {}
  void SetTitleText(const std::string& text) override { dialog_.SetTitleText(CString(text)); }
  void SetProgressText(const std::string& text) override { dialog_.SetProgressText(CString(text)); }

 private:
  CSubsystemStatusDlg dialog_;
};

}  // namespace

std::unique_ptr<vrel::StatusBox> OpenSubsystemStatusBox(HWND parent) {
  return std::make_unique<DialogStatusBox>(parent);
}

bool PromptForPassword(HWND parent, std::size_t max_length, vrel::SecretText& entered) {
  CSecurityCheckDlg dialog(CWnd::FromHandle(parent));
  if (dialog.DoModal() != IDOK) return false;
  CString* text = dialog.GetEnteredText();
  // Text longer than max_length is refused: entered is left unchanged and false is returned, but
  // the dialog's copy is still wiped and freed.
  const bool fits = static_cast<std::size_t>(text->GetLength()) <= max_length;
  if (fits) entered = vrel::SecretText(std::string(text->GetString(), static_cast<std::size_t>(text->GetLength())));
  SecureWipe(*text);
  delete text;
  return fits;
}

}  // namespace vessaview
