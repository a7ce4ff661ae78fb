/*
 * A property page is a dialog built inside its sheet: CreatePage makes a hidden child widget from
 * the page's template, builds its controls and runs OnInitDialog, and from then on the sheet calls
 * the notifications. OnSetActive skips UpdateData(FALSE) the first time, since OnInitDialog has
 * just filled the controls. The default notifications accept everything, and SetModified tells the
 * sheet by sending it a message.
 */
#include "platform/ui/PropertyPage.h"

#include <QWidget>

#include "platform/ui/DialogBuilder.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ResourceSet.h"

CPropertyPage::CPropertyPage(UINT template_id, UINT caption_id) : CDialog(template_id), caption_id_(caption_id) {}

const vrel::ui::MessageMap& CPropertyPage::GetMessageMap() const {
  // Not the dialog's: OK and Cancel are the sheet's buttons, not commands of the page.
  static const vrel::ui::MessageMap map(&CWnd::GetMessageMap(), {});
  return map;
}

CString CPropertyPage::GetCaption() const {
  std::string text;
  // A caption string that fails to load falls back to the template's caption, then to an empty
  // string.
  if (caption_id_ != 0 && vrel::res::LoadString(caption_id_, text)) return CString(text.c_str());
  const vrel::res::DialogTemplate* dialog = vrel::res::Resources().FindDialog(static_cast<int>(template_id_));
  return dialog && dialog->caption ? CString(dialog->caption) : CString();
}

bool CPropertyPage::CreatePage(QWidget* sheet, const QRect& place) {
  const vrel::res::DialogTemplate* dialog = vrel::res::Resources().FindDialog(static_cast<int>(template_id_));
  // Fails when the template is missing or the page's window already exists, so a page is built
  // only once.
  if (!dialog || m_hWnd) return false;
  auto* widget = new QWidget(sheet);
  widget->hide();
  AttachWidget(widget, true);
  vrel::ui::BuildControls(*dialog, widget);
  widget->setGeometry(place);
  // Set again for each build so that the OnSetActive following this OnInitDialog leaves the
  // controls as it set them.
  first_set_active_ = true;
  OnInitDialog();
  return true;
}

BOOL CPropertyPage::OnSetActive() {
  if (first_set_active_) {
    first_set_active_ = false;
  } else {
    UpdateData(FALSE);
  }
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

LRESULT CPropertyPage::OnWizardBack() { return 0; }

LRESULT CPropertyPage::OnWizardNext() { return 0; }

BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

void CPropertyPage::SetModified(BOOL changed) {
  if (CWnd* sheet = GetParent()) {
    // The page's own window goes in the wparam so the sheet can tell which page changed; a page
    // with no parent sends nothing.
    sheet->SendMessage(changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd));
  }
}
