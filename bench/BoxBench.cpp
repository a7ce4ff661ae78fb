// Showing a message box through the Qt service on a desktop's screen (offscreen): the box is
// made, shown and painted, then answered. Texts: 120 lines of a device list, one line of
// 100 000 characters, and a controller's whole reply of 1 MiB with CR LF line ends.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <string>

#include "bench/LargeSubsystemText.h"
#include "platform/ui/QtUi.h"
#include "platform/ui/Wnd.h"

namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_boxes";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VREL_BENCH_SCREEN);
  }
  static QApplication application(argc, argv);
  return application;
}

std::string DeviceLines(int count) {
  std::string text = "Devices found on the bus:";
  for (int device = 0; device < count; ++device) {
    text += "\n  DISK" + std::to_string(10000 + device * 100) + "   port " + std::to_string(device / 8 + 1) +
            "   target " + std::to_string(device % 8) + "   18.2 GB";
  }
  return text;
}

std::string LongLine(std::size_t length) {
  std::string text = "The registry file /exports/";
  for (int part = 0; text.size() < length; ++part) text += "part_" + std::to_string(part) + (part % 3 ? "_" : " ");
  text.resize(length);
  return text;
}

// A failed command's box as the program shows it: the command, then the controller's reply
// (the simulated controller's show replies, with their CR LF line ends, repeated).
std::string ReplyOfAbout(std::size_t bytes) {
  const vrel::bench::LargeSubsystemReplies replies;
  std::string reply;
  while (reply.size() < bytes) {
    for (const CString* part : {&replies.devices, &replies.storagesets, &replies.units}) reply += part->Str();
  }
  reply.resize(bytes);
  return "CLI command: sho device full\n " + reply;
}

void ShowBox(benchmark::State& state, const std::string& text) {
  Application();
  vrel::QtUi ui;
  // The program's main window, which the box is centred on.
  QWidget owner;
  owner.resize(800, 600);
  owner.show();
  const HWND owner_window = CWnd::HandleOf(&owner);
  for (auto _ : state) {
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      benchmark::DoNotOptimize(box->grab());
      box->close();
    });
    benchmark::DoNotOptimize(ui.MessageBox(owner_window, text, "Configure File Open", MB_OK | MB_ICONEXCLAMATION));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ShowBoxOf120Lines(benchmark::State& state) { ShowBox(state, DeviceLines(120)); }
BENCHMARK(BM_ShowBoxOf120Lines)->Unit(benchmark::kMillisecond);

void BM_ShowBoxOfOneLongLine(benchmark::State& state) {
  ShowBox(state, LongLine(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_ShowBoxOfOneLongLine)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ShowBoxOfReply(benchmark::State& state) {
  ShowBox(state, ReplyOfAbout(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_ShowBoxOfReply)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
