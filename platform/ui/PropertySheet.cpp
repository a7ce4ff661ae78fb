/*
 * Runs a tabbed property sheet or a wizard over CPropertyPage objects it does not own. DoModal
 * checks every template, BuildWindow lays out the tab bar or separator line, the page frame and
 * the buttons in dialog units, OnInitDialog activates the start page, and the modal run lasts
 * until End records a code. Page changes pass through ChangePage (OnKillActive on the old page)
 * and Activate (lazy build, then OnSetActive); ShowPage only swaps visibility, tab and caption.
 * Buttons arrive as commands and page changes as PSM_ messages, and the per-page modified flags
 * drive the Apply button.
 */
#include "platform/ui/PropertySheet.h"

#include <QDialog>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <algorithm>

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/HelpRoute.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ResourceSet.h"


namespace {

// Dialog units of the sheet's frame: margins, buttons and gaps.
constexpr int kMargin = 7;
// Space between the tab frame's edge and the page inside it; the wizard has no frame and uses
// none.
constexpr int kPageInset = 4;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kWizardGap = 7;  // between Next and Cancel
constexpr int kLineGap = 6;    // between the wizard's page, its line and its buttons

// The frame that tabs stand on, drawn as the style draws a tab widget's.
class PageFrame : public QWidget {
 public:
  explicit PageFrame(QWidget* parent) : QWidget(parent) {}

 protected:
  // Only the tab-widget frame is drawn here; the tab bar is a separate widget raised over its top
  // edge.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
  }
};

// One button of the row: command id, label, and the window style bits passed to CreateControl.
struct SheetButton {
  int id;
  const char* text;
  DWORD style;
};

// Every sheet button is a visible tab stop; the default and disabled bits are added per button.
constexpr DWORD kPush = WS_TABSTOP | WS_VISIBLE;

}  // namespace

using vrel::ui::DialogUnits;

// A caption id whose string fails to load leaves the caption empty; select_page is only the start
// index and is clamped when the sheet runs.
CPropertySheet::CPropertySheet(UINT caption_id, CWnd* parent, UINT select_page) : parent_(parent) {
  std::string text;
  if (vrel::res::LoadString(caption_id, text)) caption_ = text.c_str();
  m_psh.nStartPage = select_page;
}

// A null caption becomes an empty one.
CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT select_page)
    : caption_(caption ? caption : ""), parent_(parent) {
  m_psh.nStartPage = select_page;
}

const vrel::ui::MessageMap& CPropertySheet::GetMessageMap() const {
  using namespace vrel::ui;
  // Buttons come in as commands by control id; the page messages carry the sending page's window
  // in wparam.
  static const MessageMap map(&CWnd::GetMessageMap(),
                              {
                                  on::Command(IDOK, &CPropertySheet::OnOkButton),
                                  on::Command(IDCANCEL, &CPropertySheet::OnCancelButton),
                                  on::Command(ID_APPLY_NOW, &CPropertySheet::OnApplyNow),
                                  on::Command(IDHELP, &CPropertySheet::OnHelpButton),
                                  on::Command(ID_WIZBACK, &CPropertySheet::OnBackButton),
                                  on::Command(ID_WIZNEXT, &CPropertySheet::OnNextButton),
                                  on::Command(ID_WIZFINISH, &CPropertySheet::OnFinishButton),
                                  on::Message(PSM_CHANGED, &CPropertySheet::OnPageChanged),
                                  on::Message(PSM_UNCHANGED, &CPropertySheet::OnPageUnchanged),
                                  on::Message(PSM_SETWIZBUTTONS, &CPropertySheet::OnSetWizardButtons),
                              });
  return map;
}

// A page added while the sheet runs gets its tab at once; its window is built when it is first
// activated.
void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page) return;
  pages_.push_back(Slot{page});
  if (tabs_) tabs_->addTab(vrel::ui::ToQt(page->GetCaption()));
}

// Out-of-range indices, including the -1 of no active page, give null, so GetPage(active_) is used
// below without checking active_ first.
CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)].page : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

// Before the window exists the start page stands for the active one; while running, active_ is -1
// until the first activation.
int CPropertySheet::GetActiveIndex() const {
  return m_hWnd ? active_ : static_cast<int>(m_psh.nStartPage);
}

// Gives -1 for a page that was never added, which SetActivePage then rejects.
int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  for (int i = 0; i < GetPageCount(); ++i) {
    if (GetPage(i) == page) return i;
  }
  return -1;
}

// Before the sheet runs this only moves the start page; while it runs, the change goes through
// ChangePage, so the current page can refuse.
BOOL CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  if (!m_hWnd) {
    m_psh.nStartPage = static_cast<UINT>(index);
    return TRUE;
  }
  return ChangePage(index);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

void CPropertySheet::SetTitle(LPCTSTR text, UINT style) {
  caption_ = text ? text : "";
  // Only the PSH_PROPTITLE bit of style is taken; the other header flags are kept.
  m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (style & PSH_PROPTITLE);
  UpdateCaption();
}

// Posted rather than sent, so the buttons change when the queued message is handled, not inside
// this call.
void CPropertySheet::SetWizardButtons(DWORD flags) { PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags)); }

// A wizard shows the active page's caption when it has one, else the sheet's; a tabbed sheet shows
// its own caption with " Properties" added under PSH_PROPTITLE. Does nothing before the window
// exists.
void CPropertySheet::UpdateCaption() {
  if (!GetWidget()) return;
  CString caption = caption_;
  if (IsWizard()) {
    CPropertyPage* page = GetActivePage();
    CString page_caption = page ? page->GetCaption() : CString();
    if (!page_caption.IsEmpty()) caption = page_caption;
  } else if (m_psh.dwFlags & PSH_PROPTITLE) {
    caption += " Properties";
  }
  GetWidget()->setWindowTitle(vrel::ui::ToQt(caption));
}

QRect CPropertySheet::PagePlace() const {
  // Every page gets the size of the largest template.
  int w = 0;
  int h = 0;
  for (const Slot& slot : pages_) {
    const vrel::res::DialogTemplate* dialog = vrel::res::Resources().FindDialog(static_cast<int>(slot.page->GetTemplateId()));
    // A page whose template is missing adds nothing to the size.
    if (!dialog) continue;
    w = std::max(w, dialog->w);
    h = std::max(h, dialog->h);
  }
  // For example, templates of 200x100 and 180x120 dialog units give a 200x120 page, converted to
  // pixels with the window's font.
  DialogUnits units = vrel::ui::DialogUnitsOf(GetWidget()->font());
  QSize size = units.ToPixels(w, h);
  QSize margin = units.ToPixels(kMargin, kMargin);
  if (IsWizard()) return QRect(QPoint(margin.width(), margin.height()), size);
  QSize inset = units.ToPixels(kPageInset, kPageInset);
  // Only reached for a tabbed sheet, whose tab bar BuildWindow creates before first calling this;
  // the page sits below the tabs, inset inside the frame.
  int top = margin.height() + tabs_->sizeHint().height();
  return QRect(QPoint(margin.width() + inset.width(), top + inset.height()), size);
}

void CPropertySheet::BuildWindow() {
  QDialog* widget = vrel::ui::CreateDialogWidget(vrel::ui::ModalOwner(parent_, this));
  widget->setModal(true);
  AttachWidget(widget, true);
  vrel::ui::InstallHelpKey(*this);
  // Reset on each build because a sheet can be run more than once: no end code, no active page, no
  // page modified.
  ended_ = false;
  end_code_ = -1;
  active_ = -1;
  for (Slot& slot : pages_) slot.modified = false;
  DialogUnits units = vrel::ui::DialogUnitsOf(widget->font());
  QSize margin = units.ToPixels(kMargin, kMargin);
  int bottom = 0;
  QFrame* line = nullptr;
  if (!IsWizard()) {
    tabs_ = new QTabBar(widget);
    vrel::ui::SetIdentity(tabs_, AFX_IDC_TAB_CONTROL, vrel::res::ControlKind::Custom, WS_VISIBLE | WS_TABSTOP);
    // The tab bar draws no base line; the PageFrame below supplies the border.
    tabs_->setDrawBase(false);
    for (const Slot& slot : pages_) tabs_->addTab(vrel::ui::ToQt(slot.page->GetCaption()));
    tabs_->move(margin.width(), margin.height());
    // A user's tab change goes through OnTabSelected, which may refuse it and switch back.
    QObject::connect(tabs_, &QTabBar::currentChanged, widget, [this](int index) { OnTabSelected(index); });
  }
  // Called after the tab bar exists, because PagePlace measures its height.
  QRect page = PagePlace();
  QSize inset = units.ToPixels(kPageInset, kPageInset);
  if (tabs_) {
    auto* frame = new PageFrame(widget);
    // The frame surrounds the page by the inset on every side and lies beneath the other widgets;
    // the tab bar is raised over its top edge and kept no wider than the frame.
    frame->setGeometry(page.adjusted(-inset.width(), -inset.height(), inset.width(), inset.height()));
    frame->lower();
    tabs_->raise();
    tabs_->resize(std::min(tabs_->sizeHint().width(), frame->width()), tabs_->sizeHint().height());
    bottom = frame->geometry().bottom() + 1;
  } else {
    QSize gap = units.ToPixels(kLineGap, kLineGap);
    line = new QFrame(widget);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // The wizard's separator lies kLineGap below the page; its final width is set after
    // PlaceButtons, once the window's width is known.
    line->setGeometry(margin.width(), page.bottom() + 1 + gap.height(), page.width(), 2);
    bottom = line->geometry().bottom() + 1;
  }
  PlaceButtons(page, bottom);
  // PlaceButtons fixed the window's size, so the line now spans the window less both margins.
  if (line) line->resize(widget->width() - 2 * margin.width(), line->height());
  UpdateCaption();
}

void CPropertySheet::PlaceButtons(const QRect& page, int bottom) {
  using vrel::res::ControlKind;
  DialogUnits units = vrel::ui::DialogUnitsOf(GetWidget()->font());
  QSize button = units.ToPixels(kButtonWidth, kButtonHeight);
  QSize margin = units.ToPixels(kMargin, kMargin);
  const bool help = (m_psh.dwFlags & PSH_HASHELP) != 0;
  std::vector<SheetButton> row;
  if (IsWizard()) {
    // The wizard row is Back, Next, Cancel; Finish is created after the row and takes Next's
    // place.
    row = {{ID_WIZBACK, "< &Back", kPush},
           {ID_WIZNEXT, "&Next >", kPush | BS_DEFPUSHBUTTON},
           {IDCANCEL, "Cancel", kPush}};
  } else {
    row = {{IDOK, "OK", kPush | BS_DEFPUSHBUTTON}, {IDCANCEL, "Cancel", kPush}};
    // Apply starts disabled; UpdateApplyButton enables it once a page is marked modified.
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) row.push_back({ID_APPLY_NOW, "&Apply", kPush | WS_DISABLED});
  }
  if (help) row.push_back({IDHELP, "Help", kPush});
  // Right-aligned under the page frame; the wizard's Back and Next touch, Cancel stands
  // apart. A row wider than the page widens the window.
  int gap = units.ToPixels(kButtonGap, 0).width();
  int wizard_gap = units.ToPixels(kWizardGap, 0).width();
  // Back has no gap before it and Next none before itself, so they touch, and Cancel gets the
  // wider wizard gap. With 75-pixel buttons, gaps 6 and 10: a wizard row is 75+75+10+75 = 235, and
  // OK, Cancel, Apply, Help is 4*75+3*6 = 318.
  auto gap_before = [&](std::size_t i) {
    if (i == 0) return 0;
    if (IsWizard() && row[i].id == ID_WIZNEXT) return 0;
    return IsWizard() && row[i].id == IDCANCEL ? wizard_gap : gap;
  };
  int row_width = 0;
  for (std::size_t i = 0; i < row.size(); ++i) row_width += gap_before(i) + button.width();
  int frame_right = page.right() + 1 + (IsWizard() ? 0 : units.ToPixels(kPageInset, 0).width());
  // right is where the row ends: the frame's right side, or further out when the left margin plus
  // the row is wider; for example, frame_right 300, margin 11 and row 318 give 329.
  int right = std::max(frame_right, margin.width() + row_width);
  int top = bottom + margin.height();
  std::vector<QRect> places(row.size());
  // Buttons are laid left to right starting at right minus the row width, so the last one ends
  // exactly at right.
  int x = right - row_width;
  for (std::size_t i = 0; i < row.size(); ++i) {
    x += gap_before(i);
    places[i] = QRect(QPoint(x, top), button);
    x += button.width();
  }
  for (std::size_t i = 0; i < row.size(); ++i) {
    vrel::ui::CreateControl(ControlKind::PushButton, row[i].id, row[i].style, row[i].text, places[i], GetWidget());
  }
  // Finish is created without WS_VISIBLE; OnSetWizardButtons decides whether it or Next is shown.
  if (IsWizard()) {
    // Finish stands where Next does and shows instead of it.
    vrel::ui::CreateControl(ControlKind::PushButton, ID_WIZFINISH, WS_TABSTOP, "Finish", places[1], GetWidget());
  }
  // The window is fixed at right plus a margin wide, and tall enough for the button row plus a
  // margin below bottom.
  GetWidget()->setFixedSize(right + margin.width(), top + button.height() + margin.height());
}

INT_PTR CPropertySheet::DoModal() {
  // A sheet already running, or one with no pages, returns -1 before anything is built.
  if (m_hWnd || pages_.empty()) return -1;
  for (const Slot& slot : pages_) {
    // Every template is checked first, so a missing one never leaves a half-built window.
    if (!vrel::res::Resources().FindDialog(static_cast<int>(slot.page->GetTemplateId()))) return -1;
  }
  BuildWindow();
  OnInitDialog();
  // active_ stays -1 when the start page could not be activated; the window is then destroyed
  // without a modal run.
  if (active_ < 0) {
    DestroyWindow();
    return -1;
  }
  auto* widget = static_cast<QDialog*>(GetWidget());
  // OnInitDialog or a page may already have called End; then the modal run is skipped and the
  // recorded code returned.
  if (!ended_) vrel::ui::RunModalWindow(*widget, *this);
  // A run that finishes without End being called gives -1.
  INT_PTR result = ended_ ? end_code_ : -1;
  DestroyWindow();
  // tabs_ is cleared so pages added after the run do not get a tab on the old bar.
  tabs_ = nullptr;
  active_ = -1;
  return result;
}

BOOL CPropertySheet::OnInitDialog() {
  // An out-of-range start page is clamped; for example, nStartPage 5 with 3 pages starts at index
  // 2. DoModal has already ensured there is at least one page.
  int start = std::clamp(static_cast<int>(m_psh.nStartPage), 0, GetPageCount() - 1);
  if (IsWizard()) OnSetWizardButtons(0, PSWIZB_BACK | PSWIZB_NEXT);
  // A wizard moves forward past start pages that refuse activation; a tabbed sheet tries only the
  // start page.
  return Activate(start, IsWizard() ? 1 : 0) ? TRUE : FALSE;
}

void CPropertySheet::EndDialog(int result) { End(result); }

// ended_ and end_code_ are recorded before done(), so DoModal still reads the code when End runs
// before the modal run starts.
void CPropertySheet::End(int result) {
  ended_ = true;
  end_code_ = result;
  if (auto* widget = qobject_cast<QDialog*>(GetWidget())) widget->done(result);
}

// Choosing the page already shown succeeds with no notifications.
bool CPropertySheet::ChangePage(int index) {
  if (index == active_) return true;
  if (CPropertyPage* page = GetPage(active_); page && !page->OnKillActive()) return false;
  return Activate(index, 0);
}

// Tries index, then index plus direction, and so on; for example, Next from page 1 with page 2
// refusing lands on page 3, and walking past either end returns false. A page whose window cannot
// be built stops the walk, and direction 0 stops at the first refusal.
bool CPropertySheet::Activate(int index, int direction) {
  for (; index >= 0 && index < GetPageCount(); index += direction) {
    CPropertyPage* page = GetPage(index);
    if (!page->m_hWnd && !page->CreatePage(GetWidget(), PagePlace())) return false;
    if (page->OnSetActive()) {
      ShowPage(index);
      return true;
    }
    if (direction == 0) return false;
  }
  return false;
}

void CPropertySheet::ShowPage(int index) {
  // The old page is read before active_ changes so it can be hidden; quiet_tabs_ keeps the tab
  // change made here from re-entering OnTabSelected.
  CPropertyPage* shown = GetPage(active_);
  active_ = index;
  CPropertyPage* page = GetPage(index);
  if (shown && shown != page) shown->ShowWindow(SW_HIDE);
  page->ShowWindow(SW_SHOW);
  if (tabs_ && tabs_->currentIndex() != index) {
    quiet_tabs_ = true;
    tabs_->setCurrentIndex(index);
    quiet_tabs_ = false;
  }
  UpdateCaption();
}

// When the change is refused, the tab bar is set back to the active page, quietly so this handler
// does not run again.
void CPropertySheet::OnTabSelected(int index) {
  if (quiet_tabs_ || ChangePage(index)) return;
  quiet_tabs_ = true;
  tabs_->setCurrentIndex(active_);
  quiet_tabs_ = false;
}

bool CPropertySheet::ApplyPages() {
  // The active page saves and validates its controls first; a refusal stops the apply before any
  // OnApply.
  if (CPropertyPage* page = GetPage(active_); page && !page->OnKillActive()) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = GetPage(i);
    // Pages never shown have no window and get no OnApply.
    if (!page->m_hWnd) continue;
    if (!page->OnApply()) {
      // A page refusing OnApply is brought to the front by ShowPage, without OnKillActive or
      // OnSetActive.
      if (i != active_ && page->m_hWnd) ShowPage(i);
      return false;
    }
  }
  // Only after every shown page applied are all modified flags cleared and Apply disabled.
  for (Slot& slot : pages_) slot.modified = false;
  UpdateApplyButton();
  return true;
}

// OK ends the sheet only when the apply succeeded; Apply Now leaves it open either way.
void CPropertySheet::OnOkButton() {
  if (ApplyPages()) End(IDOK);
}

void CPropertySheet::OnApplyNow() { ApplyPages(); }

void CPropertySheet::OnCancelButton() {
  // Only the active page is asked; once it agrees, each page with a window gets OnReset and the
  // sheet ends with IDCANCEL.
  if (CPropertyPage* page = GetPage(active_); page && !page->OnQueryCancel()) return;
  for (const Slot& slot : pages_) {
    if (slot.page->m_hWnd) slot.page->OnReset();
  }
  End(IDCANCEL);
}

void CPropertySheet::OnHelpButton() { vrel::ui::RequestHelp(*this); }

void CPropertySheet::OnBackButton() {
  CPropertyPage* page = GetPage(active_);
  if (!page) return;
  // Unlike Next, Back asks OnWizardBack before OnKillActive, which runs only once the target is
  // valid. Target 0 is the previous page, for example 2 to 1; -1 stays; any other value is looked
  // up as a template id, and the walk then goes backwards past refusing pages.
  LRESULT target = page->OnWizardBack();
  if (target == -1) return;
  int index = target == 0 ? active_ - 1 : IndexOfTemplate(target);
  if (index < 0 || !page->OnKillActive()) return;
  Activate(index, -1);
}

void CPropertySheet::OnNextButton() {
  CPropertyPage* page = GetPage(active_);
  // Next validates with OnKillActive before asking OnWizardNext; from the last page, target 0
  // points past the end and nothing happens.
  if (!page || !page->OnKillActive()) return;
  LRESULT target = page->OnWizardNext();
  if (target == -1) return;
  int index = target == 0 ? active_ + 1 : IndexOfTemplate(target);
  if (index < 0 || index >= GetPageCount()) return;
  Activate(index, 1);
}

void CPropertySheet::OnFinishButton() {
  CPropertyPage* page = GetPage(active_);
  // Finish needs OnKillActive and OnWizardFinish of the active page to agree; no OnApply runs for
  // a wizard.
  if (!page || !page->OnKillActive() || !page->OnWizardFinish()) return;
  End(ID_WIZFINISH);
}

int CPropertySheet::IndexOfTemplate(LRESULT template_id) const {
  for (int i = 0; i < GetPageCount(); ++i) {
    // Template ids are compared as LRESULT, the type the wizard notifications return; the first
    // match wins.
    if (static_cast<LRESULT>(GetPage(i)->GetTemplateId()) == template_id) return i;
  }
  return -1;
}

int CPropertySheet::IndexOfWindow(HWND window) const {
  for (int i = 0; i < GetPageCount(); ++i) {
    // A null window matches nothing, so a page without a window is never found.
    if (window && GetPage(i)->m_hWnd == window) return i;
  }
  return -1;
}

void CPropertySheet::UpdateApplyButton() {
  CWnd* apply = GetDlgItem(ID_APPLY_NOW);
  if (!apply) return;
  // Apply is enabled while any page is marked modified; a sheet without an Apply button returns
  // above.
  bool any = std::any_of(pages_.begin(), pages_.end(), [](const Slot& slot) { return slot.modified; });
  apply->EnableWindow(any);
}

LRESULT CPropertySheet::OnPageChanged(WPARAM page, LPARAM) {
  // An unknown window changes no flag, but the Apply button is still refreshed.
  int index = IndexOfWindow(reinterpret_cast<HWND>(page));
  if (index >= 0) pages_[static_cast<std::size_t>(index)].modified = true;
  UpdateApplyButton();
  return 0;
}

LRESULT CPropertySheet::OnPageUnchanged(WPARAM page, LPARAM) {
  int index = IndexOfWindow(reinterpret_cast<HWND>(page));
  if (index >= 0) pages_[static_cast<std::size_t>(index)].modified = false;
  UpdateApplyButton();
  return 0;
}

LRESULT CPropertySheet::OnSetWizardButtons(WPARAM, LPARAM flags) {
  CWnd* back = GetDlgItem(ID_WIZBACK);
  CWnd* next = GetDlgItem(ID_WIZNEXT);
  CWnd* finish = GetDlgItem(ID_WIZFINISH);
  // Only a wizard has all three buttons; elsewhere this returns here. Finish or disabled Finish
  // hides Next and shows Finish in its place; for example, PSWIZB_BACK with PSWIZB_DISABLEDFINISH
  // enables Back, shows a disabled Finish and hides Next.
  if (!back || !next || !finish) return 0;
  const bool finishing = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
  back->EnableWindow((flags & PSWIZB_BACK) != 0);
  next->EnableWindow((flags & PSWIZB_NEXT) != 0);
  next->ShowWindow(finishing ? SW_HIDE : SW_SHOW);
  finish->ShowWindow(finishing ? SW_SHOW : SW_HIDE);
  finish->EnableWindow((flags & PSWIZB_FINISH) != 0);
  // The button in front is the default one.
  if (auto* button = qobject_cast<QPushButton*>(finish->GetWidget())) button->setDefault(finishing);
  if (auto* button = qobject_cast<QPushButton*>(next->GetWidget())) button->setDefault(!finishing);
  return 0;
}
