/*
 * Builds dialogs from the program's templates and runs them either modal or modeless.
 * CreateDialogWindow creates the dialog widget under ModalOwner, builds the controls, fixes the
 * size, installs the help key, resets the end state and calls OnInitDialog, which loads members
 * into the controls. DoModal then waits in RunModalLoop until EndDialog records a code. OK
 * validates through UpdateData(TRUE) before ending. Esc and the close box are routed to the
 * IDCANCEL command, but only while Cancel is enabled.
 */
#include "platform/ui/Dialog.h"

#include <QDialog>

#include "platform/ui/DialogBuilder.h"
#include "platform/ui/HelpRoute.h"
#include "platform/ui/NestedLoop.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/Waits.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowPlacement.h"

namespace vrel::ui {

namespace {

// The dialog window: Esc and the close box are the Cancel command, as in the framework, and
// do nothing while the dialog's Cancel (or Close) button is disabled.
class DialogWidget : public OwnerCentred<QDialog>, public CloseRule {
 public:
  explicit DialogWidget(QWidget* owner) : OwnerCentred<QDialog>(owner) {}
  void reject() override {
    CWnd* wnd = CWnd::FromWidget(this);
    // The window is not closed directly: the Cancel command goes through the message map, so an
    // overridden OnCancel decides what happens.
    if (wnd && TakesCloseNow()) wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
  }
  bool TakesCloseNow() override {
    const CWnd* wnd = CWnd::FromWidget(this);
    const CWnd* cancel = wnd ? wnd->GetDlgItem(IDCANCEL) : nullptr;
    // A dialog without a Cancel button can always be closed.
    return !cancel || cancel->IsWindowEnabled();
  }
};

}  // namespace

QDialog* CreateDialogWidget(QWidget* owner) { return new DialogWidget(owner); }

QWidget* ModalOwner(const CWnd* parent, const CWnd* self) {
  if (parent && parent->GetWidget()) return SafeOwner(parent->GetWidget());
  CWnd* main = AfxGetMainWnd();
  // Excluding self keeps a dialog that is itself the main window from becoming its own owner.
  return SafeOwner(main && main != self ? main->GetWidget() : nullptr);
}

void RunModalWindow(QDialog& widget, CWnd& window) {
  const NestedLoop loop;
  // With a test hook the dialog is shown without blocking, and the hook drives it instead of exec.
  if (HasModalHook()) {
    widget.show();
    RunModalHook(window);
  } else {
    widget.exec();
  }
}

}  // namespace vrel::ui

const vrel::ui::MessageMap& CDialog::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CWnd::GetMessageMap(), {
                                                          on::Command(IDOK, &CDialog::OnOK),
                                                          on::Command(IDCANCEL, &CDialog::OnCancel),
                                                          on::Command(IDHELP, &CDialog::OnHelpButton),
                                                          on::Command(ID_HELP, &CDialog::OnHelpButton),
                                                      });
  return map;
}

QWidget* CDialog::OwnerWidget() const { return vrel::ui::ModalOwner(parent_, this); }

BOOL CDialog::CreateDialogWindow(bool modal) {
  const vrel::res::DialogTemplate* dialog = vrel::res::Resources().FindDialog(static_cast<int>(template_id_));
  // Returns FALSE when the template is missing or the window already exists, so a second DoModal
  // on a live dialog gets -1.
  if (!dialog || m_hWnd) return FALSE;
  QDialog* widget = vrel::ui::CreateDialogWidget(OwnerWidget());
  widget->setModal(modal);
  widget->setWindowTitle(vrel::ui::ToQt(dialog->caption));
  AttachWidget(widget, true);
  widget->setFixedSize(vrel::ui::BuildControls(*dialog, widget));
  vrel::ui::InstallHelpKey(*this);
  // The end state is reset before OnInitDialog, so an EndDialog called from inside OnInitDialog
  // still counts.
  ended_ = false;
  end_code_ = -1;
  OnInitDialog();
  return TRUE;
}

INT_PTR CDialog::RunModalLoop() {
  // A dialog ended during OnInitDialog is never shown. Closing without EndDialog gives -1.
  if (!ended_) vrel::ui::RunModalWindow(*static_cast<QDialog*>(GetWidget()), *this);
  INT_PTR result = ended_ ? end_code_ : -1;
  // The window is destroyed on every path, so the same object can be built again by a later
  // DoModal.
  DestroyWindow();
  return result;
}

void CDialog::OnHelpButton() { vrel::ui::RequestHelp(*this); }

INT_PTR CDialog::DoModal() {
  if (!CreateDialogWindow(true)) return -1;
  return RunModalLoop();
}

BOOL CDialog::Create(UINT template_id, CWnd* parent) {
  template_id_ = template_id;
  parent_ = parent;
  if (!CreateDialogWindow(false)) return FALSE;
  const vrel::res::DialogTemplate* dialog = vrel::res::Resources().FindDialog(static_cast<int>(template_id_));
  // The lookup cannot fail here, because CreateDialogWindow just succeeded with the same template
  // id.
  if (dialog->style & WS_VISIBLE) GetWidget()->show();
  return TRUE;
}

void CDialog::EndDialog(int result) {
  ended_ = true;
  end_code_ = result;
  // done ends exec for a modal dialog and hides a modeless one.
  if (auto* widget = qobject_cast<QDialog*>(GetWidget())) widget->done(result);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // When validation fails the dialog stays open, with the focus already on the control that was
  // refused.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
