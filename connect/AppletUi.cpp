/*
 * Puts the applet's own dialogs behind the shared UI service. Status boxes become the subsystem
 * status dialog, and password prompts become the Security Check dialog of the chosen variant.
 * Everything else stays with the Qt service.
 */
#include "connect/AppletUi.h"

#include "connect/SecurityCheckDlg.h"
#include "connect/SubsystemStatusDlg.h"

namespace vrel::connect {

namespace {

class DialogStatusBox : public vrel::StatusBox {
 public:
  explicit DialogStatusBox(HWND parent) : dialog_(CWnd::FromHandle(parent)) {}
  void SetTitleText(const std::string& text) override { dialog_.SetTitleText(CString(text)); }
  void SetProgressText(const std::string& text) override { dialog_.SetProgressText(CString(text)); }

 private:
  CSubsystemStatusDlg dialog_;
};

}  // namespace

void AppletUi::InstallInPlaceOfQt() {
  // Only a plain Qt service is replaced; any other installed service keeps its place, and its app
  // name is not copied.
  if (!dynamic_cast<vrel::QtUi*>(&vrel::Ui())) return;
  SetAppName(vrel::Ui().AppName());
  vrel::SetUi(this);
}

std::unique_ptr<vrel::StatusBox> OpenSubsystemStatusBox(HWND parent) {
  return std::make_unique<DialogStatusBox>(parent);
}

std::unique_ptr<vrel::StatusBox> OpenConnectingBox(HWND parent, const CString& host) {
  // Goes through the installed service, so a test's own service supplies this box.
  std::unique_ptr<vrel::StatusBox> box = vrel::Ui().OpenStatusBox(parent);
  box->SetTitleText("Connecting...");
  box->SetProgressText(std::string("Connecting to the agent on ") + host.GetString());
  return box;
}

bool PromptForPassword(HWND parent, std::size_t max_length, vrel::SecretText& entered, ConnectionVariant variant) {
  CSecurityCheckDlg dialog(CWnd::FromHandle(parent), variant);
  if (dialog.DoModal() != IDOK) return false;
  vrel::SecretText text = dialog.GetEnteredText();
  // Text longer than max_length counts as a refusal, and entered is left unchanged.
  if (text.Text().size() > max_length) return false;
  entered = std::move(text);
  return true;
}

}  // namespace vrel::connect
