// A property sheet (tabs of pages with OK, Cancel, Apply and Help) or, in wizard mode, a
// wizard (one page at a time with Back, Next or Finish, Cancel and Help). Pages are added
// in order and built when first shown. OK and Apply hand the active page OnKillActive,
// then every page shown so far OnApply in page order; DoModal returns the id of the
// button that ended the sheet (IDOK, IDCANCEL, ID_WIZFINISH).
#pragma once

#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/PropertyPage.h"

class QDialog;
class QTabBar;

// Header flags (m_psh.dwFlags).
constexpr DWORD PSH_PROPTITLE = 0x00000001;  // the title reads "<title> Properties"
constexpr DWORD PSH_WIZARD = 0x00000020;
constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;
constexpr DWORD PSH_HASHELP = 0x00000200;  // a Help button (set by the constructor)

// Wizard buttons (SetWizardButtons, PSM_SETWIZBUTTONS).
constexpr DWORD PSWIZB_BACK = 0x1;
constexpr DWORD PSWIZB_NEXT = 0x2;
constexpr DWORD PSWIZB_FINISH = 0x4;
constexpr DWORD PSWIZB_DISABLEDFINISH = 0x8;

// Messages a page sends or posts to its sheet (wparam: the page's window; lparam: flags).
constexpr UINT PSM_CHANGED = WM_USER + 104;
constexpr UINT PSM_UNCHANGED = WM_USER + 109;
constexpr UINT PSM_SETWIZBUTTONS = WM_USER + 112;

// Controls of the sheet's own window.
constexpr int AFX_IDC_TAB_CONTROL = 0x3020;
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int ID_WIZBACK = 0x3023;
constexpr int ID_WIZNEXT = 0x3024;
constexpr int ID_WIZFINISH = 0x3025;

struct PROPSHEETHEADER {
  DWORD dwFlags = PSH_HASHELP;
  UINT nStartPage = 0;
};

class CPropertySheet : public CWnd {
 public:
  explicit CPropertySheet(UINT caption_id, CWnd* parent = nullptr, UINT select_page = 0);
  explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT select_page = 0);

  PROPSHEETHEADER m_psh;

  // The sheet does not own its pages; they live as long as it runs.
  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int index) const;
  // The page shown, or before the sheet runs the one it will start with.
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  int GetPageIndex(const CPropertyPage* page) const;
  // While running, leaves the active page (OnKillActive) for another; FALSE when refused.
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page);

  // style PSH_PROPTITLE adds the word for properties.
  void SetTitle(LPCTSTR text, UINT style = 0);
  void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
  bool IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
  // Posts PSM_SETWIZBUTTONS: which of Back, Next and Finish are offered.
  void SetWizardButtons(DWORD flags);

  // Builds the sheet, shows it modally (or hands it to the test hook) and returns the end
  // code; -1 when a page has no template or there is no page.
  virtual INT_PTR DoModal();
  void EndDialog(int result);
  // Shows the start page (FALSE when it cannot be shown). Overrides do their own work and
  // call the base.
  virtual BOOL OnInitDialog();

  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  struct Slot {
    CPropertyPage* page;
    bool modified = false;
  };

  void BuildWindow();
  void PlaceButtons(const QRect& page_place, int bottom);
  QRect PagePlace() const;
  // Leaves the active page for index: OnKillActive, then Activate.
  bool ChangePage(int index);
  // Builds the page when needed and activates it; in a wizard a refusing page is skipped
  // in the direction of travel (+1 or -1); 0 tries that page only.
  bool Activate(int index, int direction);
  // Shows the page without notices (the page a failed apply returns to).
  void ShowPage(int index);
  bool ApplyPages();
  int IndexOfTemplate(LRESULT template_id) const;
  int IndexOfWindow(HWND window) const;
  void UpdateApplyButton();
  void UpdateCaption();
  void End(int result);

  void OnOkButton();
  void OnCancelButton();
  void OnApplyNow();
  void OnHelpButton();
  void OnBackButton();
  void OnNextButton();
  void OnFinishButton();
  void OnTabSelected(int index);
  LRESULT OnPageChanged(WPARAM page, LPARAM);
  LRESULT OnPageUnchanged(WPARAM page, LPARAM);
  LRESULT OnSetWizardButtons(WPARAM, LPARAM flags);

  CString caption_;
  CWnd* parent_;
  std::vector<Slot> pages_;
  int active_ = -1;
  QTabBar* tabs_ = nullptr;
  bool quiet_tabs_ = false;
  bool ended_ = false;
  int end_code_ = -1;
};
