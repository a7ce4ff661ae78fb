/*
 * Connects the view layer's CViewHost interface to the main frame, its active view and the
 * application. Each method looks up the main frame at the time of the call, and does nothing or
 * returns null when there is none. Property and unit requests go to the dialog modules' free
 * functions. InstallFrameViewHost installs one function-local static host and one static status
 * report, and status reports then go through the application's ReportStatus.
 */
#include "applet/shell/AppletViewHost.h"

#include "applet/shell/AppletApp.h"
#include "applet/view/AppletViewBase.h"
#include "applet/shell/MainFrm.h"
#include "applet/view/ViewHost.h"
#include "applet/dialogs/sheets/ControllerSheet.h"
#include "applet/dialogs/sheets/DeviceSheet.h"
#include "applet/dialogs/sheets/VirtualDiskSheet.h"
#include "applet/dialogs/units/AssociationDlgs.h"
#include "applet/dialogs/units/CreateSnapshotDlg.h"
#include "applet/dialogs/units/ExpandUnitDlg.h"
#include "applet/dialogs/units/RemoteCopyDlgs.h"

namespace {

// The frame's palette and status bar are the frame's; the host reaches them through it.
class FrameViewHost : public CViewHost {
 public:
  CConnectionManager* GetConnection() override {
    CMainFrame* frame = MainFrame();
    return frame ? frame->GetConnection() : nullptr;
  }
  void SetPalette(std::unique_ptr<CPalette> palette) override {
    if (CMainFrame* frame = MainFrame()) frame->SetPalette(std::move(palette));
  }
  void RealizePalette() override {
    if (CMainFrame* frame = MainFrame()) frame->OnQueryNewPalette(0, 0);
  }
  void ShowToolbar() override {
    if (CMainFrame* frame = MainFrame()) frame->ShowToolbar();
  }
  CViewPanes* GetViewPanes() override {
    CMainFrame* frame = MainFrame();
    // The panes exist only when the active view is a CAppletViewBase; any other view, or no view,
    // gives null.
    auto* view = frame ? dynamic_cast<CAppletViewBase*>(frame->GetActiveView()) : nullptr;
    return view ? &view->Panes() : nullptr;
  }
  // False also when no program object is in force.
  bool IsEmbedded() override { return AppletApp() && AppletApp()->IsEmbedded(); }
  void InvalidateStatusBar() override {
    if (CMainFrame* frame = MainFrame()) frame->InvalidateStatusBar();
  }
  // The third argument of the device properties call is always 0 here.
  void ShowDeviceProperties(int port, int target) override { ::ShowDeviceProperties(port, target, 0); }
  void ShowControllerProperties() override { ::ShowControllerProperties(); }
  void ShowVirtualDiskProperties(const CString& unit) override { ::ShowVirtualDiskProperties(unit); }
  void ExpandUnit(const CString& unit) override { RunExpandUnit(unit); }
  void CreateSnapshot(const CString& unit) override { RunCreateSnapshot(unit); }
  void MoveInitiator(int unit) override { RunMoveInitiator(unit); }
  void ShowAssociationProperties(const CString& association) override { ::ShowAssociationProperties(association); }
  void RepaintViews() override {
    CMainFrame* frame = MainFrame();
    if (!frame) return;
    CView* view = frame->GetActiveView();
    // The association pane comes and goes with the model's associations.
    if (auto* applet_view = dynamic_cast<CAppletViewBase*>(view)) applet_view->LayoutControls();
    if (view) view->UpdateWindow();
    frame->Invalidate();
  }
};

class ApplicationStatusReport : public CConsoleStatusReport {
 public:
  void ReportStatus(const CString& host, const CString& subsystem, const CString& status) override {
    // No report is made when no program object is in force.
    if (CAppletApp* app = AppletApp()) app->ReportStatus(host, subsystem, status);
  }
};

}  // namespace

void InstallFrameViewHost() {
  static FrameViewHost host;
  static ApplicationStatusReport report;
  // When a host is already installed, this returns before the report is set, so an earlier status
  // report also stays in force.
  if (GetViewHost()) return;
  SetViewHost(&host);
  SetConsoleStatusReport(&report);
}
