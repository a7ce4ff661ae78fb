/*
 * Drives a SCSI pass-through firmware load of one controller or a dual pair. Prepare copies names,
 * firmware levels, redundancy and preferred targets out of the connection's model and opens the
 * device; ScsiCodeLoad then holds the connection's channel so every line sent through the
 * connection reuses that device, and runs LoadPass per controller. Each pass loads the image,
 * waits until the loaded controller answers "sho this" with its serial number, checks the firmware
 * changed and moves preferences so the partner answers as THIS. misconfigured_ and
 * preference_cleared_ carry state between passes.
 */
#include "terminal/firmware/ScsiFirmwareLoad.h"

#include <algorithm>
#include <memory>

#include "codeload/LoadFile.h"
#include "link/ScsiDevice.h"
#include "platform/afx/Afx.h"
#include "platform/afx/Crt.h"
#include "platform/win/UiService.h"

namespace vessaterm {

namespace {

using C = CControllerRecord;

constexpr DWORD kSettleMs = 2000;
constexpr DWORD kUtilityPauseMs = 5000;
constexpr DWORD kRebootPauseMs = 5000;
constexpr DWORD kPatchLinePauseMs = 2000;
constexpr const char* kUtilityLines[] = {"run pelk\r", "1\r", "1\r", "y\r"};

bool Holds(const CString& text, const char* word) { return text.Find(word) >= 0; }

}  // namespace

CScsiFirmwareLoad::CScsiFirmwareLoad(CSubsystemConnection& connection, CCodeLoadLog& log)
    : connection_(connection), log_(log) {}

CString CScsiFirmwareLoad::ThisValue(int field) const {
  const CControllerRecord* record = connection_.GetData()->Controller(CSubsystemRecord::kThis);
  return record ? record->Value(static_cast<C::Field>(field)) : CString();
}

CString CScsiFirmwareLoad::OtherValue(int field) const {
  const CControllerRecord* record = connection_.GetData()->Controller(CSubsystemRecord::kOther);
  return record ? record->Value(static_cast<C::Field>(field)) : CString();
}

bool CScsiFirmwareLoad::ScsiCodeLoad(const CString& path, CFile& file, bool patch) {
  const CWaitCursor wait;
  file_ = &file;
  patch_ = patch;
  channel_ = connection_.GetChannel();
  bool success = Prepare(path);
  if (success) {
    // The hold must follow Prepare's open, or each SendLine would open and close the device around
    // itself; the second pass runs only after the first succeeds.
    connection_.HoldChannel(true);
    success = LoadPass(0) && (!dual_ || LoadPass(1));
    connection_.HoldChannel(false);
  }
  // Preferences are cleared in the first pass and restored only at the end of the second, so a
  // failure in between logs how to set them by hand.
  if (!success && preference_cleared_) LogClearedPreference();
  log_.Append(success ? "Update firmware was a SUCCESS" : "Update firmware was a FAILURE");
  channel_->Close();
  return success;
}

bool CScsiFirmwareLoad::Prepare(const CString& path) {
  CString text;
  text.Format("Attempt to codeload, Device: %s Firmware file: %s\r\n", connection_.GetTarget().GetString(),
              path.GetString());
  log_.Set(text);
  const CString redundancy = ThisValue(C::kRedundancy);
  if (Holds(redundancy, "multibus")) {
    log_.Append("Multibus failover mode is not supported for firmware update\r\n");
    return false;
  }
  dual_ = Holds(redundancy, "dual");
  first_name_ = ThisValue(C::kSerialNumber);
  second_name_ = OtherValue(C::kSerialNumber);
  old_firmware_ = ThisValue(C::kFirmware);
  old_other_firmware_ = OtherValue(C::kFirmware);
  // OTHER's family decides the older-family path: any family text holding "40" counts.
  older_family_ = Holds(OtherValue(C::kFamily), "40");
  preferred_targets_.Empty();
  if (const CControllerRecord* self = connection_.GetData()->Controller(CSubsystemRecord::kThis)) {
    // The count is capped by the listed targets: a count of 3 with targets "D1" and "D2" joins to
    // "D1,D2"; a missing THIS record leaves the list empty.
    const int count = std::min(vrel::crt::AtoI(self->Value(C::kPrefTargetNum)), static_cast<int>(self->pref_targets.size()));
    for (int i = 0; i < count; ++i) {
      if (i > 0) preferred_targets_ += ",";
      preferred_targets_ += self->pref_targets[static_cast<std::size_t>(i)].value;
    }
  }
  // The reboot and preference waits look for these names: without them no wait could end.
  if (first_name_.IsEmpty() || (dual_ && second_name_.IsEmpty())) {
    log_.Append("Error: the controllers' serial numbers are not known; nothing was loaded\r\n");
    return false;
  }
  // A bad patch file is refused before its first line goes out.
  if (patch_ && older_family_ && !ReadPatchLines(*file_, log_, patch_lines_)) return false;
  if (channel_->OpenScsi(connection_.GetTarget()) != 1) {
    CString channel_text;
    channel_->GetError(channel_text);
    log_.Append("SCSI Open Error: " + channel_text + "\r\n");
    return false;
  }
  return true;
}

bool CScsiFirmwareLoad::LoadPass(int pass) {
  TestUnitReady();
  vrel::Ui().Sleep(kSettleMs);
  const CString& name = pass == 0 ? first_name_ : second_name_;
  log_.Append(CString(!dual_ ? "Loading single controller: " : pass == 0 ? "Loading first controller: "
                                                                         : "Loading second controller: ") +
              name + "\r\n");
  if (!LoadFirmware()) return false;
  if (patch_) SendLine("restart this\r");
  log_.Append("Waiting for reboot of controller: " + name + "\r\n");
  vrel::Ui().Sleep(kRebootPauseMs);
  if (!WaitForThis(name, kRebootPauseMs)) return false;
  if (!CheckFirmware(pass)) return false;
  // A single controller is done after the check, and a pair flagged misconfigured skips the
  // preference move.
  return !dual_ || misconfigured_ || MovePreference(pass);
}

bool CScsiFirmwareLoad::LoadFirmware() {
  // A patch goes as CLI lines on the older family and as a buffer write otherwise; a full image on
  // the older family runs the load utility before its buffer write.
  if (patch_) return older_family_ ? SendPatchLines() : WriteBuffer();
  return (!older_family_ || RunLoadUtility()) && WriteBuffer();
}

bool CScsiFirmwareLoad::RunLoadUtility() {
  // Lines go straight to the channel, past the connection's line screen, each already ending in a
  // carriage return; the pause follows every line, the failing one too.
  for (const char* line : kUtilityLines) {
    const std::unique_ptr<CString> reply(channel_->SendCommand(line));
    if (reply && !reply->IsEmpty()) log_.Append(*reply + "\r\n");
    vrel::Ui().Sleep(kUtilityPauseMs);
    if (!reply || reply->IsEmpty()) {
      log_.Append("Error while trying to execute 'pelk'\r\n");
      return false;
    }
  }
  return true;
}

bool CScsiFirmwareLoad::SendPatchLines() {
  for (const CString& line : patch_lines_) {
    vrel::Ui().Sleep(kPatchLinePauseMs);
    // An empty result from SendLine, a null reply or an empty one, fails the patch.
    if (SendLine(line + "\r").IsEmpty()) {
      log_.Append("Error while trying to execute patch\r\n");
      return false;
    }
  }
  return true;
}

bool CScsiFirmwareLoad::WriteBuffer() {
  CScsiDevice& device = *channel_->GetScsiDevice();
  // WriteBufferFile returns 0 on success; otherwise the device's error text goes onto the channel
  // as well as into the log.
  if (device.WriteBufferFile(*file_, 0) == 0) return true;
  CString device_text;
  channel_->SetError(device_text, device.GetError(device_text));
  log_.Append("SCSI Writebuffer Error: " + device_text + "\r\n");
  return false;
}

bool CScsiFirmwareLoad::WaitForThis(const CString& name, DWORD pause_ms) {
  const std::uint64_t start = vrel::Ui().TickCount();
  for (;;) {
    TestUnitReady();
    vrel::Ui().Sleep(pause_ms);
    const CString reply = SendLine("sho this\r");
    if (!reply.IsEmpty()) {
      if (dual_ && Holds(reply, "Controllers misconfigured")) misconfigured_ = true;
      connection_.ParseControllerReply(reply, "this");
      const CString serial = ThisValue(C::kSerialNumber);
      // The wait ends when THIS's serial number, read from the model after parsing the fresh
      // reply, occurs inside the expected name; an empty serial never ends it.
      if (!serial.IsEmpty() && name.Find(serial) >= 0) return true;
    }
    // The limit is checked only after a poll, so a wait can pass kWaitLimitS by up to one poll and
    // its pause.
    if (vrel::Ui().TickCount() - start > static_cast<std::uint64_t>(kWaitLimitS) * 1000) {
      log_.Append("Timeout Error, controller: " + name + "\r\n");
      return false;
    }
  }
}

bool CScsiFirmwareLoad::CheckFirmware(int pass) {
  // The first pass may not compare a misconfigured pair; the second controller is THIS now.
  if (pass == 0 && misconfigured_) return true;
  const CString& old_firmware = pass == 0 ? old_firmware_ : old_other_firmware_;
  const CString firmware = ThisValue(C::kFirmware);
  // Counts as updated when the old firmware text does not contain the new one: old "V86F" with new
  // "V87F" passes, an unchanged "V86F" fails.
  if (old_firmware.Find(firmware) < 0) return true;
  log_.Append("Firmware did not update, old firmware: " + old_firmware + "new firmware: " + firmware + "\r\n");
  return false;
}

bool CScsiFirmwareLoad::MovePreference(int pass) {
  TestUnitReady();
  vrel::Ui().Sleep(kSettleMs);
  CString line = "set nopref\r";
  // Pass 0 makes THIS give up its preferences; pass 1 gives the saved targets to OTHER, which is
  // then the first controller, since the second now answers as THIS.
  if (pass == 1) line.Format("set other pref=%s\r", preferred_targets_.GetString());
  SendLine(line);
  if (pass == 0) preference_cleared_ = true;
  // The partner of the controller just loaded takes the targets and answers as THIS.
  const CString& partner = pass == 0 ? second_name_ : first_name_;
  log_.Append("Waiting for preference: " + partner + "\r\n");
  vrel::Ui().Sleep(kSettleMs);
  if (!WaitForThis(partner, kSettleMs)) return false;
  if (pass == 1) preference_cleared_ = false;
  return true;
}

void CScsiFirmwareLoad::LogClearedPreference() {
  CString text;
  text.Format("The preferred targets (%s) of controller %s were cleared with \"set nopref\" and are not set "
              "again.\r\nTo set them again: \"set this pref=%s\" while %s answers as THIS, else "
              "\"set other pref=%s\"\r\n",
              preferred_targets_.GetString(), first_name_.GetString(), preferred_targets_.GetString(),
              first_name_.GetString(), preferred_targets_.GetString());
  log_.Append(text);
}

void CScsiFirmwareLoad::TestUnitReady() { channel_->GetScsiDevice()->TestUnitReady(); }

CString CScsiFirmwareLoad::SendLine(const char* line) {
  // Through the connection the line is screened and, with the channel held, reuses the open
  // device; each reply is logged, and null becomes empty.
  const std::unique_ptr<CString> reply(connection_.ExecuteCommand(line));
  if (!reply) return CString();
  log_.Append(*reply + "\r\n");
  return *reply;
}

}  // namespace vessaterm
