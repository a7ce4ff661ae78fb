// The frame's toolbar and status bar. Toolbar buttons are commands with update-UI;
// status bar panes show texts or are drawn by their owner (DrawItem).
#pragma once

#include <vector>

#include "platform/ui/Dc.h"
#include "platform/ui/Wnd.h"

class QAction;
class CFrameWnd;

// Toolbar button styles as GetButtonStyle reports them.
constexpr UINT TBBS_BUTTON = 0x0000;
constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr UINT TBBS_CHECKED = 0x00010000;
constexpr UINT TBBS_DISABLED = 0x00040000;

// Control bar styles (accepted; the bars dock at the top and bottom of their frame).
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;
constexpr DWORD CBRS_TOP = 0x2000;
constexpr DWORD CBRS_BOTTOM = 0x8000;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;

// The status bar's text while no menu item or toolbar button is pointed at.
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

// Status pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_STRETCH = 0x0800;

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  DWORD_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

class CControlBar : public CWnd {
 public:
  DWORD GetBarStyle() const { return bar_style_; }
  void SetBarStyle(DWORD style) { bar_style_ = style; }
  void EnableDocking(DWORD) {}
  // Asks target's route for the state of every item of the bar.
  virtual void UpdateCommandUi(CFrameWnd* target) = 0;

 private:
  DWORD bar_style_ = 0;
};

class CToolBar : public CControlBar {
 public:
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
  BOOL CreateEx(CWnd* parent, DWORD, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect = CRect(),
                UINT id = AFX_IDW_TOOLBAR) {
    return Create(parent, style, id);
  }
  // Buttons of the toolbar template id, pictures from the bitmap of the same id.
  BOOL LoadToolBar(UINT id);
  int GetCount() const;
  UINT GetItemID(int index) const;
  int CommandToIndex(UINT id) const;
  UINT GetButtonStyle(int index) const;
  void UpdateCommandUi(CFrameWnd* target) override;

 private:
  QAction* ActionAt(int index) const;
};

// The height a status bar keeps at least.
class CStatusBarCtrl {
 public:
  explicit CStatusBarCtrl(CWnd& bar) : bar_(bar) {}
  void SetMinHeight(int height);

 private:
  CWnd& bar_;
};

class CStatusBar : public CControlBar {
 public:
  CStatusBar() : ctrl_(*this) {}
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // One pane per id: pane 0 stretches and shows the idle message; the others show their
  // string of the string table.
  BOOL SetIndicators(const UINT* ids, int count);
  int GetCount() const;
  UINT GetItemID(int index) const;
  int CommandToIndex(UINT id) const;
  // width: of the pane's inside, which has 3 pixels on each side besides.
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
  CString GetPaneText(int index) const;
  void GetItemRect(int index, LPRECT rect) const;
  CStatusBarCtrl& GetStatusBarCtrl() { return ctrl_; }
  // Draws an owner-drawn pane.
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  void UpdateCommandUi(CFrameWnd*) override {}

 private:
  QWidget* PaneAt(int index) const;
  CStatusBarCtrl ctrl_;
};

namespace vrel::ui {

// The idle message: the program's string AFX_IDS_IDLEMESSAGE, else the framework's "Ready".
CString IdleMessageText();

}  // namespace vrel::ui
