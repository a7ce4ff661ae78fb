// Building the add-virtual-disk wizard's device selection page for the large simulated
// subsystem (96 devices, 32 storage sets, 200 units) with 48 more devices that nothing
// uses and a free area on each stripe set: the sheet, the page's lists and their fill from
// the model, which offers each free device and free area.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>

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

// The large subsystem with free devices on ports 7 to 9 and a free area at the end of each
// stripe set, which the page for RAID 0 offers.
vrel::sim::SimSubsystem LargeSubsystemWithFreeStorage() {
  vrel::sim::SimSubsystem subsystem = vrel::sim::LargeSubsystem();
  for (int port = 7; port <= 9; ++port) {
    for (int target = 0; target < 16; ++target) {
      vrel::sim::SimDevice device;
      device.name = "DISK" + std::to_string(port) + (target < 10 ? "0" : "") + std::to_string(target) + "00";
      device.port = port;
      device.target = target;
      subsystem.devices.push_back(device);
    }
  }
  constexpr long long kFreeArea = 2000000;
  for (vrel::sim::SimStorageset& set : subsystem.storagesets) {
    if (set.type != "stripeset") continue;
    set.partitions.push_back({0, kFreeArea, set.size, ""});
    set.size += kFreeArea;
  }
  return subsystem;
}

void BM_BuildDevicePageOfLargeSubsystem(benchmark::State& state) {
  Application();
  vrel::res::SetResources(&vessaview::Resources());
  CConnectionManager connection(CConnectionManager::kSerial, "COM1", "9600");
  vrel::sim::SimController controller(LargeSubsystemWithFreeStorage());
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
