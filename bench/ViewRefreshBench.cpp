// RefreshViews of the large simulated subsystem (96 devices, 200 units) into real,
// headless list and physical view controls, with the virtual disk list in the icon view
// and in the Details view (its report columns fitted). Each is held to a line split of the
// subsystem's show replies in the same run: within 15 of them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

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
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ResourceSet.h"
#include "tests/support/TempFolder.h"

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

// Image lists of the view's sizes, as many pictures as the view's virtual disk lists hold.
class Pictures {
 public:
  Pictures() {
    const std::string paths[] = {folder_.File("small.bmp"), folder_.File("large.bmp")};
    vrel::res::ResourceSet resources;
    for (int list = 0; list < 2; ++list) {
      const int size = kSizes[list];
      QImage strip(size * kCount, size, QImage::Format_RGB32);
      strip.fill(QColor(255, 0, 255));
      for (int n = 0; n < kCount; ++n) strip.setPixel(n * size + n % size, size / 2, qRgb(n * 8, 128, 0));
      strip.save(QString::fromStdString(paths[list]));
      resources.bitmaps.push_back({list, paths[list].c_str()});
    }
    vrel::res::SetResources(&resources);
    for (int list = 0; list < 2; ++list) {
      CBitmap bitmap;
      bitmap.LoadBitmap(static_cast<UINT>(list));
      lists_[list].Create(kSizes[list], kSizes[list], ILC_COLOR24 | ILC_MASK, kCount, 1);
      lists_[list].Add(&bitmap, RGB(255, 0, 255));
    }
    vrel::res::SetResources(nullptr);
  }
  CImageList* Small() { return &lists_[0]; }
  CImageList* Large() { return &lists_[1]; }

 private:
  static constexpr int kCount = 30;
  static constexpr int kSizes[] = {16, 32};

  vrel::test::TempFolder folder_;
  CImageList lists_[2];
};

class Form : public CWnd, public CViewHost {
 public:
  Form(const CString& definition_file, DWORD mode) : definition_file_(definition_file) {
    AttachWidget(new vrel::ui::WindowWidget, true);
    GetWidget()->resize(640, 480);
    virtual_disks_.Create(WS_CHILD | WS_VISIBLE | mode, CRect(10, 12, 620, 180), this,
                          vessaview::IDC_VIRTUAL_DISK_LIST);
    virtual_disks_.SetImageList(pictures_.Small(), LVSIL_SMALL);
    virtual_disks_.SetImageList(pictures_.Large(), LVSIL_NORMAL);
    associations_.Create(WS_CHILD | LVS_ICON, CRect(10, 12, 620, 80), this, vessaview::IDC_ASSOCIATION_LIST);
    caption_.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 0, 300, 12), this, vessaview::IDC_VIRTUAL_DISK_CAPTION);
    physical_.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 200, 620, 470), this, vessaview::IDC_PHYSICAL_VIEW);
    view_.Attach(physical_.Detach());
    int column = 0;
    for (const char* heading : {"Name", "State", "Capacity", "RAID Level"}) {
      virtual_disks_.InsertColumn(column++, heading, LVCFMT_LEFT, kColumnWidth);
    }
    panes_.Bind(&virtual_disks_, &associations_, &caption_, &caption_, &caption_, &view_);
    view_.SetDefinitionFile(definition_file_);
  }
  CConnectionManager* GetConnection() override { return nullptr; }
  void SetPalette(std::unique_ptr<CPalette> palette) override { palette_ = std::move(palette); }
  CViewPanes* GetViewPanes() override { return &panes_; }
  bool IsEmbedded() override { return false; }
  void InvalidateStatusBar() override {}
  void RepaintViews() override {}

  // Whether the report's columns were widened for texts wider than they were made (read
  // from the report itself, which fits nothing then).
  bool ReportFitted() const {
    const auto* report = virtual_disks_.GetWidget()->findChild<QTreeView*>();
    return report && report->columnWidth(kRaidColumn) > kColumnWidth;
  }

 private:
  static constexpr int kColumnWidth = 128;
  static constexpr int kRaidColumn = 3;

  CString definition_file_;
  Pictures pictures_;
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

// times_line_split: the refreshes' time over that of line splits timed between them; mode
// is the virtual disk list's view mode.
void BM_RefreshViewsOfLargeSubsystem(benchmark::State& state, DWORD mode) {
  Application();
  const std::string path = "/tmp/vrel_bench_Physical.def";
  vrel::physical::WriteDefinitionFile(path, vrel::physical::DefaultCabinet());
  std::unique_ptr<CSubsystemData> data = LargeModel();
  const vrel::bench::LargeSubsystemReplies replies;
  Form form(path.c_str(), mode);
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
  if (mode == LVS_REPORT && !form.ReportFitted()) state.SkipWithError("the report columns were not fitted");
  SetViewHost(nullptr);
  std::remove(path.c_str());
}
BENCHMARK_CAPTURE(BM_RefreshViewsOfLargeSubsystem, Icons, LVS_ICON)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefreshViewsOfLargeSubsystem, Details, LVS_REPORT)->Unit(benchmark::kMillisecond);

// The baseline alone, as the parse benchmark runs it.
void BM_LineSplitOfLargeSubsystem(benchmark::State& state) {
  const vrel::bench::LargeSubsystemReplies replies;
  for (auto _ : state) benchmark::DoNotOptimize(replies.SplitIntoLines());
}
BENCHMARK(BM_LineSplitOfLargeSubsystem)->Unit(benchmark::kMillisecond);

}  // namespace
