/*
 * Tests the document, frame and view layer over Qt: template creation, command routing, update-UI
 * greying and checking, menus, timers, posted messages, status-bar panes and prompts, and finding
 * a window by its class. The fixture loads the example resources, registers a single-document
 * template for the example document, frame and view, and calls OnFileNew, so each test starts with
 * a live main frame, its active view and its document. Handlers in the three classes and the app
 * record a name in the shared Trace vector. Tests then see which object took a command, and how
 * many did.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <string>
#include <vector>

#include "tests/platform/ui/ExampleResources.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/OwnRuntimeFolder.h"
#include "platform/ui/ClassWindow.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Document.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

namespace {

// A private message id above WM_USER. Only the frame maps it (to OnSetup), and only
// PostedUserMessageRunsFromTheLoop sends it.
constexpr UINT kSetupMessage = WM_USER + 1;
// Only the document maps kDocumentCommand and only the frame maps kFrameCommand. The view, the
// document and the frame all map kSharedCommand, so the routing order alone decides which of them
// runs.
constexpr UINT kDocumentCommand = 32801;
constexpr UINT kFrameCommand = 32803;
constexpr UINT kSharedCommand = 32844;

// One vector shared by every handler and every test. It outlives each test, so SetUp clears it,
// and the routing test clears it again before each case.
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

// The document's map is built once as a static, with CDocument's map passed as its base, and adds
// the two commands the document answers.
class CExampleDoc : public CDocument {
 public:
  const vrel::ui::MessageMap& GetMessageMap() const override {
    using namespace vrel::ui;
    static const MessageMap map(&CDocument::GetMessageMap(), {
                                                                 on::Command(kDocumentCommand, &CExampleDoc::OnDocument),
                                                                 on::Command(kSharedCommand, &CExampleDoc::OnShared),
                                                             });
    return map;
  }
  void OnDocument() { Trace().push_back("document"); }
  void OnShared() { Trace().push_back("document shared"); }
};

// A form view built from the kForm dialog template, so that template's static 1088 and list box
// 1000 become the view's child items.
class CExampleView : public CFormView {
 public:
  CExampleView() : CFormView(example::kForm) {}
  // Read by the update handlers. Icons start large, and refresh starts disabled, so kRefresh is
  // ignored until a test sets refresh_enabled.
  bool large_icons = true;
  bool refresh_enabled = false;
  // Each OnTimer call appends its id here, so a test can count firings.
  std::vector<UINT_PTR> timers;

  // The base call comes first so the form's controls exist. Timer 1 is then set to 300000, which
  // TimerInterval reports back.
  void OnInitialUpdate() override {
    CFormView::OnInitialUpdate();
    SetTimer(1, 300000);
  }

  const vrel::ui::MessageMap& GetMessageMap() const override {
    using namespace vrel::ui;
    static const MessageMap map(&CFormView::GetMessageMap(), {
                                                                 on::Command(example::kRefresh, &CExampleView::OnRefresh),
                                                                 on::UpdateUi(example::kRefresh, &CExampleView::OnUpdateRefresh),
                                                                 on::Command(example::kLargeIcons, &CExampleView::OnLarge),
                                                                 on::UpdateUi(example::kLargeIcons, &CExampleView::OnUpdateLarge),
                                                                 on::Command(example::kSmallIcons, &CExampleView::OnSmall),
                                                                 on::UpdateUi(example::kSmallIcons, &CExampleView::OnUpdateSmall),
                                                                 on::Command(kSharedCommand, &CExampleView::OnShared),
                                                                 on::Command(example::kProperties, &CExampleView::OnProperties),
                                                                 on::Timer(&CExampleView::OnTimer),
                                                             });
    return map;
  }
  void OnRefresh() { Trace().push_back("view refresh"); }
  // When this disables kRefresh, a WM_COMMAND for it is dropped before OnRefresh runs, and its
  // menu item and toolbar button are shown greyed.
  void OnUpdateRefresh(CCmdUI* ui) { ui->Enable(refresh_enabled); }
  void OnLarge() { large_icons = true; }
  void OnSmall() { large_icons = false; }
  // The large and small update handlers check opposite values of one flag, so exactly one of the
  // two items is checked.
  void OnUpdateLarge(CCmdUI* ui) { ui->SetCheck(large_icons); }
  void OnUpdateSmall(CCmdUI* ui) { ui->SetCheck(!large_icons); }
  void OnShared() { Trace().push_back("view shared"); }
  void OnProperties() { Trace().push_back("properties"); }
  void OnTimer(UINT_PTR id) { timers.push_back(id); }
};

// The frame owns its toolbar and status bar as members, so both live exactly as long as the frame
// object.
class CExampleFrame : public CFrameWnd {
 public:
  CToolBar toolbar;
  CStatusBar status;
  int setups = 0;
  int drawn_panes = 0;

  BOOL PreCreateWindow(CREATESTRUCT& create) override {
    // The class name is set before creation. The class-window test finds the frame by this name,
    // and also by its lower-case form.
    create.lpszClass = "ExampleFrameClass";
    return CFrameWnd::PreCreateWindow(create);
  }
  int OnCreate(LPCREATESTRUCT create) override {
    // Each step returns -1 on failure, which fails the frame's creation, and so fails OnFileNew's
    // frame and the fixture's ASSERT.
    if (CFrameWnd::OnCreate(create) == -1) return -1;
    if (!toolbar.Create(this) || !toolbar.LoadToolBar(example::kFrame)) return -1;
    // Pane 0 (ID_SEPARATOR) carries "Ready" and the prompts. The other three panes take their text
    // from the string table, for example "CAP". The count 4 passed below must equal this array's
    // length.
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    if (!status.Create(this) || !status.SetIndicators(indicators, 4)) return -1;
    return 0;
  }

  const vrel::ui::MessageMap& GetMessageMap() const override {
    using namespace vrel::ui;
    static const MessageMap map(&CFrameWnd::GetMessageMap(), {
                                                                 on::Command(kFrameCommand, &CExampleFrame::OnFrameCommand),
                                                                 on::Command(kSharedCommand, &CExampleFrame::OnShared),
                                                                 on::Message(kSetupMessage, &CExampleFrame::OnSetup),
                                                             });
    return map;
  }
  void OnFrameCommand() { Trace().push_back("frame"); }
  void OnShared() { Trace().push_back("frame shared"); }
  // Counts deliveries, so the test can tell a message that is queued apart from one that has run.
  LRESULT OnSetup(WPARAM, LPARAM) {
    ++setups;
    return 0;
  }
};

class CExampleApp : public CWinApp {
 public:
  // The app's map is the last stop of command routing. It answers only ID_APP_ABOUT.
  CExampleApp() : CWinApp("Example") {}
  const vrel::ui::MessageMap& GetMessageMap() const override {
    using namespace vrel::ui;
    static const MessageMap map(&CWinApp::GetMessageMap(), {
                                                               on::Command(ID_APP_ABOUT, &CExampleApp::OnAbout),
                                                           });
    return map;
  }
  void OnAbout() { Trace().push_back("app about"); }
};

class FrameTest : public ::testing::Test {
 protected:
  // Resources must be set before OnFileNew, because creating the frame loads its menu, toolbar and
  // strings by kFrame. OnFileNew builds the document, frame and view and makes the frame
  // m_pMainWnd. A failed ASSERT here ends the test before its body runs.
  void SetUp() override {
    vrel::res::SetResources(&example::Resources());
    Trace().clear();
    app_.AddDocTemplate(CSingleDocTemplate::Of<CExampleDoc, CExampleFrame, CExampleView>(example::kFrame));
    app_.OnFileNew();
    frame_ = dynamic_cast<CExampleFrame*>(app_.m_pMainWnd);
    ASSERT_NE(frame_, nullptr);
    view_ = dynamic_cast<CExampleView*>(frame_->GetActiveView());
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    // The main window may already be gone, as the posted-message test destroys it and m_pMainWnd
    // becomes null. The queue is pumped before the resources are unhooked.
    if (app_.m_pMainWnd) app_.m_pMainWnd->DestroyWindow();
    vrel::ui::PumpMessages();
    vrel::res::SetResources(nullptr);
  }

  // Sends synchronously, with the id in wParam and lParam 0 (no sending control), and returns the
  // frame's result. Routing starts at the frame.
  LRESULT Command(UINT id) { return frame_->SendMessage(WM_COMMAND, id, 0); }

  // Menu bar positions follow the kFrame menu: 0 is File, 1 is View and 2 is Help.
  QMenu* Popup(int position) {
    auto* bar = qobject_cast<QMenuBar*>(frame_->GetMenu()->GetMenuWidget());
    return bar->actions().at(position)->menu();
  }

  // ui_ is declared before app_, so it is constructed before the app and destroyed after it.
  vrel::test::ScriptedUi ui_;
  CExampleApp app_;
  CExampleFrame* frame_ = nullptr;
  CExampleView* view_ = nullptr;
};

TEST_F(FrameTest, TemplateBuildsDocumentFrameAndView) {
  EXPECT_EQ(AfxGetApp(), &app_);
  EXPECT_EQ(AfxGetMainWnd(), frame_);
  EXPECT_EQ(frame_->GetActiveDocument(), view_->GetDocument());
  EXPECT_EQ(view_->GetParentFrame(), frame_);
  CString title;
  frame_->GetWindowText(title);
  EXPECT_EQ(title, "Untitled - Example");
  // The form's controls are the view's items.
  EXPECT_NE(dynamic_cast<CListBox*>(view_->GetDlgItem(1000)), nullptr);
  CString caption;
  view_->GetDlgItemText(1088, caption);
  EXPECT_EQ(caption, "Virtual disks");
  // Four panes, one per indicator. Pane 1's text comes from the ID_INDICATOR_CAPS string. The
  // toolbar count of 4 includes its separator.
  EXPECT_EQ(frame_->status.GetCount(), 4);
  EXPECT_EQ(frame_->status.GetPaneText(1), "CAP");
  EXPECT_EQ(frame_->toolbar.GetCount(), 4);
}

TEST_F(FrameTest, CommandsRouteViewDocumentFrameApplication) {
  struct Case {
    UINT id;
    const char* handler;
  };
  // kSharedCommand has handlers in the view, document and frame, yet only "view shared" is
  // expected, so the view is asked first and the first handler ends the route. Each other id falls
  // through to the one class that maps it, down to the app.
  const Case cases[] = {
      {kSharedCommand, "view shared"},
      {kDocumentCommand, "document"},
      {kFrameCommand, "frame"},
      {ID_APP_ABOUT, "app about"},
  };
  for (const Case& c : cases) {
    Trace().clear();
    Command(c.id);
    ASSERT_EQ(Trace().size(), 1u) << c.id;
    EXPECT_EQ(Trace().front(), c.handler);
  }
  // A command nobody handles goes nowhere.
  Trace().clear();
  // kNoHandler exists in the menu but appears in no map, so sending it records nothing.
  Command(example::kNoHandler);
  EXPECT_TRUE(Trace().empty());
}

TEST_F(FrameTest, CommandDisabledByItsUpdateHandlerIsIgnored) {
  view_->refresh_enabled = false;
  // The update handler is consulted before dispatch. With refresh_enabled false the command is
  // dropped, and once it is true the same send reaches OnRefresh.
  Command(example::kRefresh);
  EXPECT_TRUE(Trace().empty());
  view_->refresh_enabled = true;
  Command(example::kRefresh);
  EXPECT_EQ(Trace(), std::vector<std::string>{"view refresh"});
}

TEST_F(FrameTest, UpdateUiGreysAndChecksMenuItemsAndToolbarButtons) {
  view_->refresh_enabled = false;
  view_->large_icons = false;
  // Update handlers run when a menu is about to show, and the nested Virtual Disk submenu needs
  // its own signal. kNoHandler comes out greyed because nothing handles it. Toolbar buttons get
  // the same pass from UpdateControlBars, and after a click only from the next OnIdle(0).
  QMenu* view_menu = Popup(1);
  emit view_menu->aboutToShow();
  QMenu* icons_menu = view_menu->actions().at(1)->menu();
  emit icons_menu->aboutToShow();
  CMenu* menu = frame_->GetMenu();
  EXPECT_EQ(menu->GetMenuState(example::kRefresh, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(menu->GetMenuState(example::kNoHandler, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(menu->GetMenuState(example::kSmallIcons, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(menu->GetMenuState(example::kLargeIcons, MF_BYCOMMAND), 0u);

  frame_->UpdateControlBars();
  CToolBar& bar = frame_->toolbar;
  EXPECT_EQ(bar.GetButtonStyle(bar.CommandToIndex(example::kRefresh)), TBBS_DISABLED);
  EXPECT_EQ(bar.GetButtonStyle(bar.CommandToIndex(example::kSmallIcons)), TBBS_CHECKED);
  EXPECT_EQ(bar.GetButtonStyle(bar.CommandToIndex(example::kLargeIcons)), TBBS_BUTTON);
  EXPECT_EQ(bar.GetButtonStyle(2), TBBS_SEPARATOR);

  // A toolbar click is the command.
  bar.GetWidget()->actions().at(bar.CommandToIndex(example::kLargeIcons))->trigger();
  EXPECT_TRUE(view_->large_icons);
  app_.OnIdle(0);
  EXPECT_EQ(bar.GetButtonStyle(bar.CommandToIndex(example::kLargeIcons)), TBBS_CHECKED);
  view_->refresh_enabled = true;
  app_.OnIdle(0);
  EXPECT_EQ(bar.GetButtonStyle(bar.CommandToIndex(example::kRefresh)), TBBS_BUTTON);
}

TEST_F(FrameTest, MenuItemsByCommandAndPosition) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(example::kPopupMenu));
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  // The popup has six items, with separators at positions 2 and 4. Enable and Check return the
  // item's previous state, and an unknown id returns 0xFFFFFFFF. After position 0 ("Make Spare")
  // and 32785 ("Locate") are deleted, four remain, and "Remove Spare" moves to position 0.
  EXPECT_EQ(popup->GetMenuItemCount(), 6u);
  EXPECT_EQ(popup->GetMenuItemID(2), 0u);
  EXPECT_EQ(popup->GetMenuItemID(5), example::kProperties);
  EXPECT_EQ(popup->EnableMenuItem(32785, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(popup->EnableMenuItem(32785, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(popup->CheckMenuItem(32834, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(popup->GetMenuState(32834, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(popup->EnableMenuItem(4242, MF_BYCOMMAND), 0xFFFFFFFFu);
  EXPECT_TRUE(popup->DeleteMenu(0, MF_BYPOSITION));
  EXPECT_TRUE(popup->DeleteMenu(32785, MF_BYCOMMAND));
  EXPECT_EQ(popup->GetMenuItemCount(), 4u);
  CString text;
  popup->GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, "&Remove Spare");
}

TEST_F(FrameTest, PopupMenuCommandIsPostedToItsOwner) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(example::kPopupMenu));
  int shown = 0;
  // The hook stands in for the interactive menu and returns kProperties as the pick. With
  // TPM_RIGHTBUTTON that command is posted to the owning view, so the trace stays empty until the
  // queue is pumped. With TPM_RETURNCMD the id is returned from the call instead.
  vrel::ui::SetPopupMenuHook([&shown](CMenu& popup, POINT at) {
    ++shown;
    EXPECT_EQ(popup.GetMenuItemCount(), 6u);
    EXPECT_EQ(CPoint(at), CPoint(10, 12));
    return example::kProperties;
  });
  EXPECT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 10, 12, view_));
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(Trace().empty());
  vrel::ui::PumpMessages();
  EXPECT_EQ(Trace(), std::vector<std::string>{"properties"});
  EXPECT_EQ(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 10, 12, view_), static_cast<BOOL>(example::kProperties));
  vrel::ui::SetPopupMenuHook(nullptr);
}

TEST_F(FrameTest, TimerFiresByHand) {
  // FireTimer delivers a set timer at once and returns false for an id that is not set. After
  // KillTimer the interval reads -1, and a second KillTimer fails.
  EXPECT_EQ(vrel::ui::TimerInterval(*view_, 1), 300000);
  EXPECT_TRUE(vrel::ui::FireTimer(*view_, 1));
  EXPECT_TRUE(vrel::ui::FireTimer(*view_, 1));
  EXPECT_EQ(view_->timers, (std::vector<UINT_PTR>{1, 1}));
  EXPECT_FALSE(vrel::ui::FireTimer(*view_, 2));
  EXPECT_TRUE(view_->KillTimer(1));
  EXPECT_FALSE(vrel::ui::FireTimer(*view_, 1));
  EXPECT_EQ(vrel::ui::TimerInterval(*view_, 1), -1);
  EXPECT_FALSE(view_->KillTimer(1));
}

TEST_F(FrameTest, PostedUserMessageRunsFromTheLoop) {
  // A posted message waits in the queue until PumpMessages, and runs once, so a second pump finds
  // nothing.
  EXPECT_TRUE(frame_->PostMessage(kSetupMessage));
  EXPECT_EQ(frame_->setups, 0);
  vrel::ui::PumpMessages();
  EXPECT_EQ(frame_->setups, 1);
  vrel::ui::PumpMessages();
  EXPECT_EQ(frame_->setups, 1);
  // A message posted to a window that goes before the loop runs is dropped.
  HWND handle = frame_->m_hWnd;
  // The frame is destroyed with a message still queued for its handle. Destroying the main frame
  // clears m_pMainWnd, so TearDown does not destroy it again, and frame_ must not be used after
  // this.
  EXPECT_TRUE(::PostMessage(handle, kSetupMessage, 0, 0));
  frame_->DestroyWindow();
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
  vrel::ui::PumpMessages();
  EXPECT_FALSE(IsWindow(handle));
}

TEST_F(FrameTest, OwnerDrawnPanesAreDrawnByTheBar) {
  class CountingBar : public CStatusBar {
   public:
    int drawn = 0;
    RECT inside{};
    // Records each owner-draw call and the pane rectangle it is given, then fills that rectangle.
    void DrawItem(LPDRAWITEMSTRUCT item) override {
      ++drawn;
      inside = item->rcItem;
      CDC::FromHandle(item->hDC)->FillSolidRect(&item->rcItem, RGB(255, 255, 255));
    }
  };
  CountingBar bar;
  ASSERT_TRUE(bar.Create(frame_));
  static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
  ASSERT_TRUE(bar.SetIndicators(indicators, 2));
  // Pane 1 becomes owner-drawn with width 17. grab() paints synchronously, so DrawItem has run by
  // the next check, and GetPaneInfo still returns 17 as the width.
  bar.SetPaneInfo(1, ID_INDICATOR_CAPS, SBPS_OWNERDRAW, 17);
  frame_->ShowWindow(SW_SHOW);
  frame_->GetWidget()->grab();
  EXPECT_GE(bar.drawn, 1);
  // The pane's inside has room for a picture as wide as the given width and 3 pixels more
  // (it is drawn one pixel in).
  EXPECT_GE(bar.inside.right - bar.inside.left, 17 + 3);
  UINT id = 0, style = 0;
  int width = 0;
  bar.GetPaneInfo(1, id, style, width);
  EXPECT_EQ(width, 17);
}

TEST_F(FrameTest, TheStatusBarShowsTheIdleMessageOrThePromptOfWhatIsPointedAt) {
  frame_->ShowWindow(SW_SHOW);
  vrel::ui::PumpMessages();
  // After the first pump the message pane shows the idle text "Ready".
  EXPECT_EQ(frame_->status.GetPaneText(0), "Ready");
  auto* toolbar = qobject_cast<QToolBar*>(frame_->toolbar.GetWidget());
  ASSERT_NE(toolbar, nullptr);
  // Sends synthetic enter and leave events straight to the widget, so no real pointer is needed.
  auto point_at = [](QWidget* widget, bool enter) {
    QEnterEvent enter_event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QEvent leave_event(QEvent::Leave);
    QApplication::sendEvent(widget, enter ? static_cast<QEvent*>(&enter_event) : &leave_event);
  };
  QWidget* refresh = toolbar->widgetForAction(toolbar->actions().at(frame_->toolbar.CommandToIndex(example::kRefresh)));
  QWidget* large_icons = toolbar->widgetForAction(toolbar->actions().at(frame_->toolbar.CommandToIndex(example::kLargeIcons)));
  point_at(refresh, true);
  // Only the prompt, the part of the kRefresh string before the newline, is shown. Leaving the
  // button restores "Ready".
  EXPECT_EQ(frame_->status.GetPaneText(0), "Reads the subsystem again");
  point_at(refresh, false);
  EXPECT_EQ(frame_->status.GetPaneText(0), "Ready");
  // A command without a string has no prompt.
  point_at(large_icons, true);
  EXPECT_EQ(frame_->status.GetPaneText(0), "Ready");
  point_at(large_icons, false);

  auto* bar = qobject_cast<QMenuBar*>(frame_->GetMenu()->GetMenuWidget());
  QMenu* view = Popup(1);
  bar->setActiveAction(view->menuAction());
  vrel::ui::PumpMessages();
  ASSERT_TRUE(view->isVisible());
  // The menu tells which item is pointed at (by the mouse or the arrow keys).
  emit view->hovered(view->actions().at(1));
  EXPECT_EQ(frame_->status.GetPaneText(0), "Ready");
  emit view->hovered(view->actions().at(0));
  EXPECT_EQ(frame_->status.GetPaneText(0), "Reads the subsystem again");
  view->hide();
  vrel::ui::PumpMessages();
  EXPECT_EQ(frame_->status.GetPaneText(0), "Ready");
}

TEST_F(FrameTest, TheWindowOfAClassComesForwardWithItsLastActivePopupWhenCalled) {
  const vrel::test::OwnRuntimeFolder runtime;
  frame_->ShowWindow(SW_SHOW);
  // The class name matches regardless of case, and a title that is given must also match.
  EXPECT_EQ(::FindWindow("exampleframeclass", nullptr), frame_->m_hWnd);
  EXPECT_EQ(::FindWindow("ExampleFrameClass", "Other title"), nullptr);
  EXPECT_EQ(::FindWindow("OtherClass", nullptr), nullptr);
  EXPECT_EQ(frame_->GetLastActivePopup(), frame_);

  // Once the dialog is shown and activated, it becomes the frame's last active popup.
  QDialog popup(frame_->GetWidget());
  popup.show();
  popup.activateWindow();
  vrel::ui::PumpMessages();
  EXPECT_EQ(frame_->GetLastActivePopup()->GetWidget(), &popup);

  int calls = 0;
  // The server listens under the class name. Calling a name with no server returns false, and the
  // callback runs only once the queue is pumped.
  vrel::ui::ClassWindowServer server("ExampleFrameClass", [&] { ++calls; });
  ASSERT_TRUE(server.Valid());
  EXPECT_TRUE(vrel::ui::CallClassWindowServer("ExampleFrameClass"));
  EXPECT_FALSE(vrel::ui::CallClassWindowServer("OtherClass"));
  vrel::ui::PumpMessages();
  EXPECT_EQ(calls, 1);

  // A closed popup, or the window itself active after it, leaves the window itself.
  popup.hide();
  EXPECT_EQ(frame_->GetLastActivePopup(), frame_);
  popup.show();
  popup.activateWindow();
  vrel::ui::PumpMessages();
  frame_->SetForegroundWindow();
  vrel::ui::PumpMessages();
  EXPECT_EQ(frame_->GetLastActivePopup(), frame_);
}

}  // namespace
