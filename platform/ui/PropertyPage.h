// One page of a property sheet or wizard, built from its dialog template inside the sheet's
// window the first time the sheet shows it. The sheet calls the notifications below; a
// page's window is a child of the sheet's, so GetParent() is the sheet.
#pragma once

#include <QRect>

#include "platform/ui/Dialog.h"

class QWidget;
class CPropertySheet;

class CPropertyPage : public CDialog {
 public:
  // caption_id: a string for the tab; 0 takes the template's caption.
  explicit CPropertyPage(UINT template_id, UINT caption_id = 0);

  // The tab's text (in a wizard, the sheet's caption while the page is shown).
  CString GetCaption() const;

  // Each time the page is shown: the first time after OnInitDialog, later the members go
  // back into the controls. FALSE refuses the activation.
  virtual BOOL OnSetActive();
  // Before the page is left or the sheet applies: the controls go into the members
  // (with validation). FALSE keeps the page.
  virtual BOOL OnKillActive();
  // OK or Apply, for every page the sheet has shown: runs OnOK. FALSE stops the apply and
  // keeps the sheet open on this page.
  virtual BOOL OnApply();
  // Cancel, for every page the sheet has shown: runs OnCancel.
  virtual void OnReset();
  // Before the sheet is cancelled; FALSE keeps it open.
  virtual BOOL OnQueryCancel();
  void OnOK() override {}
  void OnCancel() override {}
  // Wizard buttons: 0 goes to the next (previous) page, -1 stays, another value is the
  // template id of the page to show.
  virtual LRESULT OnWizardBack();
  virtual LRESULT OnWizardNext();
  // FALSE keeps the wizard open.
  virtual BOOL OnWizardFinish();

  // Marks the page changed (the sheet's Apply button lights up) or unchanged.
  void SetModified(BOOL changed = TRUE);

  // A page runs only inside its sheet.
  INT_PTR DoModal() override { return -1; }
  BOOL Create(UINT, CWnd* = nullptr) override { return FALSE; }

  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  friend class CPropertySheet;
  // Builds the page's window in the sheet's at place and runs OnInitDialog.
  bool CreatePage(QWidget* sheet, const QRect& place);

  UINT caption_id_;
  bool first_set_active_ = true;
};
