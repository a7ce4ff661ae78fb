/*
 * Builds the framework's frame window on a QMainWindow. LoadFrame creates a FrameWidget, attaches
 * it, and installs the resource's menu bar and accelerators; both send WM_COMMAND to the frame's
 * handle. It then calls OnCreate with the create context published through a thread-local, so
 * OnCreateClient can build the view. Commands try the active view, then CWnd's own handling, then
 * the application. Closing goes through WM_CLOSE to OnClose and DestroyWindow; destroying the main
 * window ends the held console calls and quits the Qt loop.
 */
#include "platform/ui/Frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QWindow>

#include <optional>

#include "platform/ui/Application.h"
#include "platform/ui/ClassWindow.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Document.h"
#include "platform/ui/NestedLoop.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowWidget.h"
#include "platform/ui/ResourceSet.h"

namespace vrel::ui {

namespace {

// The prompt of what is pointed at in the status bar's first pane of the frame window, or
// the idle message when the prompt is empty.
void ShowPrompt(QWidget* frame, const QString& prompt) {
  // Nothing is shown when there is no frame, no direct status bar child, or that bar is not a
  // CStatusBar.
  auto* bar = frame ? frame->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (auto* status = dynamic_cast<CStatusBar*>(CWnd::FromWidget(bar))) {
    status->SetPaneText(0, prompt.isEmpty() ? IdleMessageText() : FromQt(prompt));
  }
}

// While a menu of the frame's bar is open it counts as a loop of its own, as the bar's menu
// tracking is one: console calls and the timed refresh wait until it has closed.
class OpenMenuLoop : public QObject {
 public:
  // Parented to the popup, so it is deleted along with the menu.
  explicit OpenMenuLoop(QMenu& popup) : QObject(&popup) { popup.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // A Show opens a NestedLoop unless one is already held, and a Hide releases it. Returning
    // false lets the menu handle every event as usual.
    if (event->type() == QEvent::Show && !loop_) loop_.emplace();
    if (event->type() == QEvent::Hide) loop_.reset();
    return false;
  }

 private:
  std::optional<NestedLoop> loop_;
};

// The frame window: its close box asks the frame (WM_CLOSE) instead of closing at once. It
// keeps which of the windows it owns (dialogs, boxes) was active last.
class FrameWidget : public QMainWindow, public PopupOwner {
 public:
  FrameWidget() {
    // The signal is application-wide, so every focus change reaches NoteActiveWindow.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) { NoteActiveWindow(window); });
  }
  QWidget* LastActivePopup() const override {
    // The QPointer goes null when the popup is deleted; a popup that is hidden is reported as null
    // too.
    return last_popup_ && last_popup_->isVisible() ? last_popup_.data() : nullptr;
  }

 protected:
  // The prompt of the toolbar button pointed at (its menus show theirs themselves).
  bool event(QEvent* event) override {
    // Status tips are consumed here so QMainWindow does not show them itself; every other event
    // passes through unchanged.
    if (event->type() != QEvent::StatusTip) return QMainWindow::event(event);
    ShowPrompt(this, static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Ignoring the event keeps the window open. The posted WM_CLOSE later reaches OnCloseMessage,
    // which calls OnClose; a widget with no CWnd simply stays open.
    event->ignore();
    if (CWnd* wnd = CWnd::FromWidget(this)) wnd->PostMessage(WM_CLOSE);
  }
  void resizeEvent(QResizeEvent* event) override {
    QMainWindow::resizeEvent(event);
    if (CWnd* wnd = CWnd::FromWidget(this)) {
      // PointParam packs width and height into the WM_SIZE lparam.
      wnd->SendMessage(WM_SIZE, 0, static_cast<LPARAM>(PointParam(width(), height())));
    }
  }

 private:
  // Walks the whole parent chain, so a window owned through another owned window also counts.
  bool Owns(const QWidget* window) const {
    for (const QWidget* owner = window->parentWidget(); owner; owner = owner->parentWidget()) {
      if (owner == this) return true;
    }
    return false;
  }
  // Focus on the frame clears the record, and focus on an owned top-level window records it. Focus
  // on any other window leaves it unchanged.
  void NoteActiveWindow(QWindow* active) {
    if (!active) return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->windowHandle() != active) continue;
      if (window == this) {
        last_popup_.clear();
      } else if (Owns(window)) {
        last_popup_ = window;
      }
      return;
    }
  }

  QPointer<QWidget> last_popup_;
};

// A frame being created: OnCreate of the base class creates the view from it.
thread_local CCreateContext* g_create_context = nullptr;

}  // namespace

}  // namespace vrel::ui

CFrameWnd::~CFrameWnd() {
  CWinApp* app = AfxGetApp();
  // Clears the application's pointer so it does not outlive the frame.
  if (app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

const vrel::ui::MessageMap& CFrameWnd::GetMessageMap() const {
  using namespace vrel::ui;
  // Built once on first use, and chained to CWnd's map for every other message.
  static const MessageMap map(&CWnd::GetMessageMap(), {
                                                          on::Message(WM_CLOSE, &CFrameWnd::OnCloseMessage),
                                                          on::CommandRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR,
                                                                           &CFrameWnd::OnBarCheck),
                                                      });
  return map;
}

BOOL CFrameWnd::LoadFrame(UINT resource_id, DWORD style, CWnd* parent, CCreateContext* context) {
  if (m_hWnd) return FALSE;
  CString title;
  std::string whole;
  // The title is the resource string up to its first "\n", so "App\nmore" gives "App". A missing
  // string leaves the title empty.
  if (vrel::res::LoadString(resource_id, whole)) title = CString(whole).SpanExcluding("\n");
  m_strTitle = title;
  CREATESTRUCT create{nullptr, nullptr, style, 0, 0, 0, 0, 0};
  if (!PreCreateWindow(create)) return FALSE;
  auto* widget = new vrel::ui::FrameWidget;
  // Qt::Window keeps the frame top-level while it is owned by the parent's widget.
  if (parent && parent->GetWidget()) widget->setParent(parent->GetWidget(), Qt::Window);
  vrel::ui::SetWindowClassName(widget, create.lpszClass);
  AttachWidget(widget, true);
  // With FWS_ADDTOTITLE, the title "App" shows as "Untitled - App".
  widget->setWindowTitle(vrel::ui::ToQt((create.style & FWS_ADDTOTITLE) ? "Untitled - " + m_strTitle : m_strTitle));
  InstallMenu(resource_id);
  InstallAccelerators(resource_id);
  // The outer context is saved and restored, so a LoadFrame nested inside OnCreate gets its own
  // context and the outer one comes back afterwards.
  CCreateContext* outer = vrel::ui::g_create_context;
  vrel::ui::g_create_context = context;
  int created = OnCreate(&create);
  vrel::ui::g_create_context = outer;
  // OnCreate may destroy the window itself, which leaves m_hWnd null; either way the frame is torn
  // down.
  if (created == -1 || !m_hWnd) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT create) {
  // The context is published only during LoadFrame; at any other time it is null and no view is
  // made.
  return OnCreateClient(create, vrel::ui::g_create_context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
  if (!context || !context->m_pNewViewClass) return TRUE;
  CView* view = context->m_pNewViewClass();
  // A view that fails to create is deleted, and the failure propagates up to fail LoadFrame.
  if (!view->Create(this, AFX_IDW_PANE_FIRST, context)) {
    delete view;
    return FALSE;
  }
  if (auto* window = qobject_cast<QMainWindow*>(GetWidget())) window->setCentralWidget(view->GetWidget());
  // The first view created becomes the active one.
  if (!active_view_) active_view_ = view;
  return TRUE;
}

void CFrameWnd::InstallMenu(UINT resource_id) {
  auto menu = std::make_unique<CMenu>();
  auto* window = qobject_cast<QMainWindow*>(GetWidget());
  // With no menu resource the frame has no bar, and the local CMenu is freed on return.
  if (!window || !menu->LoadMenu(resource_id)) return;
  auto* bar = qobject_cast<QMenuBar*>(menu->GetMenuWidget());
  menu->AttachTo(window);
  window->setMenuBar(bar);
  // The lambdas capture the handle, not this, and look the frame up again each time they run.
  HWND handle = m_hWnd;
  QObject::connect(bar, &QMenuBar::triggered, [handle](QAction* action) {
    ::SendMessage(handle, WM_COMMAND, action->data().toUInt(), 0);
  });
  for (QMenu* popup : bar->findChildren<QMenu*>()) {
    // Menu items are updated from the frame just before each popup shows.
    QObject::connect(popup, &QMenu::aboutToShow, [handle, popup] {
      if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(handle))) vrel::ui::UpdateMenuItems(popup, frame);
    });
    QObject::connect(popup, &QMenu::hovered, window,
                     [window](QAction* action) { vrel::ui::ShowPrompt(window, action->statusTip()); });
    QObject::connect(popup, &QMenu::aboutToHide, window, [window] { vrel::ui::ShowPrompt(window, QString()); });
    new vrel::ui::OpenMenuLoop(*popup);
  }
  menu_ = std::move(menu);
}

void CFrameWnd::InstallAccelerators(UINT resource_id) {
  const vrel::res::AcceleratorTable* table = vrel::res::Resources().FindAccelerators(static_cast<int>(resource_id));
  if (!table) return;
  HWND handle = m_hWnd;
  for (const vrel::res::Accelerator& key : table->keys) {
    auto* action = new QAction(GetWidget());
    action->setShortcut(QKeySequence(vrel::ui::ToQt(key.key)));
    action->setShortcutContext(Qt::WindowShortcut);
    UINT id = key.id;
    // A high word of 1 marks the command as coming from an accelerator, as in the framework's
    // WM_COMMAND.
    QObject::connect(action, &QAction::triggered, [handle, id] { ::SendMessage(handle, WM_COMMAND, MAKEWPARAM(id, 1), 0); });
    GetWidget()->addAction(action);
  }
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL make_visible) {
  if (active_view_) {
    CView* view = active_view_;
    // The view is activated before its initial update runs.
    view->OnActivateView(TRUE, view, nullptr);
    view->OnInitialUpdate();
  }
  if (make_visible) ShowWindow(SW_SHOW);
}

void CFrameWnd::SetActiveView(CView* view) {
  CView* previous = active_view_;
  if (previous == view) return;
  active_view_ = view;
  // The old view is told first, then the new one; setting the same view does nothing.
  if (previous) previous->OnActivateView(FALSE, view, previous);
  if (view) view->OnActivateView(TRUE, view, previous);
}

CDocument* CFrameWnd::GetActiveDocument() const { return active_view_ ? active_view_->GetDocument() : nullptr; }

void CFrameWnd::UpdateControlBars() {
  if (!GetWidget()) return;
  // Only direct children are searched; a bar placed deeper is neither updated nor found by
  // GetControlBar.
  for (QWidget* child : GetWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (auto* bar = dynamic_cast<CControlBar*>(CWnd::FromWidget(child))) bar->UpdateCommandUi(this);
  }
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
  if (!GetWidget()) return nullptr;
  for (QWidget* child : GetWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    auto* bar = dynamic_cast<CControlBar*>(CWnd::FromWidget(child));
    if (bar && bar->GetDlgCtrlID() == static_cast<int>(id)) return bar;
  }
  return nullptr;
}

void CFrameWnd::OnBarCheck(UINT id) {
  // Toggles the bar according to its WS_VISIBLE bit.
  if (CControlBar* bar = GetControlBar(id)) bar->ShowWindow((bar->GetStyle() & WS_VISIBLE) ? SW_HIDE : SW_SHOW);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  if (active_view_ && active_view_->OnCmdMsg(id, code, extra, info)) return TRUE;
  if (CWnd::OnCmdMsg(id, code, extra, info)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(id, code, extra, info);
}

LRESULT CFrameWnd::OnCloseMessage(WPARAM, LPARAM) {
  OnClose();
  return 0;
}

void CFrameWnd::OnClose() { DestroyWindow(); }

BOOL CFrameWnd::DestroyWindow() {
  CWinApp* app = AfxGetApp();
  // Checked before m_pMainWnd is cleared, because the quit at the end depends on it.
  bool main = app && app->m_pMainWnd == this;
  if (main) {
    app->m_pMainWnd = nullptr;
    // The program ends with its main window: the console calls still held are left to the bus.
    if (auto* application = vrel::ui::Application::Instance()) application->LinkWaits().EndCalls();
  }
  // Cleared first so command routing no longer reaches a view that is going away with the window.
  active_view_ = nullptr;
  BOOL destroyed = CWnd::DestroyWindow();
  // Only the main window stops the Qt loop, and only once it has been destroyed.
  if (main && QCoreApplication::instance()) QCoreApplication::instance()->quit();
  return destroyed;
}
