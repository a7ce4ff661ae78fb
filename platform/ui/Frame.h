// The frame window: menu bar, accelerators, toolbar and status bar around one view.
// Commands route to the active view (and its document), then the frame, then the program.
#pragma once

#include <memory>

#include "platform/ui/Menu.h"
#include "platform/ui/View.h"
#include "platform/ui/Wnd.h"

class CControlBar;
class CDocument;

constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

class CFrameWnd : public CWnd {
 public:
  CFrameWnd() = default;
  ~CFrameWnd() override;

  // Creates the frame with the menu, accelerators and title (the first part of the string)
  // of resource_id, then OnCreate and the view of context. FALSE when any step fails.
  virtual BOOL LoadFrame(UINT resource_id, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* parent = nullptr, CCreateContext* context = nullptr);
  virtual BOOL PreCreateWindow(CREATESTRUCT&) { return TRUE; }
  // Window creation: 0 goes on, -1 fails. The base creates the view of the context.
  virtual int OnCreate(LPCREATESTRUCT create);
  virtual BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context);
  void InitialUpdateFrame(CDocument* document, BOOL make_visible);

  CView* GetActiveView() const { return active_view_; }
  void SetActiveView(CView* view);
  CDocument* GetActiveDocument() const;
  CMenu* GetMenu() { return menu_.get(); }
  void EnableDocking(DWORD) {}
  void DockControlBar(CControlBar*) {}
  void RecalcLayout() {}
  // Runs the update-UI of the control bars (the program does it when idle).
  void UpdateControlBars();
  // The frame's control bar of that id (the toolbar's is ID_VIEW_TOOLBAR); null for none.
  CControlBar* GetControlBar(UINT id) const;
  // The frame's close: destroys it; the program's loop ends with its main window.
  void OnClose();

  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  const vrel::ui::MessageMap& GetMessageMap() const override;
  BOOL DestroyWindow() override;

 protected:
  void PostNcDestroy() override { delete this; }
  CString m_strTitle;

 private:
  void InstallAccelerators(UINT resource_id);
  void InstallMenu(UINT resource_id);
  LRESULT OnCloseMessage(WPARAM, LPARAM);
  // View > Toolbar and View > Status Bar: hides the bar of the command's id, or shows it again.
  void OnBarCheck(UINT id);

  std::unique_ptr<CMenu> menu_;
  CView* active_view_ = nullptr;
};
