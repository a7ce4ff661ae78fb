// RefreshViews of the large simulated subsystem (96 devices, 200 units) into real,
// headless list and physical view controls.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <memory>

#include "applet/view/ViewHost.h"
#include "applet/view/ViewPanes.h"
#include "applet/view/ViewUpdater.h"
#include "model/SubsystemData.h"
#include "applet/physical/DefinitionFile.h"
#include "sim/controller/SimParse.h"
#include "platform/ui/Static.h"
#include "platform/ui/WindowWidget.h"
#include "applet/resources/Resource.h"

namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_views";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
  return application;
}

std::unique_ptr<CSubsystemData> LargeModel() {
  vrel::sim::SimController controller(vrel::sim::LargeSubsystem());
  auto data = std::make_unique<CSubsystemData>();
  vrel::sim::ParseSimulatedReplies(controller, *data);
  return data;
}

class Form : public CWnd, public CViewHost {
 public:
  explicit Form(const CString& definition_file) : definition_file_(definition_file) {
    AttachWidget(new vrel::ui::WindowWidget, true);
    GetWidget()->resize(640, 480);
    virtual_disks_.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(10, 12, 620, 180), this, vessaview::IDC_VIRTUAL_DISK_LIST);
    associations_.Create(WS_CHILD | LVS_ICON, CRect(10, 12, 620, 80), this, vessaview::IDC_ASSOCIATION_LIST);
    caption_.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 0, 300, 12), this, vessaview::IDC_VIRTUAL_DISK_CAPTION);
    physical_.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 200, 620, 470), this, vessaview::IDC_PHYSICAL_VIEW);
    view_.Attach(physical_.Detach());
    int column = 0;
    for (const char* heading : {"Name", "State", "Capacity", "RAID Level"}) virtual_disks_.InsertColumn(column++, heading);
    panes_.Bind(&virtual_disks_, &associations_, &caption_, &caption_, &caption_, &view_);
    view_.SetDefinitionFile(definition_file_);
  }
  CConnectionManager* GetConnection() override { return nullptr; }
  void SetPalette(std::unique_ptr<CPalette> palette) override { palette_ = std::move(palette); }
  CViewPanes* GetViewPanes() override { return &panes_; }
  bool IsEmbedded() override { return false; }
  void InvalidateStatusBar() override {}
  void RepaintViews() override {}

 private:
  CString definition_file_;
  CListCtrl virtual_disks_;
  CListCtrl associations_;
  CStatic caption_;
  CStatic physical_;
  CPhysicalView view_;
  CViewPanes panes_;
  std::unique_ptr<CPalette> palette_;
};

void BM_RefreshViewsOfLargeSubsystem(benchmark::State& state) {
  Application();
  const std::string path = "/tmp/vrel_bench_Physical.def";
  vrel::physical::WriteDefinitionFile(path, vrel::physical::DefaultCabinet());
  std::unique_ptr<CSubsystemData> data = LargeModel();
  Form form(path.c_str());
  SetViewHost(&form);
  for (auto _ : state) {
    CViewUpdater updater;
    updater.RefreshViews(data->GetRecord());
    benchmark::DoNotOptimize(updater.HasVirtualDiskNotGood());
  }
  SetViewHost(nullptr);
  std::remove(path.c_str());
}
BENCHMARK(BM_RefreshViewsOfLargeSubsystem)->Unit(benchmark::kMillisecond);

}  // namespace
