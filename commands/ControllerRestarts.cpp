// Restarts of this, the other or both controllers, with the wait for their return.
#include <string>

#include "commands/ConfigCmd.h"
#include "platform/win/UiService.h"

namespace {
constexpr DWORD kSecondMs = 1000;
}  // namespace

int CConfigCmd::RestartOther() { return Restart({"restart other"}, "Restarting Other CONTROLLER"); }

int CConfigCmd::RestartThis() { return Restart({"restart this"}, "Restarting This CONTROLLER"); }

int CConfigCmd::RestartBoth() {
  return Restart({"restart other", "restart this"}, "Restarting Both controllers");
}

int CConfigCmd::Restart(std::initializer_list<const char*> commands, const char* progress) {
  for (const char* command : commands) SendWithoutReply(command, "Restart Controller");
  WaitForRestart(kRestartWaitSeconds, progress);
  return 1;
}

// Counts the seconds down in the status box, then clears the controller's error log.
void CConfigCmd::WaitForRestart(int seconds, const char* progress) {
  std::unique_ptr<vrel::StatusBox> box = vrel::Ui().OpenStatusBox(nullptr);
  for (int left = seconds; left >= 0; --left) {
    box->SetTitleText("Waiting " + std::to_string(left) + " seconds...");
    box->SetProgressText(progress);
    Sleep(kSecondMs);
  }
  SendWithoutReply("clear_errors cli", "Restart Controller");
}
