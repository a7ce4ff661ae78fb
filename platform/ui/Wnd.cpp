/*
 * Implements the window object over Qt widgets. A global table maps made-up HWND values to
 * widgets. HandleOf gives a widget its handle on first need, stores it in the table and as a
 * widget property, and hooks the widget's destroyed signal to clear the entry and tell the
 * attached object its window has gone. FromHandle returns the attached CWnd, or else a wrapper of
 * the control's kind that the table builds and owns. Messages run at once through WindowProc:
 * WM_COMMAND and WM_NOTIFY go to command routing, others to the message map, and the rest to
 * DefWindowProc and the widget's WindowClass.
 */
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTimer>
#include <QWidget>

#include <cctype>
#include <climits>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/ui/CmdUI.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/Frame.h"
#include "platform/ui/HandledEvents.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/Waits.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowWidget.h"
#include "platform/win/UiService.h"

using vrel::ui::ClassOf;
using vrel::ui::ControlId;

// Grants the handle table access to the objects it attaches.
struct WndAccess {
  // Only writes the two fields; it neither registers the object in the handle table nor changes
  // ownership.
  static void Bind(CWnd& wnd, QWidget* widget, HWND handle) {
    wnd.widget_ = widget;
    wnd.m_hWnd = handle;
  }
  // The object is cleared before PostNcDestroy, so the hook sees an object that no longer has a
  // window.
  static void WindowGone(CWnd& wnd) {
    wnd.ForgetWindow();
    wnd.PostNcDestroy();
  }
  static void Forget(CWnd& wnd) { wnd.ForgetWindow(); }
};

namespace {

constexpr const char* kHandleProperty = "vrel_hwnd";

// widget is a QPointer, so it reads null once Qt has deleted the widget, even before the entry is
// removed; attached is the object that created or attached the window; fallback is a wrapper the
// table made and deletes with the entry.
struct HandleEntry {
  QPointer<QWidget> widget;
  CWnd* attached = nullptr;
  std::unique_ptr<CWnd> fallback;
};

std::unordered_map<HWND, HandleEntry>& Handles() {
  // Built on first use.
  static std::unordered_map<HWND, HandleEntry> handles;
  return handles;
}

HandleEntry* EntryOf(HWND handle) {
  auto it = Handles().find(handle);
  return it == Handles().end() ? nullptr : &it->second;
}

// A window has been destroyed: its attached object forgets it, and the handle dies.
void WindowGone(HWND handle) {
  auto it = Handles().find(handle);
  if (it == Handles().end()) return;
  CWnd* attached = it->second.attached;
  // The fallback is moved out before the erase, so it outlives the entry; it is forgotten here and
  // deleted when this function returns.
  std::unique_ptr<CWnd> fallback = std::move(it->second.fallback);
  Handles().erase(it);
  if (fallback) WndAccess::Forget(*fallback);
  // The attached object is told last, after the entry is erased, so a FromHandle on this handle
  // inside PostNcDestroy returns null.
  if (attached) WndAccess::WindowGone(*attached);
}

// The window of a widget and those of the widgets it holds go, in the order Qt destroys them.
void ForgetWindows(QWidget& widget) {
  // Held as QPointers, so a widget deleted while earlier entries are handled reads null and is
  // skipped.
  QList<QPointer<QWidget>> windows{&widget};
  // findChildren searches recursively by default, so grandchildren are included.
  for (QWidget* child : widget.findChildren<QWidget*>()) windows.append(child);
  for (const QPointer<QWidget>& window : windows) {
    const QVariant stored = window ? window->property(kHandleProperty) : QVariant();
    // Only widgets that were given a handle carry the property; others have no table entry to
    // clear.
    if (stored.isValid()) WindowGone(reinterpret_cast<HWND>(stored.value<quintptr>()));
  }
}

// Deletes a window's widget. While an event of it is still being handled (the menu that sent
// the command that closes it), its windows go now and it hides; the widget is deleted once
// that event has returned.
void DestroyWidget(QWidget* widget) {
  if (!widget) return;
  // Hiding through HideToOwner hands the activation back to the owner first.
  if (widget->isWindow() && widget->isVisible()) vrel::ui::HideToOwner(*widget);
  // The handles are cleared now, so no object reaches the widget after this call, although the
  // widget itself lingers until its event returns.
  if (vrel::ui::IsHandlingEventOf(*widget)) {
    widget->hide();
    ForgetWindows(*widget);
  }
  vrel::ui::DeleteWidget(widget);
}

QTimer* FindTimer(QWidget* widget, UINT_PTR id) {
  if (!widget) return nullptr;
  // Timers are direct children named by their id, so each widget has at most one timer per id; id
  // 7 is the child vrel_timer_7.
  return widget->findChild<QTimer*>(QStringLiteral("vrel_timer_%1").arg(id), Qt::FindDirectChildrenOnly);
}

// An update-UI request that only records whether the command is enabled.
class TestCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    CCmdUI::Enable(on);
    enabled = on;
  }
  // Starts TRUE, so a command that no update handler touches counts as enabled.
  BOOL enabled = TRUE;
};

}  // namespace

HWND CWnd::HandleOf(QWidget* widget) {
  if (!widget) return nullptr;
  QVariant stored = widget->property(kHandleProperty);
  // The handle is stored on the widget, so every later call returns the same value.
  if (stored.isValid()) return reinterpret_cast<HWND>(stored.value<quintptr>());
  // Handles count up by 4 from 0x10000, so the first one made is 0x10004.
  static std::uintptr_t next_handle = 0x10000;
  next_handle += 4;
  HWND handle = reinterpret_cast<HWND>(next_handle);
  Handles()[handle].widget = widget;
  widget->setProperty(kHandleProperty, QVariant::fromValue<quintptr>(next_handle));
  // The lambda holds only the handle, not the widget, and clears the entry when Qt destroys the
  // widget.
  QObject::connect(widget, &QObject::destroyed, [handle] { WindowGone(handle); });
  return handle;
}

CWnd* CWnd::FromHandle(HWND window) {
  HandleEntry* entry = EntryOf(window);
  if (!entry || !entry->widget) return nullptr;
  // An attached object comes before the fallback.
  if (entry->attached) return entry->attached;
  if (!entry->fallback) {
    // Made once per handle from the widget's kind and kept until the window goes, so repeated
    // calls return the same wrapper.
    entry->fallback.reset(vrel::ui::MakeWrapper(vrel::ui::KindOf(entry->widget)));
    WndAccess::Bind(*entry->fallback, entry->widget, window);
  }
  return entry->fallback.get();
}

CWnd* CWnd::FromWidget(QWidget* widget) { return widget ? FromHandle(HandleOf(widget)) : nullptr; }

CWnd::~CWnd() {
  // An object without a window has nothing to let go of.
  if (!m_hWnd) return;
  HandleEntry* entry = EntryOf(m_hWnd);
  // Clears attached only when it is this object; another attached object keeps its place.
  if (entry && entry->attached == this) entry->attached = nullptr;
  // Widget and ownership are read before ForgetWindow clears them; only a window this object owns
  // is destroyed.
  QWidget* widget = widget_;
  bool owns = owns_widget_;
  ForgetWindow();
  if (owns) DestroyWidget(widget);
}

void CWnd::ForgetWindow() {
  m_hWnd = nullptr;
  widget_ = nullptr;
  owns_widget_ = false;
  destroying_ = false;
}

void CWnd::AttachWidget(QWidget* widget, bool owns) {
  HWND handle = HandleOf(widget);
  // Replaces any object already attached to the handle; Attach checks for one, AttachWidget itself
  // does not.
  Handles()[handle].attached = this;
  WndAccess::Bind(*this, widget, handle);
  owns_widget_ = owns;
}

BOOL CWnd::Attach(HWND window) {
  HandleEntry* entry = EntryOf(window);
  // Refuses when this object already has a window, the handle is unknown, its widget is gone or
  // another object is attached; the table's fallback wrapper does not count as attached.
  if (m_hWnd || !entry || !entry->widget || entry->attached) return FALSE;
  // Attaching never takes ownership, so destroying this object leaves the window alone.
  AttachWidget(entry->widget, false);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND handle = m_hWnd;
  HandleEntry* entry = EntryOf(handle);
  // The handle stays in the table, so FromHandle afterwards gives the fallback wrapper.
  if (entry && entry->attached == this) entry->attached = nullptr;
  ForgetWindow();
  return handle;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  CWnd* item = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
  // GetDlgItem may give the fallback wrapper; Attach only needs its handle and then becomes the
  // attached object in its place.
  return item ? Attach(item->m_hWnd) : FALSE;
}

BOOL CWnd::DestroyWindow() {
  // With no widget, or with destruction already under way, nothing happens and FALSE is returned.
  if (!widget_ || destroying_) return FALSE;
  // The window hears WM_DESTROY once, while it still exists; a DestroyWindow from its
  // handler finds the destruction under way.
  destroying_ = true;
  SendMessage(WM_DESTROY);
  // The widget is read after the send; if the WM_DESTROY handler got the widget deleted, the
  // QPointer is null and DestroyWidget returns at once.
  DestroyWidget(widget_.data());
  return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // Runs this object's handlers at once, with no queue.
  return WindowProc(message, wparam, lparam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  HWND handle = m_hWnd;
  // Without an application there is no event loop to run the message later.
  if (!handle || !QCoreApplication::instance()) return FALSE;
  // The lambda keeps the handle, not this, and looks the object up when it runs; if the window has
  // gone by then the message is dropped, and if another object has been attached it gets the
  // message.
  vrel::ui::PostToProgram([handle, message, wparam, lparam] {
    if (CWnd* wnd = CWnd::FromHandle(handle)) wnd->SendMessage(message, wparam, lparam);
  });
  return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  // DefWindowProc runs only when OnWndMsg declines the message.
  if (!OnWndMsg(message, wparam, lparam, &result)) result = DefWindowProc(message, wparam, lparam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (message == WM_COMMAND) {
    // An unhandled command falls through to DefWindowProc.
    if (!OnCommand(wparam, lparam)) return FALSE;
    *result = 0;
    return TRUE;
  }
  // For WM_NOTIFY the handler sets the result through result; a handled WM_COMMAND always gives 0.
  if (message == WM_NOTIFY) return OnNotify(wparam, lparam, result);
  const vrel::ui::MessageEntry* entry = GetMessageMap().FindMessage(message);
  // WM_HELP goes to OnHelpInfo only when the message map has no entry for it, and it then counts
  // as handled even when OnHelpInfo returns FALSE.
  if (!entry && message == WM_HELP) {
    *result = OnHelpInfo(reinterpret_cast<HELPINFO*>(lparam));
    return TRUE;
  }
  if (!entry) return FALSE;
  *result = entry->handler(*this, vrel::ui::MessageCall{0, wparam, lparam, nullptr});
  return TRUE;
}

BOOL CWnd::IsCommandEnabled(UINT id) {
  TestCmdUI state;
  state.m_nID = id;
  // Runs the update-UI routing with the recording object; a command that nothing updates stays
  // enabled.
  OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
  return state.enabled;
}

BOOL CWnd::OnCommand(WPARAM wparam, LPARAM lparam) {
  UINT id = LOWORD(wparam);
  int code = HIWORD(wparam);
  if (lparam == 0) {
    // A menu item or accelerator: a command its update handler disables is ignored.
    if (!IsCommandEnabled(id)) return TRUE;
    // The high word of wparam is not passed on for these; routing uses CN_COMMAND instead.
    code = CN_COMMAND;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lparam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lparam);
  if (!header) return FALSE;
  AFX_NOTIFY notify{result, header};
  // CnNotify turns the notify code into a routing code, and idFrom picks the handler.
  return OnCmdMsg(static_cast<UINT>(header->idFrom), CnNotify(header->code), &notify, nullptr);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETTEXT:
      // lparam becomes a CString here; SetWindowText never passes null, it passes an empty string
      // instead.
      vrel::ui::SetWindowTextOf(widget_, reinterpret_cast<const char*>(lparam));
      return TRUE;
    case WM_GETTEXTLENGTH:
      // The length of the CString, without the terminating zero.
      return vrel::ui::WindowText(widget_).GetLength();
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lparam);
      // Without a buffer, or with size 0, nothing is copied.
      if (!buffer || wparam == 0) return 0;
      // Sizes above INT_MAX are capped, so the narrowing to int cannot turn negative.
      const int size = static_cast<int>(std::min<WPARAM>(wparam, INT_MAX));
      return vrel::ui::CopyToBuffer(vrel::ui::WindowText(widget_), buffer, size);
    }
    default:
      break;
  }
  LRESULT result = 0;
  // Other messages go to the widget's class behaviour; a message it does not know leaves the
  // result at 0.
  if (vrel::ui::WindowClass* cls = ClassOf(widget_)) cls->HandleMessage(message, wparam, lparam, result);
  return result;
}

CWnd* CWnd::GetDlgItem(int id) const {
  if (!widget_) return nullptr;
  // Only direct children are searched, and the first match wins when two share an id.
  for (QWidget* child : widget_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Children never given an identity read as id 0 and kind Window, so even GetDlgItem(0) skips
    // them.
    if (ControlId(child) == id && vrel::ui::KindOf(child) != vrel::ui::ControlKind::Window) {
      return FromWidget(child);
    }
  }
  return nullptr;
}

int CWnd::GetDlgCtrlID() const { return ControlId(widget_); }

CWnd* CWnd::GetParent() const { return widget_ ? FromWidget(widget_->parentWidget()) : nullptr; }

CFrameWnd* CWnd::GetParentFrame() const {
  // Each parent widget is reached through FromWidget, so a fallback wrapper stands in for a parent
  // that has no attached object.
  for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent()) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(wnd)) return frame;
  }
  return nullptr;
}

// The window() of a top-level widget is the widget itself, so a top-level window returns its own
// object.
CWnd* CWnd::GetTopLevelParent() const { return widget_ ? FromWidget(widget_->window()) : nullptr; }

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
  if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
  text.Empty();
  if (CWnd* item = GetDlgItem(id)) item->GetWindowText(text);
  return text.GetLength();
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL is_signed) const {
  if (translated) *translated = FALSE;
  CString text;
  GetDlgItemText(id, text);
  const char* p = text.GetString();
  while (*p == ' ') ++p;
  bool negative = is_signed && *p == '-';
  if (negative) ++p;
  // No digit at all gives 0 and leaves translated FALSE.
  if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  unsigned long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    value = value * 10 + static_cast<unsigned>(*p - '0');
    // Checked after each digit: signed allows up to INT_MAX, or INT_MAX+1 after a minus, and
    // unsigned up to UINT_MAX; "-2147483648" passes, but signed "2147483648" gives 0.
    if (value > (is_signed ? static_cast<unsigned long long>(INT_MAX) + (negative ? 1 : 0) : UINT_MAX)) return 0;
  }
  while (*p == ' ') ++p;
  // Any other character after the number rejects the whole text.
  if (*p) return 0;
  if (translated) *translated = TRUE;
  // A negative value comes back as the UINT with the same low bits; -5 gives 4294967291.
  return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL is_signed) {
  CString text;
  if (is_signed) {
    // Signed values are printed as the int with the same bits, so 4294967295 shows as -1.
    text.Format("%d", static_cast<int>(value));
  } else {
    text.Format("%u", value);
  }
  SetDlgItemText(id, text);
}

void CWnd::CheckDlgButton(int id, UINT check) {
  if (CWnd* item = GetDlgItem(id)) item->SendMessage(BM_SETCHECK, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
  CWnd* item = GetDlgItem(id);
  return item ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : 0;
}

void CWnd::CheckRadioButton(int first_id, int last_id, int check_id) {
  // Every id in the range is set, the unchecked ones too; an id with no item is skipped by
  // CheckDlgButton.
  for (int id = first_id; id <= last_id; ++id) CheckDlgButton(id, id == check_id ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int first_id, int last_id) const {
  // The lowest id with any nonzero check state wins; 0 when none is checked.
  for (int id = first_id; id <= last_id; ++id) {
    if (IsDlgButtonChecked(id)) return id;
  }
  return 0;
}

void CWnd::SetWindowText(LPCTSTR text) {
  // Sent through the window procedure, so a map handler for WM_SETTEXT can take it before
  // DefWindowProc does.
  SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

// Reads the widget directly rather than sending WM_GETTEXT, so a map handler for that message is
// not consulted.
void CWnd::GetWindowText(CString& text) const { text = vrel::ui::WindowText(widget_); }

int CWnd::GetWindowText(LPTSTR buffer, int max_count) const {
  return vrel::ui::CopyToBuffer(vrel::ui::WindowText(widget_), buffer, max_count);
}

BOOL CWnd::CreateControlWindow(vrel::ui::ControlKind kind, LPCTSTR text, DWORD style, const RECT& rect,
                               CWnd* parent, UINT id) {
  // Refused when this object already has a window or the parent has no widget.
  if (m_hWnd || !parent || !parent->GetWidget()) return FALSE;
  QWidget* widget = vrel::ui::CreateControl(kind, static_cast<int>(id), style, text ? text : "",
                                            QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                                            parent->GetWidget());
  // This object does not own the control's widget, so destroying the object leaves it.
  AttachWidget(widget, false);
  return TRUE;
}

namespace vrel::ui {

int CopyToBuffer(const CString& text, LPTSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // One place is kept for the zero; size 4 with the text "hello" copies "hel" and returns 3.
  const int count = std::min(size - 1, text.GetLength());
  std::memcpy(buffer, text.GetString(), static_cast<std::size_t>(count));
  buffer[count] = '\0';
  return count;
}

void UseFixedPitchFont(CWnd& window) {
  if (QWidget* widget = window.GetWidget()) widget->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

}  // namespace vrel::ui

int CWnd::GetWindowTextLength() const { return vrel::ui::WindowText(widget_).GetLength(); }

BOOL CWnd::EnableWindow(BOOL enable) {
  if (!widget_) return FALSE;
  // As in Win32, the result says whether the window was disabled before, not whether the call
  // succeeded.
  BOOL was_disabled = !IsWindowEnabled();
  widget_->setEnabled(enable != FALSE);
  return was_disabled;
}

// WA_ForceDisabled is the widget's own disabled flag, so a control counts as enabled here even
// while a disabled parent greys it out.
BOOL CWnd::IsWindowEnabled() const { return widget_ && !widget_->testAttribute(Qt::WA_ForceDisabled); }

BOOL CWnd::ShowWindow(int command) {
  if (!widget_) return FALSE;
  // isHidden is the widget's own flag, so a child not hidden itself counts as visible before even
  // when its window is hidden.
  BOOL was_visible = !widget_->isHidden();
  switch (command) {
    case SW_HIDE:
      widget_->hide();
      break;
    case SW_MAXIMIZE:
      widget_->showMaximized();
      break;
    case SW_MINIMIZE:
      widget_->showMinimized();
      break;
    case SW_RESTORE:
      widget_->showNormal();
      break;
    // Any other command only shows the widget in its current state.
    default:
      widget_->show();
      break;
  }
  return was_visible;
}

BOOL CWnd::IsWindowVisible() const { return widget_ && widget_->isVisible(); }

BOOL CWnd::IsIconic() const { return widget_ && widget_->isMinimized(); }

CWnd* CWnd::GetLastActivePopup() const {
  auto* owner = dynamic_cast<vrel::ui::PopupOwner*>(widget_.data());
  QWidget* popup = owner ? owner->LastActivePopup() : nullptr;
  // Without a PopupOwner or a shown popup the window's own object is returned, which needs the
  // const_cast.
  return popup ? FromWidget(popup) : const_cast<CWnd*>(this);
}

BOOL CWnd::SetForegroundWindow() {
  if (!widget_) return FALSE;
  widget_->raise();
  widget_->activateWindow();
  return TRUE;
}

CWnd* CWnd::SetFocus() {
  // Read before the focus moves, from the application's focus widget.
  CWnd* previous = GetFocus();
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
  return previous;
}

CWnd* CWnd::GetFocus() { return FromWidget(QApplication::focusWidget()); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL) {
  // The repaint flag is ignored; setGeometry takes parent coordinates for a child and screen
  // coordinates for a top-level window.
  if (widget_) widget_->setGeometry(x, y, width, height);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

void CWnd::GetClientRect(LPRECT rect) const {
  if (!rect) return;
  *rect = widget_ ? RECT{0, 0, widget_->width(), widget_->height()} : RECT{0, 0, 0, 0};
}

void CWnd::GetWindowRect(LPRECT rect) const {
  if (!rect) return;
  if (!widget_) {
    *rect = RECT{0, 0, 0, 0};
    return;
  }
  // The client area only; the window manager's frame is not included.
  QPoint origin = widget_->mapToGlobal(QPoint(0, 0));
  *rect = RECT{origin.x(), origin.y(), origin.x() + widget_->width(), origin.y() + widget_->height()};
}

void CWnd::ClientToScreen(POINT* point) const {
  if (!point || !widget_) return;
  QPoint p = widget_->mapToGlobal(QPoint(point->x, point->y));
  *point = POINT{p.x(), p.y()};
}

void CWnd::ScreenToClient(POINT* point) const {
  if (!point || !widget_) return;
  QPoint p = widget_->mapFromGlobal(QPoint(point->x, point->y));
  *point = POINT{p.x(), p.y()};
}

void CWnd::Invalidate(BOOL) {
  // update schedules a paint for later, while UpdateWindow's repaint paints at once.
  if (widget_) widget_->update();
}

void CWnd::UpdateWindow() {
  if (widget_) widget_->repaint();
}

DWORD CWnd::GetStyle() const {
  if (!widget_) return 0;
  // The visible and disabled bits come from the widget's live state rather than the stored bits.
  DWORD style = vrel::ui::StyleBits(widget_) & ~(WS_VISIBLE | WS_DISABLED);
  if (!widget_->isHidden()) style |= WS_VISIBLE;
  if (!IsWindowEnabled()) style |= WS_DISABLED;
  return style;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  if (!widget_) return FALSE;
  DWORD old_style = vrel::ui::StyleBits(widget_);
  DWORD new_style = (old_style & ~remove) | add;
  // An unchanged style returns FALSE and does not reach ApplyStyle.
  if (new_style == old_style) return FALSE;
  vrel::ui::SetStyleBits(widget_, new_style);
  return TRUE;
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
  vrel::UiService& ui = vrel::Ui();
  // The UI service shows the box with this window's handle as the owner.
  return ui.MessageBox(m_hWnd, text ? text : "", caption ? std::string(caption) : ui.AppName(), type);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*) {
  if (!widget_) return 0;
  // Calling SetTimer again with the same id restarts that timer with the new interval instead of
  // adding another.
  QTimer* timer = FindTimer(widget_, id);
  if (!timer) {
    timer = new QTimer(widget_);
    timer->setObjectName(QStringLiteral("vrel_timer_%1").arg(id));
    HWND handle = m_hWnd;
    // The lambda holds the handle, so after a new object is attached the ticks reach it; the timer
    // is a child of the widget and goes with it.
    QObject::connect(timer, &QTimer::timeout, [handle, id] {
      if (CWnd* wnd = CWnd::FromHandle(handle)) wnd->SendMessage(WM_TIMER, id);
    });
  }
  // Intervals over INT_MAX milliseconds are capped.
  timer->start(static_cast<int>(std::min<UINT>(elapse, INT_MAX)));
  return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
  QTimer* timer = FindTimer(widget_, id);
  if (!timer) return FALSE;
  // Deleting the QTimer stops it and takes it out of the widget's children, so FindTimer no longer
  // finds it.
  delete timer;
  return TRUE;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  CWnd* wnd = CWnd::FromHandle(window);
  // An unknown handle, or one whose widget is gone, gives 0.
  return wnd ? wnd->SendMessage(message, wparam, lparam) : 0;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  CWnd* wnd = CWnd::FromHandle(window);
  return wnd ? wnd->PostMessage(message, wparam, lparam) : FALSE;
}

// True for any handle whose widget is still alive, whether or not an object is attached.
BOOL IsWindow(HWND window) { return CWnd::FromHandle(window) != nullptr; }

namespace vrel::ui {

bool FireTimer(CWnd& window, UINT_PTR id) {
  QTimer* timer = FindTimer(window.GetWidget(), id);
  // Fires a running timer's WM_TIMER now and synchronously, without waiting for its interval; a
  // stopped or missing timer gives false.
  if (!timer || !timer->isActive()) return false;
  window.SendMessage(WM_TIMER, id);
  return true;
}

int TimerInterval(const CWnd& window, UINT_PTR id) {
  QTimer* timer = FindTimer(window.GetWidget(), id);
  // -1 for a missing or stopped timer.
  return timer && timer->isActive() ? timer->interval() : -1;
}

}  // namespace vrel::ui
