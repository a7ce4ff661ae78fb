/*
 * Drives a controller software load over SCSI from start to finish. It records the starting
 * serials and revisions, checks the names and probes the device. It then takes either the image
 * path (WRITE BUFFER, reboot wait and revision check per controller) or the patch path (feed the
 * patch utility line by line, one restart, reboot wait, revision check). For a dual pair the
 * second controller is reached by shutting down the original primary so that its partner takes
 * over as THIS. The device is opened and closed around each exchange, and every wait polls
 * controller data on the UI clock.
 */
#include "codeload/ScsiCodeLoad.h"

#include <memory>

#include "codeload/CodeLoadTexts.h"
#include "codeload/LoadFile.h"
#include "link/ScsiDevice.h"
#include "platform/afx/Afx.h"
#include "platform/win/SystemError.h"
#include "platform/win/UiService.h"

namespace {

using C = CControllerRecord;

// A reply holding this text counts as a failed read or a refused patch line, with nothing further
// logged here.
constexpr const char* kManagementDisabled = "Management_access_disabled";
constexpr const char* kPatchErrorText = "Error while trying to execute 'pelk ' command: ";
// Any one of these texts in a patch-utility reply aborts the patch.
constexpr const char* kPatchRefusals[] = {
    "already installed in this controller",
    "You incorrectly entered the patch information",
    "requires other patches",
};
// The ...WaitS values are limits in seconds compared with SecondsSince; the ...Ms values are
// pauses passed to the UI sleep.
constexpr int kControllerDataWaitS = 180;
constexpr int kQuickDataWaitS = 10;
constexpr int kPrimaryWaitS = 5 * 60;
constexpr int kTakeoverWaitS = 4 * 60;
constexpr int kRebootWaitS = 15 * 60;
constexpr DWORD kSecondMs = 1000;
constexpr DWORD kPatchPauseMs = 2000;
constexpr DWORD kPollPauseMs = 15000;
constexpr DWORD kTakeoverPauseMs = 60000;
constexpr DWORD kRebootPauseMs = 300000;

bool Holds(const CString& text, const char* word) { return text.Find(word) >= 0; }

}  // namespace

CScsiCodeLoad::CScsiCodeLoad(CConnectionManager& connection, CCodeLoadLog& log)
    : connection_(connection), log_(log) {}

// Truncates to whole seconds: 1999 ms elapsed gives 1.
int CScsiCodeLoad::SecondsSince(std::uint64_t start_ms) {
  return static_cast<int>((vrel::Ui().TickCount() - start_ms) / 1000);
}

// Empty when the model has no record at that index, which then fails the name length check and the
// serial comparisons.
CString CScsiCodeLoad::Serial(int index) const {
  const CControllerRecord* controller = root_->Controller(index);
  return controller ? controller->Value(C::kSerialNumber) : CString();
}

CString CScsiCodeLoad::Firmware(int index) const {
  const CControllerRecord* controller = root_->Controller(index);
  return controller ? controller->Value(C::kFirmware) : CString();
}

// The IsEmpty guard keeps an empty serial from matching the empty initial_other_name_ of a
// single-controller load; every other name maps to old_software_.
CString CScsiCodeLoad::StartingSoftware(const CString& name) const {
  return name == initial_other_name_ && !name.IsEmpty() ? old_other_software_ : old_software_;
}

// Each step runs only while result is 1. FinishScsiLoad runs whatever the outcome, so the file and
// channel are closed on every path.
bool CScsiCodeLoad::ScsiCodeLoad(const CString& path, CFile& file, bool patch) {
  const CWaitCursor wait;
  InitScsiLoad(path, file);
  int result = CheckControllerNames();
  // A device that cannot be opened now will not take a load either.
  if (result) result = OpenDevice() && CloseDevice();
  if (result) result = patch ? LoadPatch() : LoadImage();
  FinishScsiLoad(result);
  return result == 1;
}

// Must run before any command is sent: the reboot and revision checks later compare against the
// serials and revisions captured here. It also resets the per-load names, lines and counters.
void CScsiCodeLoad::InitScsiLoad(const CString& path, CFile& file) {
  channel_ = connection_.GetChannel();
  root_ = connection_.GetSubsystemRecord();
  root_->EnsureControllers();
  path_ = path;
  file_ = &file;
  const CControllerRecord& this_controller = *root_->Controller(CSubsystemRecord::kThis);
  dual_ = this_controller.Value(C::kRedundancy).Find("dual") >= 0;
  old_software_ = Firmware(CSubsystemRecord::kThis);
  old_other_software_ = Firmware(CSubsystemRecord::kOther);
  initial_this_name_ = Serial(CSubsystemRecord::kThis);
  initial_other_name_ = dual_ ? Serial(CSubsystemRecord::kOther) : CString();
  target_name_.Empty();
  loaded_this_name_.Empty();
  loaded_other_name_.Empty();
  patch_lines_.clear();
  pass_ = 0;
  shut_down_ = 0;
}

// A name shorter than kMinNameLength, an empty one included, stops the load before the device is
// touched. OTHER is checked only for a dual pair.
int CScsiCodeLoad::CheckControllerNames() {
  if (initial_this_name_.GetLength() < kMinNameLength) {
    log_.Append("Error: Invalid primary controller name: " + initial_this_name_ + "\r\n");
    return 0;
  }
  if (dual_ && initial_other_name_.GetLength() < kMinNameLength) {
    log_.Append("Error: Invalid secondary controller name: " + initial_other_name_ + "\r\n");
    return 0;
  }
  return 1;
}

int CScsiCodeLoad::OpenDevice() {
  if (channel_->OpenScsi(connection_.GetConnectionName()) == 1) return 1;
  CString text;
  channel_->GetError(text);
  log_.Append("SCSI Open Error: " + text + "\r\n");
  return 0;
}

int CScsiCodeLoad::CloseDevice() {
  channel_->Close();
  return 1;
}

// Pass 0 loads THIS. For a dual pair, pass 1 loads the original OTHER after the original primary
// is shut down and the partner answers as THIS.
int CScsiCodeLoad::LoadImage() {
  CString text;
  text.Format("Attempt to codeload, Device: %s software file: %s\r\n",
              connection_.GetConnectionName().GetString(), path_.GetString());
  log_.Set(text);
  const int passes = dual_ ? 2 : 1;
  target_name_ = initial_this_name_;
  for (pass_ = 0; pass_ < passes; ++pass_) {
    if (pass_ == 1) {
      // Shutdown is tried only when the original primary came back in time. Otherwise the pass
      // goes on, and SCSIWriteBuffer checks again which serial answers as THIS.
      if (WaitForPrimary() && !ShutdownPrimary()) return 0;
      target_name_ = initial_other_name_;
    }
    if (!SCSIWriteBuffer() || !WaitForReboot() || !DidFirmwareVersionChange()) return 0;
  }
  // The loop leaves pass_ equal to passes; this puts it back on the last pass run.
  pass_ = passes - 1;
  return 1;
}

// Both controllers are patched first and a single restart follows. The revision check then covers
// the controller patched last.
int CScsiCodeLoad::LoadPatch() {
  CString text;
  text.Format("Attempt to code patch, Device: %s software file: %s\r\n",
              connection_.GetConnectionName().GetString(), path_.GetString());
  log_.Set(text);
  // The whole file is checked before the utility starts, so a bad line means nothing of the patch
  // is sent.
  if (!ReadPatchLines(*file_, log_, patch_lines_)) return 0;
  target_name_ = initial_this_name_;
  pass_ = 0;
  if (!RunPatchUtility()) return 0;
  if (dual_) {
    if (WaitForPrimary() && !ShutdownPrimary()) return 0;
    target_name_ = initial_other_name_;
    pass_ = 1;
    if (!RunPatchUtility()) return 0;
  }
  RestartController();
  if (!WaitForReboot()) return 0;
  return DidFirmwareVersionChange();
}

// Taken just before a controller is loaded; WaitForReboot and DidFirmwareVersionChange look for
// these names afterwards. For a single controller loaded_other_name_ stays empty.
void CScsiCodeLoad::TakeLoadedNames() {
  loaded_this_name_ = Serial(CSubsystemRecord::kThis);
  if (dual_) loaded_other_name_ = Serial(CSubsystemRecord::kOther);
}

int CScsiCodeLoad::SCSIWriteBuffer() {
  if (!GetCurrentControllerData(kControllerDataWaitS)) {
    log_.Append("codeload::SCSIWriteBuffer -- Unable to acquire Controller Data\r\n");
    return 0;
  }
  // If the original primary still answers as THIS on pass 1, it is shut down before the file is
  // written again.
  if (pass_ == 1 && Serial(CSubsystemRecord::kThis) == initial_this_name_ && !ShutdownPrimary()) return 0;
  TakeLoadedNames();
  log_.Append("Loading controller " + loaded_this_name_ + ". The emu alarm may sound" + "\r\n");
  // The result of this short ready check is not used; the open below decides.
  WaitUnitReady(1);
  if (!OpenDevice()) return 0;
  CScsiDevice& device = *channel_->GetScsiDevice();
  const int result = device.WriteBufferFile(*file_, 0);
  if (result != 0) {
    CString device_text;
    const int device_code = device.GetError(device_text);
    channel_->SetError(device_text, device_code);
    log_.Append("SCSI Writebuffer Error: " + device_text + "\r\n");
    CString details;
    details.Format("Additional writeBuffer error info  %s iError: %d  iRet: %d\r\n", device_text.GetString(),
                   device_code, result);
    log_.Append(details);
    CloseDevice();
    return 0;
  }
  CloseDevice();
  return 1;
}

// Menu answers go through the channel, and the patch lines go through connection_.ExecuteCommand
// with the device closed. The device is reopened for the closing "0".
int CScsiCodeLoad::RunPatchUtility() {
  if (!GetCurrentControllerData(kControllerDataWaitS)) {
    log_.Append("codeload::RunPatchUtility -- Unable to acquire Controller Data\r\n");
    return 0;
  }
  TakeLoadedNames();
  log_.Append("Running patch utility on controller " + loaded_this_name_ + "\r\n");
  if (!OpenDevice()) return 0;
  // Stops at the first missing or empty answer, and later lines are not sent.
  const bool started = SendPatchLine("run pelk\r") && SendPatchLine("2\r") && SendPatchLine("1\r");
  if (!started) {
    // Whatever the utility took so far, it is left with its exit line.
    CloseDevice();
    AbortPatch();
    return 0;
  }
  vrel::Ui().Sleep(kPatchPauseMs);
  CloseDevice();
  if (!OpenDevice()) return 0;
  SendLineOnly("y\r");
  CloseDevice();
  if (!SendPatchFile()) return 0;
  if (!OpenDevice()) return 0;
  // A failed "0" is logged by SendPatchLine but does not fail the patch.
  SendPatchLine("0\r");
  CloseDevice();
  return 1;
}

void CScsiCodeLoad::SendLineOnly(const char* line) {
  const std::unique_ptr<CString> ignored(channel_->SendLine(line));
}

// Each line waits 2 seconds first, so the three-line start costs at least 6 seconds. Any non-empty
// reply counts as success, whatever it says.
int CScsiCodeLoad::SendPatchLine(const char* line) {
  vrel::Ui().Sleep(kPatchPauseMs);
  const std::unique_ptr<CString> reply(channel_->SendCommand(CString(line) + "\r"));
  if (reply && !reply->IsEmpty()) return 1;
  log_.Append(CString(kPatchErrorText) + line + "\r\n");
  return 0;
}

// Lines go out in file order, each ending in a carriage return. The first refused one ends the
// send and tells the utility to exit.
int CScsiCodeLoad::SendPatchFile() {
  for (const CString& text : patch_lines_) {
    const CString line = text + "\r";
    const std::unique_ptr<CString> reply(connection_.ExecuteCommand(line));
    int refused = 0;
    if (!reply || reply->IsEmpty()) {
      log_.Append(CString(kPatchErrorText) + line + "\r\n");
      refused = 1;
    } else {
      refused = Holds(*reply, kManagementDisabled) || CheckPatchReply(*reply);
    }
    if (refused) {
      AbortPatch();
      return 0;
    }
  }
  return 1;
}

int CScsiCodeLoad::CheckPatchReply(const CString& reply) {
  for (const char* refusal : kPatchRefusals) {
    if (Holds(reply, refusal)) {
      log_.Append("!!!Error - PELK returned msg: " + reply + "\r\n");
      return 1;
    }
  }
  return 0;
}

// Returns 1 even when the device cannot be opened and nothing is sent.
int CScsiCodeLoad::AbortPatch() {
  if (OpenDevice()) {
    SendLineOnly("0\r");
    CloseDevice();
  }
  return 1;
}

// Returns 1 even when the open fails; WaitForReboot then shows whether a reboot happened.
int CScsiCodeLoad::RestartController() {
  log_.Append("Rebooting controller \r\n");
  if (OpenDevice()) {
    SendLineOnly("restart this\r");
    CloseDevice();
  }
  return 1;
}

// Polls TEST UNIT READY once a second until it succeeds or seconds have passed. NOT READY is the
// expected waiting state and goes unlogged, while other errors are logged each round. With seconds
// = 1 there is one try: it fails, sleeps 1 s, elapsed is 1, and 0 is returned.
int CScsiCodeLoad::WaitUnitReady(int seconds) {
  if (!OpenDevice()) return 0;
  CScsiDevice& device = *channel_->GetScsiDevice();
  const std::uint64_t start = vrel::Ui().TickCount();
  for (;;) {
    const int result = device.TestUnitReady();
    if (result == 0) {
      device.TestUnitReady();
      CloseDevice();
      return 1;
    }
    CString text;
    const int code = device.GetError(text);
    if (code != static_cast<int>(vrel::syserr::ERROR_NOT_READY)) {
      CString failure;
      failure.Format("testUnitReady() failure (1) %s iError: %d  iRet: %d \r\n", text.GetString(), code, result);
      log_.Append(failure);
    }
    vrel::Ui().Sleep(kSecondMs);
    const int elapsed = SecondsSince(start);
    if (elapsed >= seconds) {
      CString failure;
      failure.Format("testUnitReady() failure %s iError: %d  iRet: %d time: %d\r\n", text.GetString(), code,
                     result, elapsed);
      log_.Append(failure);
      CloseDevice();
      return 0;
    }
  }
}

// parsed is only ever set, never cleared, so the caller's flag covers both reads. An empty reply
// is still a good read that parses nothing.
bool CScsiCodeLoad::ReadController(const char* command, const char* which, const char* missing_text,
                                   bool& parsed) {
  const std::unique_ptr<CString> reply(connection_.ExecuteCommand(command));
  if (!reply) {
    log_.Append(missing_text);
    return false;
  }
  if (Holds(*reply, kManagementDisabled)) return false;
  if (!reply->IsEmpty()) {
    connection_.ParseControllerReply(*reply, which);
    parsed = true;
  }
  return true;
}

// The unit must become ready within seconds. Then both show commands repeat until something parses
// or THIS answers with a starting name, again bounded by seconds.
int CScsiCodeLoad::GetCurrentControllerData(int seconds) {
  root_->EnsureControllers();
  for (int index : {CSubsystemRecord::kThis, CSubsystemRecord::kOther}) {
    root_->Controller(index)->Value(C::kSerialNumber).Empty();
  }
  if (!WaitUnitReady(seconds)) return 0;
  const std::uint64_t start = vrel::Ui().TickCount();
  for (;;) {
    bool parsed = false;
    bool good = ReadController("sho this\r", "this", "codeload::GetCurrentControllerData -- this cdata == NULL", parsed);
    WaitUnitReady(1);
    good = ReadController("sho other\r", "other", "codeload::GetCurrentControllerData -- other cdata == NULL",
                          parsed) && good;
    const CString serial = Serial(CSubsystemRecord::kThis);
    const bool found = !serial.IsEmpty() && (serial == initial_this_name_ || serial == initial_other_name_);
    vrel::Ui().Sleep(kSecondMs);
    // A missing reply or disabled access on either command returns 0 at once, without waiting out
    // the time.
    if (!good) return 0;
    if (parsed || found) return 1;
    // Nothing came back in time: the data were not read.
    if (SecondsSince(start) >= seconds) return 0;
  }
}

// Polls about every 15 s plus the data read, for up to kPrimaryWaitS, until THIS answers with the
// original primary's serial. The data read's own result is ignored.
int CScsiCodeLoad::WaitForPrimary() {
  log_.Append("Waiting up to 4 minutes for original primary controller: " + initial_this_name_ +
              " to reassert itself.\r\n");
  const std::uint64_t start = vrel::Ui().TickCount();
  for (;;) {
    GetCurrentControllerData(kQuickDataWaitS);
    const bool found = Serial(CSubsystemRecord::kThis) == initial_this_name_;
    if (found) log_.Append("Found primary controller: " + initial_this_name_ + "\r\n");
    vrel::Ui().Sleep(kPollPauseMs);
    if (found) return 1;
    if (SecondsSince(start) >= kPrimaryWaitS) return 0;
  }
}

// shut_down_ is set once the command is sent, so FinishScsiLoad prompts for a restart even if the
// takeover later times out. The 240-second limit counts from before the open and the 60-second
// pause, which leaves about 180 s of polling.
int CScsiCodeLoad::ShutdownPrimary() {
  log_.Append("Shutting down primary controller: " + Serial(CSubsystemRecord::kThis) +
              ". The emu alarm may sound." + "\r\n");
  const std::uint64_t start = vrel::Ui().TickCount();
  if (!OpenDevice()) return 0;
  vrel::Ui().Sleep(kSecondMs);
  SendLineOnly("shu this\r");
  shut_down_ = 1;
  CloseDevice();
  vrel::Ui().Sleep(kTakeoverPauseMs);
  for (;;) {
    if (!GetCurrentControllerData(kQuickDataWaitS)) vrel::Ui().Sleep(kSecondMs);
    if (Serial(CSubsystemRecord::kThis) == initial_other_name_) return 1;
    if (SecondsSince(start) >= kTakeoverWaitS) {
      log_.Append("Controller : " + initial_other_name_ + " did not return as primary controller before timeout\r\n");
      return 0;
    }
  }
}

// The first poll comes after a 300-second pause, and the 900-second limit counts from the start,
// pause included. THIS and OTHER must answer with the loaded names in either order. For a single
// controller the empty loaded_other_name_ means OTHER's serial must read empty.
int CScsiCodeLoad::WaitForReboot() {
  log_.Append("Waiting for reboot of controller: " + loaded_this_name_ + ".  This may take up to 5 minutes.\r\n");
  const std::uint64_t start = vrel::Ui().TickCount();
  vrel::Ui().Sleep(kRebootPauseMs);
  for (;;) {
    GetCurrentControllerData(1);
    if (SecondsSince(start) >= kRebootWaitS) {
      CString text;
      text.Format("Error: Timeout occurred during controller reboot.  Last known info, Controller: %s Firmware: %s",
                  target_name_.GetString(), Firmware(CSubsystemRecord::kThis).GetString());
      log_.Append(text + "\r\n");
      return 0;
    }
    vrel::Ui().Sleep(kPollPauseMs);
    const CString this_serial = Serial(CSubsystemRecord::kThis);
    const CString other_serial = Serial(CSubsystemRecord::kOther);
    const bool back = !loaded_this_name_.IsEmpty() &&
                      ((this_serial == loaded_this_name_ && other_serial == loaded_other_name_) ||
                       (this_serial == loaded_other_name_ && other_serial == loaded_this_name_));
    if (back) {
      log_.Append("Done rebooting \r\n");
      return 1;
    }
  }
}

// Any difference between the revision recorded at the start and the one the loaded controller
// reports now counts as success; equal strings fail.
int CScsiCodeLoad::DidFirmwareVersionChange() {
  if (!GetCurrentControllerData(kControllerDataWaitS)) {
    log_.Append("codeload::DidFirmwareVersionChange(1) -- Unable to acquire Controller Data\r\n");
    return 0;
  }
  // The controller just booted may answer as either; its revision is compared with its own.
  int index = -1;
  // THIS is tried before OTHER, and the first match wins.
  for (int candidate : {CSubsystemRecord::kThis, CSubsystemRecord::kOther}) {
    if (index < 0 && Serial(candidate) == loaded_this_name_) index = candidate;
  }
  if (index < 0) {
    log_.Append("Current primary controller " + Serial(CSubsystemRecord::kThis) +
                " is not the same as the controller just booted: " + loaded_this_name_ + "\r\n" +
                " cannot check firmware version\r\n");
    return 0;
  }
  const CString old_software = StartingSoftware(loaded_this_name_);
  const CString new_software = Firmware(index);
  if (old_software != new_software) {
    log_.Append("Success!!! Controller Software updated, old software: " + old_software +
                " new firmware: " + new_software + "\r\r\n");
    return 1;
  }
  log_.Append("Error!!! Controller Software did not update, old software: " + old_software +
              " new firmware: " + new_software + "\r\r\n");
  return 0;
}

// The restart prompt appears only when a primary was shut down; choosing OK waits kRestartWaitMs.
void CScsiCodeLoad::FinishScsiLoad(int result) {
  if (shut_down_) {
    const CString text = CString(result ? "Update Controller Software was a SUCCESS.\r\n"
                                        : "Update Controller Software FAILED.\r\n") +
                         codeload_text::kRestartPrompt;
    if (MessageBox(nullptr, text, codeload_text::kCompleteCaption, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK) {
      log_.Append("Waiting 3 minutes for the controller to restart\r\n");
      vrel::Ui().Sleep(codeload_text::kRestartWaitMs);
    }
  }
  log_.Append(result ? "\r\nUpdate Controller Software was a SUCCESS" : "\r\nUpdate Controller Software was a FAILURE");
  channel_->Close();
  file_->Close();
}
