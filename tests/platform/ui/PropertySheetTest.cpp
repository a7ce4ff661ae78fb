/*
 * Tests drive CPropertySheet in tabbed and wizard modes. SetUp installs a resource set of page
 * templates, and LoggingPage instances, which append "notice:name" entries to one shared log, are
 * added to each sheet. While DoModal runs, ModalScript callbacks press buttons and select tabs.
 * Each test then compares the log with the expected order of init, set, kill, apply, ok, cancel,
 * query and wizard notices. WizardTest reuses the fixture and turns the sheet into a three-step
 * wizard by setting PSH_WIZARD before DoModal.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>

#include <string>
#include <vector>

#include "platform/ui/DataExchange.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TestHooks.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ui/ModalScript.h"

namespace {

using vrel::test::ModalScript;
using vrel::test::Press;
using vrel::test::ScriptedUi;
using vrel::test::SelectTab;

using vrel::res::ControlKind;

// Page template ids come first, followed by the two control ids every page shares. kNoTemplate has
// no dialog in SheetResources, so a sheet holding it cannot be built.
constexpr int kGeneral = 300;
constexpr int kCache = 301;
constexpr int kBattery = 302;
constexpr int kStep1 = 310;
constexpr int kStep2 = 311;
constexpr int kStep3 = 312;
constexpr int kNoTemplate = 399;
constexpr int kName = 1000;
constexpr int kTimer = 1010;

// Every page gets the same two label and edit pairs under kName and kTimer, so LoggingPage's data
// exchange works on any of them.
vrel::res::DialogTemplate Page(int id, const char* caption, int w, int h) {
  return {id,
          caption,
          w,
          h,
          {
              {IDC_STATIC, ControlKind::Static, "&Name:", 7, 9, 40, 8},
              {kName, ControlKind::Edit, "", 50, 7, 80, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
              {IDC_STATIC, ControlKind::Static, "&Timer:", 7, 27, 40, 8},
              {kTimer, ControlKind::Edit, "", 50, 25, 40, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
          }};
}

// The set is a function-local static, so the pointer passed to SetResources stays valid for every
// test. Its wizard captions are what the sheet shows as its title on each step.
const vrel::res::ResourceSet& SheetResources() {
  static const vrel::res::ResourceSet set{
      .dialogs = {Page(kGeneral, "General", 200, 120), Page(kCache, "Cache", 180, 100),
                  Page(kBattery, "Battery", 220, 140), Page(kStep1, "Add Disk - Step 1 of 3", 200, 100),
                  Page(kStep2, "Add Disk - Step 2 of 3", 200, 100), Page(kStep3, "Add Disk - Step 3 of 3", 200, 100)},
  };
  return set;
}

using Log = std::vector<std::string>;

// A page that logs every notice the sheet gives it and answers as told.
class LoggingPage : public CPropertyPage {
 public:
  // The page keeps a reference to the log, so the log must outlive it.
  LoggingPage(UINT id, const char* name, Log& log) : CPropertyPage(id), name_(name), log_(log) {}

  // The fields below are the answers a test sets. For next and back, 0 moves to the adjacent page,
  // -1 stays, and a template id jumps to that page, as the wizard tests show. A wizard_buttons
  // value of 0 leaves the sheet's buttons alone.
  CString m_name;
  int m_timer = 5;
  BOOL set_active = TRUE;
  BOOL apply = TRUE;
  BOOL query_cancel = TRUE;
  LRESULT next = 0;
  LRESULT back = 0;
  BOOL finish = TRUE;
  DWORD wizard_buttons = 0;

  // When the timer is outside 1 to 65535, validation fails and a box opens. Leaving the page is
  // then refused, as AnInvalidEntryKeepsItsPage checks.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, kName, m_name);
    DDX_Text(dx, kTimer, m_timer);
    DDV_MinMaxInt(dx, m_timer, 1, 65535);
  }
  BOOL OnInitDialog() override {
    Record("init");
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    Record("set");
    // The cast relies on the page's parent being the sheet, which the first test checks.
    if (wizard_buttons) static_cast<CPropertySheet*>(GetParent())->SetWizardButtons(wizard_buttons);
    // When set_active is FALSE, the short circuit skips the base call and the page refuses
    // activation. A wizard then passes on to the next page in the direction of travel.
    return set_active && CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    Record("kill");
    return CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override {
    Record("apply");
    return apply && CPropertyPage::OnApply();
  }
  // OnOK and OnCancel only record and do not call the base.
  void OnOK() override { Record("ok"); }
  void OnCancel() override { Record("cancel"); }
  // Returning FALSE keeps the sheet open, and no cancel notices follow.
  BOOL OnQueryCancel() override {
    Record("query");
    return query_cancel;
  }
  LRESULT OnWizardNext() override {
    Record("next");
    return next;
  }
  LRESULT OnWizardBack() override {
    Record("back");
    return back;
  }
  BOOL OnWizardFinish() override {
    Record("finish");
    return finish;
  }

 private:
  // An entry reads, for example, "apply:General".
  void Record(const char* what) { log_.push_back(std::string(what) + ":" + name_); }
  std::string name_;
  Log& log_;
};

// A sheet that counts the help requests that reach it.
class HelpSheet : public CPropertySheet {
 public:
  using CPropertySheet::CPropertySheet;
  int help_calls = 0;
  const vrel::ui::MessageMap& GetMessageMap() const override {
    using namespace vrel::ui;
    // The map chains to CPropertySheet's own map, so every other message still reaches the base
    // sheet. Only WM_HELP is routed to OnHelp, and each press of IDHELP adds one call.
    static const MessageMap map(&CPropertySheet::GetMessageMap(), {on::Message(WM_HELP, &HelpSheet::OnHelp)});
    return map;
  }
  LRESULT OnHelp(WPARAM, LPARAM) {
    ++help_calls;
    return TRUE;
  }
};

class PropertySheetTest : public ::testing::Test {
 protected:
  // The resources must be installed before DoModal builds the pages from their templates.
  void SetUp() override { vrel::res::SetResources(&SheetResources()); }
  void TearDown() override { vrel::res::SetResources(nullptr); }

  // GetDlgItem returns null for a button the sheet lacks, such as ID_APPLY_NOW in a wizard. That
  // case reads as false rather than being dereferenced.
  static bool Shown(CWnd& sheet, int id) {
    CWnd* item = sheet.GetDlgItem(id);
    return item && item->IsWindowVisible();
  }
  static bool Enabled(CWnd& sheet, int id) {
    CWnd* item = sheet.GetDlgItem(id);
    return item && item->IsWindowEnabled();
  }
  static void SavePicture(CWnd& window, const char* name) {
    QPixmap picture = window.GetWidget()->grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QDir(QStringLiteral(VREL_UI_PICTURE_DIR)).filePath(QString::fromLatin1(name)), "PNG"));
  }
  // Every button lies inside the window and below the page.
  static void ExpectButtonsClearOfPage(CPropertySheet& sheet, std::initializer_list<int> ids) {
    // The window rect is in the sheet's own coordinates, while the page and button geometries are
    // relative to their parent. A button's top must lie below the page's bottom.
    QRect window = sheet.GetWidget()->rect();
    QRect page = sheet.GetActivePage()->GetWidget()->geometry();
    for (int id : ids) {
      QRect button = sheet.GetDlgItem(id)->GetWidget()->geometry();
      EXPECT_TRUE(window.contains(button)) << id;
      EXPECT_GT(button.top(), page.bottom()) << id;
    }
  }

  // The log is declared before the pages, so it already exists when they bind their references to
  // it.
  Log log_;
  LoggingPage general_{kGeneral, "General", log_};
  LoggingPage cache_{kCache, "Cache", log_};
  LoggingPage battery_{kBattery, "Battery", log_};
  ScriptedUi ui_;
};

// Only the first page is built when the sheet opens. Selecting tab 2 builds Battery, and returning
// to tab 0 activates General again without a new init. Cache is never shown, so it never gets a
// window.
TEST_F(PropertySheetTest, PagesAreBuiltWhenFirstShownAndActivatedEachTime) {
  CPropertySheet sheet("Controller");
  sheet.AddPage(&general_);
  sheet.AddPage(&cache_);
  sheet.AddPage(&battery_);
  ModalScript script;
  script.ExpectSheet(kGeneral, [&](CPropertySheet& s) {
    EXPECT_EQ(log_, (Log{"init:General", "set:General"}));
    EXPECT_EQ(s.GetActivePage(), &general_);
    EXPECT_EQ(cache_.GetSafeHwnd(), nullptr);
    // A page's parent is the sheet, which holds the Help button.
    EXPECT_EQ(general_.GetParent(), &s);
    EXPECT_NE(general_.GetParent()->GetDlgItem(IDHELP), nullptr);
    log_.clear();
    SelectTab(s, 2);
    // The base OnSetActive writes the members back into the controls, so this text shows once
    // General is activated again.
    general_.m_name = "changed while hidden";
    SelectTab(s, 0);
    EXPECT_EQ(log_, (Log{"kill:General", "init:Battery", "set:Battery", "kill:Battery", "set:General"}));
    // From the second activation on, the members go back into the controls.
    CString text;
    general_.GetDlgItemText(kName, text);
    EXPECT_EQ(text, "changed while hidden");
    EXPECT_EQ(s.GetActiveIndex(), 0);
    EXPECT_TRUE(general_.IsWindowVisible());
    EXPECT_FALSE(battery_.IsWindowVisible());
    SavePicture(s, "property_sheet.png");
    ExpectButtonsClearOfPage(s, {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP});
    Press(s, IDCANCEL);
  });
  // DoModal returns the id of the button that ended it, and the page windows are destroyed by
  // then.
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(general_.GetSafeHwnd(), nullptr);
}

TEST_F(PropertySheetTest, OkAppliesEveryShownPageInPageOrder) {
  // The third argument picks the starting page index, so Battery opens first.
  CPropertySheet sheet("Controller", nullptr, 2);
  sheet.AddPage(&general_);
  sheet.AddPage(&cache_);
  sheet.AddPage(&battery_);
  ModalScript script;
  script.ExpectSheet(kGeneral, [&](CPropertySheet& s) {
    EXPECT_EQ(s.GetActivePage(), &battery_);
    SelectTab(s, 0);
    general_.SetDlgItemText(kName, "HOST7");
    log_.clear();
    Press(s, IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  // OK first kills the active page, which moves "HOST7" into m_name. It then sends apply and ok to
  // each page that was built, in page order. Cache was never shown, so it gets neither.
  EXPECT_EQ(log_, (Log{"kill:General", "apply:General", "ok:General", "apply:Battery", "ok:Battery"}));
  EXPECT_EQ(general_.m_name, "HOST7");
}

// Apply is enabled only while a page is marked modified. After an apply round, which also sends
// ok, the button turns disabled again and the sheet stays open.
TEST_F(PropertySheetTest, ApplyLightsUpWithAChangeAndKeepsTheSheetOpen) {
  CPropertySheet sheet("Controller");
  sheet.AddPage(&general_);
  sheet.AddPage(&cache_);
  ModalScript script;
  script.ExpectSheet(kGeneral, [&](CPropertySheet& s) {
    EXPECT_FALSE(Enabled(s, ID_APPLY_NOW));
    general_.SetModified();
    EXPECT_TRUE(Enabled(s, ID_APPLY_NOW));
    general_.SetModified(FALSE);
    EXPECT_FALSE(Enabled(s, ID_APPLY_NOW));
    general_.SetModified();
    log_.clear();
    Press(s, ID_APPLY_NOW);
    EXPECT_EQ(log_, (Log{"kill:General", "apply:General", "ok:General"}));
    EXPECT_FALSE(Enabled(s, ID_APPLY_NOW));
    EXPECT_TRUE(s.IsWindowVisible());
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

// General's apply fails, so Battery, which comes after it, is never applied. The sheet switches to
// General without set or kill notices, the tab bar follows, and Apply stays enabled. On the second
// press General is active, so it is the one killed first.
TEST_F(PropertySheetTest, AFailedApplyStopsTheRoundOnItsPage) {
  CPropertySheet sheet("Controller");
  sheet.AddPage(&general_);
  sheet.AddPage(&cache_);
  sheet.AddPage(&battery_);
  general_.apply = FALSE;
  ModalScript script;
  script.ExpectSheet(kGeneral, [&](CPropertySheet& s) {
    SelectTab(s, 2);
    general_.SetModified();
    log_.clear();
    Press(s, IDOK);
    // No page after it is applied, the sheet stays, the failing page is shown without
    // activation notices and keeps its changed state.
    EXPECT_EQ(log_, (Log{"kill:Battery", "apply:General"}));
    EXPECT_EQ(s.GetActivePage(), &general_);
    EXPECT_TRUE(general_.IsWindowVisible());
    EXPECT_FALSE(battery_.IsWindowVisible());
    auto* tabs = qobject_cast<QTabBar*>(s.GetDlgItem(AFX_IDC_TAB_CONTROL)->GetWidget());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(Enabled(s, ID_APPLY_NOW));
    general_.apply = TRUE;
    log_.clear();
    Press(s, IDOK);
    EXPECT_EQ(log_, (Log{"kill:General", "apply:General", "ok:General", "apply:Battery", "ok:Battery"}));
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
}

// A timer of 0 fails validation. The expected box is announced before each action that triggers
// it: the tab switch is refused, Cache is never built, and OK logs only the kill.
TEST_F(PropertySheetTest, AnInvalidEntryKeepsItsPage) {
  CPropertySheet sheet("Controller");
  sheet.AddPage(&general_);
  sheet.AddPage(&cache_);
  ModalScript script;
  script.ExpectSheet(kGeneral, [&](CPropertySheet& s) {
    general_.SetDlgItemText(kTimer, "0");
    ui_.ExpectBox("Please enter an integer between 1 and 65535.");
    SelectTab(s, 1);
    EXPECT_EQ(s.GetActivePage(), &general_);
    auto* tabs = qobject_cast<QTabBar*>(s.GetDlgItem(AFX_IDC_TAB_CONTROL)->GetWidget());
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(cache_.GetSafeHwnd(), nullptr);
    ui_.ExpectBox("Please enter an integer between 1 and 65535.");
    log_.clear();
    Press(s, IDOK);
    EXPECT_EQ(log_, (Log{"kill:General"}));
    general_.SetDlgItemText(kTimer, "10");
    Press(s, IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(general_.m_timer, 10);
}

// Only the active page is asked whether it may cancel, and FALSE keeps the sheet open. Closing the
// window asks again. Once agreed, each page that was built gets cancel in page order; Battery was
// never shown, so it is skipped.
TEST_F(PropertySheetTest, CancelAsksTheActivePageThenResetsEveryShownPage) {
  CPropertySheet sheet("Controller");
  sheet.AddPage(&general_);
  sheet.AddPage(&cache_);
  sheet.AddPage(&battery_);
  ModalScript script;
  script.ExpectSheet(kGeneral, [&](CPropertySheet& s) {
    SelectTab(s, 1);
    cache_.query_cancel = FALSE;
    log_.clear();
    Press(s, IDCANCEL);
    EXPECT_EQ(log_, (Log{"query:Cache"}));
    cache_.query_cancel = TRUE;
    log_.clear();
    // Esc and the close box are Cancel.
    s.GetWidget()->close();
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(log_, (Log{"query:Cache", "cancel:General", "cancel:Cache"}));
}

TEST_F(PropertySheetTest, TitleAndHelp) {
  struct Case {
    const char* title;
    UINT style;
    const char* shown;
  };
  // PSH_PROPTITLE appends " Properties" to the title, while style 0 shows the title as given.
  // Either way SetTitle replaces the constructor's "Applet".
  for (const Case& c : {Case{"Controller", PSH_PROPTITLE, "Controller Properties"}, Case{"Physical Device D100", 0, "Physical Device D100"}}) {
    HelpSheet sheet("Applet");
    sheet.SetTitle(c.title, c.style);
    sheet.AddPage(&general_);
    ModalScript script;
    script.ExpectSheet(kGeneral, [&](CPropertySheet& s) {
      EXPECT_EQ(s.GetWidget()->windowTitle().toStdString(), c.shown);
      Press(s, IDHELP);
      Press(s, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.help_calls, 1);
  }
}

// A sheet with no pages returns -1. A sheet with a page that lacks a template also returns -1, and
// the empty log shows that no page, not even General, was initialised.
TEST_F(PropertySheetTest, WithoutItsTemplatesASheetDoesNotRun) {
  LoggingPage missing(kNoTemplate, "Missing", log_);
  CPropertySheet empty("Controller");
  EXPECT_EQ(empty.DoModal(), -1);
  CPropertySheet sheet("Controller");
  sheet.AddPage(&general_);
  sheet.AddPage(&missing);
  EXPECT_EQ(sheet.DoModal(), -1);
  EXPECT_TRUE(log_.empty());
}

class WizardTest : public PropertySheetTest {
 protected:
  WizardTest() {
    sheet_.AddPage(&step1_);
    sheet_.AddPage(&step2_);
    sheet_.AddPage(&step3_);
    // The wizard flag must be set before DoModal, since it decides which buttons the sheet builds.
    sheet_.m_psh.dwFlags |= PSH_WIZARD;
    step1_.wizard_buttons = PSWIZB_NEXT;
    step2_.wizard_buttons = PSWIZB_BACK | PSWIZB_NEXT;
    step3_.wizard_buttons = PSWIZB_BACK | PSWIZB_FINISH;
  }
  static std::string Caption(CWnd& sheet) { return sheet.GetWidget()->windowTitle().toStdString(); }

  LoggingPage step1_{kStep1, "1", log_};
  LoggingPage step2_{kStep2, "2", log_};
  LoggingPage step3_{kStep3, "3", log_};
  CPropertySheet sheet_{"Add Disk"};
};

// On Next, the current page is killed before OnWizardNext, and a result of -1 stays without any
// set notice. On Back, OnWizardBack comes before the kill. A FALSE from OnWizardFinish keeps the
// wizard open.
TEST_F(WizardTest, NextBackAndFinishWalkThePages) {
  ModalScript script;
  script.ExpectSheet(kStep1, [&](CPropertySheet& s) {
    EXPECT_EQ(Caption(s), "Add Disk - Step 1 of 3");
    EXPECT_FALSE(Enabled(s, ID_WIZBACK));
    EXPECT_TRUE(Shown(s, ID_WIZNEXT) && Enabled(s, ID_WIZNEXT));
    EXPECT_FALSE(Shown(s, ID_WIZFINISH));
    EXPECT_FALSE(Shown(s, IDOK));
    EXPECT_EQ(s.GetDlgItem(ID_APPLY_NOW), nullptr);
    SavePicture(s, "wizard.png");
    ExpectButtonsClearOfPage(s, {ID_WIZBACK, ID_WIZNEXT, IDCANCEL, IDHELP});
    log_.clear();
    Press(s, ID_WIZNEXT);
    EXPECT_EQ(log_, (Log{"kill:1", "next:1", "init:2", "set:2"}));
    EXPECT_EQ(Caption(s), "Add Disk - Step 2 of 3");
    EXPECT_TRUE(Enabled(s, ID_WIZBACK));
    // -1 stays on the page.
    step2_.next = -1;
    log_.clear();
    Press(s, ID_WIZNEXT);
    EXPECT_EQ(log_, (Log{"kill:2", "next:2"}));
    EXPECT_EQ(s.GetActivePage(), &step2_);
    step2_.next = 0;
    Press(s, ID_WIZNEXT);
    EXPECT_TRUE(Shown(s, ID_WIZFINISH) && Enabled(s, ID_WIZFINISH));
    EXPECT_FALSE(Shown(s, ID_WIZNEXT));
    log_.clear();
    Press(s, ID_WIZBACK);
    EXPECT_EQ(log_, (Log{"back:3", "kill:3", "set:2"}));
    EXPECT_TRUE(Shown(s, ID_WIZNEXT));
    Press(s, ID_WIZNEXT);
    step3_.finish = FALSE;
    log_.clear();
    Press(s, ID_WIZFINISH);
    EXPECT_EQ(log_, (Log{"kill:3", "finish:3"}));
    step3_.finish = TRUE;
    Press(s, ID_WIZFINISH);
  });
  EXPECT_EQ(sheet_.DoModal(), ID_WIZFINISH);
  // The returned code is also compared with a fixed number, so a change to the constant's value
  // shows up here.
  EXPECT_EQ(ID_WIZFINISH, 12325);
}

// Step 1's next answer jumps straight to step 3 by template id, so step 2 is never built.
// PSWIZB_DISABLEDFINISH shows Finish but disables it. Later step 2 is built, refuses activation,
// gets no kill, and step 3 is activated in its place.
TEST_F(WizardTest, PagesJumpByTemplateIdAndARefusingPageIsPassed) {
  step1_.next = kStep3;
  step3_.back = kStep1;
  step3_.wizard_buttons = PSWIZB_BACK | PSWIZB_DISABLEDFINISH;
  ModalScript script;
  script.ExpectSheet(kStep1, [&](CPropertySheet& s) {
    Press(s, ID_WIZNEXT);
    EXPECT_EQ(s.GetActivePage(), &step3_);
    EXPECT_EQ(step2_.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(Shown(s, ID_WIZFINISH));
    EXPECT_FALSE(Enabled(s, ID_WIZFINISH));
    Press(s, ID_WIZBACK);
    EXPECT_EQ(s.GetActivePage(), &step1_);
    // A page that refuses activation is passed over in the direction of travel.
    step1_.next = 0;
    step2_.set_active = FALSE;
    log_.clear();
    Press(s, ID_WIZNEXT);
    EXPECT_EQ(log_, (Log{"kill:1", "next:1", "init:2", "set:2", "set:3"}));
    EXPECT_EQ(s.GetActivePage(), &step3_);
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(sheet_.DoModal(), IDCANCEL);
}

}  // namespace
