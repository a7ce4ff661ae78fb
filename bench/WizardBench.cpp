// Building the add-virtual-disk wizard's device selection page for the large simulated
// subsystem (96 devices, 32 storage sets, 200 units): the sheet, the page's lists and their
// fill from the model.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "applet/resources/VessaviewResources.h"
#include "applet/dialogs/wizard/AddVirtualDiskPages.h"
#include "link/ConnectionManager.h"
#include "platform/ui/ResourceSet.h"
#include "platform/ui/TestHooks.h"
#include "sim/controller/SimParse.h"

namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_wizard";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
  return application;
}

void BM_BuildDevicePageOfLargeSubsystem(benchmark::State& state) {
  Application();
  vrel::res::SetResources(&vessaview::Resources());
  CConnectionManager connection(CConnectionManager::kSerial, "COM1", "9600");
  vrel::sim::SimController controller(vrel::sim::LargeSubsystem());
  vrel::sim::ParseSimulatedReplies(controller, *connection.GetSubsystemData());
  int offered = 0;
  vrel::ui::SetModalHook([&offered](CWnd& modal) {
    auto& sheet = dynamic_cast<CPropertySheet&>(modal);
    offered = dynamic_cast<CAvdSelectDevices*>(sheet.GetPage(CAddVirtualDiskSheet::kDevicesPage))->m_available.GetItemCount();
    sheet.EndDialog(IDCANCEL);
  });
  for (auto _ : state) {
    CVirtualDiskRecord request;
    CAddVirtualDiskSheet sheet("Add Virtual Disk", nullptr, CAddVirtualDiskSheet::kDevicesPage, connection, request);
    CAddVirtualDiskPages pages(sheet);
    benchmark::DoNotOptimize(sheet.DoModal());
  }
  state.counters["offered"] = offered;
  vrel::ui::SetModalHook(nullptr);
  vrel::res::SetResources(nullptr);
}
BENCHMARK(BM_BuildDevicePageOfLargeSubsystem)->Unit(benchmark::kMillisecond);

}  // namespace
