// RefreshViews of the large simulated subsystem (96 devices, 200 units) into real,
// headless list and physical view controls, held to a line split of the subsystem's show
// replies in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "applet/view/ViewHost.h"
#include "bench/LargeSubsystemText.h"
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

using Clock = std::chrono::steady_clock;

// The fastest of a few line splits of the replies (the first may find them out of the cache).
Clock::duration LineSplitTime(const vrel::bench::LargeSubsystemReplies& replies) {
  Clock::duration fastest = Clock::duration::max();
  for (int pass = 0; pass < 3; ++pass) {
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(replies.SplitIntoLines());
    fastest = std::min(fastest, Clock::now() - start);
  }
  return fastest;
}

// times_line_split: the refreshes' time over that of line splits timed between them.
void BM_RefreshViewsOfLargeSubsystem(benchmark::State& state) {
  Application();
  const std::string path = "/tmp/vrel_bench_Physical.def";
  vrel::physical::WriteDefinitionFile(path, vrel::physical::DefaultCabinet());
  std::unique_ptr<CSubsystemData> data = LargeModel();
  const vrel::bench::LargeSubsystemReplies replies;
  Form form(path.c_str());
  SetViewHost(&form);
  Clock::duration refreshing{}, splitting{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    CViewUpdater updater;
    updater.RefreshViews(data->GetRecord());
    // What waits for the event loop is part of the refresh.
    QCoreApplication::sendPostedEvents();
    benchmark::DoNotOptimize(updater.HasVirtualDiskNotGood());
    refreshing += Clock::now() - start;
    state.PauseTiming();
    splitting += LineSplitTime(replies);
    state.ResumeTiming();
  }
  state.counters["times_line_split"] =
      std::chrono::duration<double>(refreshing) / std::chrono::duration<double>(splitting);
  SetViewHost(nullptr);
  std::remove(path.c_str());
}
BENCHMARK(BM_RefreshViewsOfLargeSubsystem)->Unit(benchmark::kMillisecond);

// The baseline alone, as the parse benchmark runs it.
void BM_LineSplitOfLargeSubsystem(benchmark::State& state) {
  const vrel::bench::LargeSubsystemReplies replies;
  for (auto _ : state) benchmark::DoNotOptimize(replies.SplitIntoLines());
}
BENCHMARK(BM_LineSplitOfLargeSubsystem)->Unit(benchmark::kMillisecond);

}  // namespace
