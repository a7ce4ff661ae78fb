// Dialogs built from the program's dialog templates: modal (DoModal) or modeless (Create).
#pragma once

#include "platform/ui/Wnd.h"

using INT_PTR = std::intptr_t;

class QDialog;

namespace vrel::ui {

// A top-level window for a dialog or property sheet: Esc and the close box send it the
// Cancel command (IDCANCEL), as in the framework.
QDialog* CreateDialogWidget(QWidget* owner);
// The window a dialog or sheet belongs to: its parent's, else the program's main window;
// the modal window in front instead when that one lies behind it.
QWidget* ModalOwner(const CWnd* parent, const CWnd* self);
// Shows a built window modally, or hands it to the test hook, until it ends.
void RunModalWindow(QDialog& widget, CWnd& window);

}  // namespace vrel::ui

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT template_id, CWnd* parent = nullptr) : template_id_(template_id), parent_(parent) {}

  // Shows the dialog and returns the id it was ended with, -1 when it cannot be built.
  virtual INT_PTR DoModal();
  // Creates the dialog modeless; it shows itself when its template says WS_VISIBLE.
  virtual BOOL Create(UINT template_id, CWnd* parent = nullptr);

  // Ends the dialog; DoModal returns result (any id).
  void EndDialog(int result);
  UINT GetTemplateId() const { return template_id_; }

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // The Help button (IDHELP or ID_HELP) asks for help as F1 does.
  void OnHelpButton();

  const vrel::ui::MessageMap& GetMessageMap() const override;

 protected:
  // Builds the window and its controls from the template and runs OnInitDialog.
  BOOL CreateDialogWindow(bool modal);
  // The window the dialog belongs to: its parent, else the program's main window.
  QWidget* OwnerWidget() const;
  // Shows the built dialog modally (or hands it to the test hook) until it ends.
  INT_PTR RunModalLoop();

  UINT template_id_ = 0;
  CWnd* parent_ = nullptr;

 private:
  bool ended_ = false;
  int end_code_ = -1;
};
