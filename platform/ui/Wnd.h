// The window object: a thin wrapper over one Qt widget, reached by its HWND.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ui/Geometry.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ResourceSet.h"
#include "platform/ui/WindowClass.h"
#include "platform/afx/CString.h"

class CFrameWnd;
class CDataExchange;

using LPTSTR = char*;

namespace vrel::ui {
// Copies as much of the text as fits, with its terminating zero, into a buffer of size
// characters; the characters copied (0 for no buffer).
int CopyToBuffer(const CString& text, LPTSTR buffer, int size);
}  // namespace vrel::ui

class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  // Destroys the window when this object created it; otherwise only lets go of it.
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // The window, or null before creation and after destruction.
  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }  // NOLINT: framework conversion
  QWidget* GetWidget() const { return widget_; }

  // The object attached to a window: the one that created or subclassed it, else a
  // wrapper of the control's class kept until the window goes. Null for no window.
  static CWnd* FromHandle(HWND window);
  static CWnd* FromWidget(QWidget* widget);
  // The window of a widget, given one when it has none yet.
  static HWND HandleOf(QWidget* widget);

  BOOL Attach(HWND window);
  HWND Detach();
  // Attaches this object to the dialog item id of parent.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);

  // Messages. SendMessage runs the window procedure now; PostMessage queues the message
  // for the event loop (dropped when the window is gone by then).
  LRESULT SendMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
  BOOL PostMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);

  // Children and parent.
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;
  CFrameWnd* GetParentFrame() const;
  CWnd* GetTopLevelParent() const;
  void SetDlgItemText(int id, LPCTSTR text);
  int GetDlgItemText(int id, CString& text) const;
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL is_signed = TRUE) const;
  void SetDlgItemInt(int id, UINT value, BOOL is_signed = TRUE);
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int first_id, int last_id, int check_id);
  int GetCheckedRadioButton(int first_id, int last_id) const;

  // Text, state and place.
  void SetWindowText(LPCTSTR text);
  void GetWindowText(CString& text) const;
  int GetWindowText(LPTSTR buffer, int max_count) const;
  int GetWindowTextLength() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  // Whether the window is minimised.
  BOOL IsIconic() const;
  // Of a top-level window: the window it owns that was active last while that is still
  // shown (a dialog or box open over it), else the window itself.
  CWnd* GetLastActivePopup() const;
  // Raises the window and makes it the active one.
  BOOL SetForegroundWindow();
  CWnd* SetFocus();
  static CWnd* GetFocus();
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  void GetClientRect(LPRECT rect) const;
  void GetWindowRect(LPRECT rect) const;
  void ClientToScreen(POINT* point) const;
  void ScreenToClient(POINT* point) const;
  void Invalidate(BOOL erase = TRUE);
  void UpdateWindow();
  DWORD GetStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  virtual BOOL DestroyWindow();

  // Dialog data exchange: controls to members (save FALSE) or members to controls (TRUE,
  // with validation); FALSE when a check failed.
  BOOL UpdateData(BOOL save_and_validate = TRUE);
  virtual void DoDataExchange(CDataExchange*) {}

  // A box owned by this window through the UI service; a null caption is the program's name.
  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

  // Timers: WM_TIMER with the id every elapse milliseconds until killed.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* unused = nullptr);
  BOOL KillTimer(UINT_PTR id);

  // The window procedure: the message map first, then the window's own behaviour.
  virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  virtual BOOL OnCommand(WPARAM wparam, LPARAM lparam);
  virtual BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result);
  // WM_HELP that the message map does not take: TRUE when the help was shown. The
  // window's own answer to F1 and its Help button (vrel::ui::RequestHelp).
  virtual BOOL OnHelpInfo(HELPINFO*) { return FALSE; }

 protected:
  // Makes widget this object's window; with owns, the object destroys it.
  void AttachWidget(QWidget* widget, bool owns);
  // Creates the control's widget of the kind on the parent; FALSE when this object has a
  // window already or the parent has none.
  BOOL CreateControlWindow(vrel::ui::ControlKind kind, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent,
                           UINT id);
  // Called when the window has gone.
  virtual void PostNcDestroy() {}
  // Whether the command of a menu or accelerator is enabled by its update handler.
  BOOL IsCommandEnabled(UINT id);

 private:
  friend struct WndAccess;
  void ForgetWindow();

  QPointer<QWidget> widget_;
  bool owns_widget_ = false;
  bool destroying_ = false;
};

namespace vrel::ui {
// The window shows its text in the desktop's fixed-pitch font, for texts aligned with blanks.
void UseFixedPitchFont(CWnd& window);
}  // namespace vrel::ui
