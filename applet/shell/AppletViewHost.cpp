#include "applet/shell/AppletViewHost.h"

#include <QWidget>

#include "applet/shell/AppletApp.h"
#include "applet/view/AppletViewBase.h"
#include "applet/shell/MainFrm.h"
#include "applet/view/ViewHost.h"
#include "platform/ui/ControlBars.h"

namespace {

// The frame's definition file and palette live here, beside the frame they belong to.
class FrameViewHost : public CViewHost {
 public:
  CConnectionManager* GetConnection() override {
    CMainFrame* frame = MainFrame();
    return frame ? frame->GetConnection() : nullptr;
  }
  void SetPalette(std::unique_ptr<CPalette> palette) override { palette_ = std::move(palette); }
  CViewPanes* GetViewPanes() override {
    CMainFrame* frame = MainFrame();
    auto* view = frame ? dynamic_cast<CAppletViewBase*>(frame->GetActiveView()) : nullptr;
    return view ? &view->Panes() : nullptr;
  }
  bool IsEmbedded() override { return AppletApp() && AppletApp()->IsEmbedded(); }
  void InvalidateStatusBar() override {
    CMainFrame* frame = MainFrame();
    if (!frame || !frame->GetWidget()) return;
    for (QWidget* child : frame->GetWidget()->findChildren<QWidget*>()) {
      if (dynamic_cast<CStatusBar*>(CWnd::FromWidget(child))) {
        for (QWidget* pane : child->findChildren<QWidget*>()) pane->update();
      }
    }
  }
  void RepaintViews() override {
    CMainFrame* frame = MainFrame();
    if (!frame) return;
    CView* view = frame->GetActiveView();
    // The association pane comes and goes with the model's associations.
    if (auto* applet_view = dynamic_cast<CAppletViewBase*>(view)) applet_view->LayoutControls();
    if (view) view->UpdateWindow();
    frame->Invalidate();
  }

 private:
  std::unique_ptr<CPalette> palette_;
};

class ApplicationStatusReport : public CConsoleStatusReport {
 public:
  void ReportStatus(const CString& host, const CString& subsystem, const CString& status) override {
    if (CAppletApp* app = AppletApp()) app->ReportStatus(host, subsystem, status);
  }
};

}  // namespace

void InstallFrameViewHost() {
  static FrameViewHost host;
  static ApplicationStatusReport report;
  if (GetViewHost()) return;
  SetViewHost(&host);
  SetConsoleStatusReport(&report);
}
