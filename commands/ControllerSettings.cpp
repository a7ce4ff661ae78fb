// Controller settings: the failed set's autospare, host connections, the "set this" and
// "set other" switches, and the mirrored cache and remote copy changes that restart the
// controller.
#include "link/ConnectionManager.h"
#include "model/ReleaseTests.h"
#include "commands/CliReply.h"
#include "commands/ConfigCmd.h"
#include "platform/win/UiService.h"

namespace {

using C = CControllerRecord;
using H = CHostConnectionRecord;

constexpr const char* kSettingsCaption = "Controller Settings";
constexpr const char* kAutomaticRestartQuestion =
    "WARNING: Automatic controller restart will take place. Are you sure you wish to restart "
    "your controller?";
constexpr const char* kRestartNeededQuestion =
    "WARNING: Controller restart is needed for all your changes to take effect.  Are you sure "
    "you wish to restart your controller?";

bool Holds(const CString& value, const char* word) { return value.Find(word) >= 0; }

bool AskYesNo(const char* question) {
  return MessageBox(nullptr, question, kSettingsCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// The values of a controller edit that go into CLI lines hold no control character.
bool IsSafeControllerEdit(const C& self, const C& other, const CString& autospare,
                          std::span<CHostConnectionRecord> hosts) {
  // Only the other controller's cache timer is checked, because it is the only value from that
  // record that goes into a line.
  if (!IsSafeCliLine(autospare) || !IsSafeCliLine(other.Value(C::kCacheTimer)) ||
      !AreSafeFields(self, {C::kCacheUps, C::kAllocationClass, C::kTime, C::kCacheTimer, C::kIdentifier,
                            C::kMirrorCache, C::kRemoteCopyNode})) {
    return false;
  }
  for (const CHostConnectionRecord& host : hosts) {
    if (!IsSafeRecord(host)) return false;
  }
  return true;
}

}  // namespace

// State is reset on each call. A failure in the plain options skips the mirrored cache and remote
// copy step. The restart prompt appears only while a UPS change has left restart_needed_ at 1 and
// neither a failed "set this" line nor an automatic restart has cleared it.
int CConfigCmd::ApplyControllerSettings(CControllerRecord& this_record,
                                        CControllerRecord& other_record, const CString& autospare,
                                        std::span<CHostConnectionRecord> hosts) {
  restart_needed_ = 0;
  first_result_ = 0;
  if (!IsSafeControllerEdit(this_record, other_record, autospare, hosts)) {
    // The refusal counts as the first result, so the caller sees -1.
    return first_result_ = Refuse("Configure Controller");
  }
  if (SetControllerOptions(this_record, other_record, autospare, hosts) != -1) {
    ApplyMirroredCacheAndRemoteCopy(this_record);
  }
  if (restart_needed_ == 1) PromptControllerRestart(this_record);
  return first_result_;
}

int CConfigCmd::SetControllerOptions(CControllerRecord& this_record,
                                     CControllerRecord& other_record, const CString& autospare,
                                     std::span<CHostConnectionRecord> hosts) {
  // The check is repeated because this public method can also be called on its own.
  if (!IsSafeControllerEdit(this_record, other_record, autospare, hosts)) {
    return Refuse("Configure Controller");
  }
  // A failed autospare line stops the run before any host connection is touched.
  if (SetFailedsetAutospare(autospare) == -1) return -1;
  int result = ApplyHostConnections(hosts);
  if (result == -1) return -1;
  // Worked example: UPS "NOUPS", time "NOT SET" and identifier "none" build "set this NOUPS
  // noidentifier ", with the time left out.
  const CString this_start = "set this";
  const CString other_start = "set other";
  CString this_line = this_start;
  CString other_line = other_start;
  AppendUpsOption(this_line, this_record.Value(C::kCacheUps));
  AppendAllocationClass(this_line, this_record.Value(C::kAllocationClass));
  AppendTime(this_line, this_record.Value(C::kTime));
  AppendCacheFlushTimer(this_line, this_record.Value(C::kCacheTimer));
  AppendCacheFlushTimer(other_line, other_record.Value(C::kCacheTimer));
  AppendIdentifier(this_line, this_record.Value(C::kIdentifier));
  // A line is sent only when some option was appended to its bare start.
  if (this_line != this_start) {
    result = ExecuteControllerCommand(this_line);
    // A failed "set this" line cancels the restart that its UPS option asked for.
    if (result == -1) restart_needed_ = 0;
  }
  // When "set this" was not sent, result still holds the host connections' result. The "set other"
  // line is sent only if that result is not -1.
  if (other_line != other_start && result != -1) result = ExecuteControllerCommand(other_line);
  return result;
}

int CConfigCmd::SetFailedsetAutospare(const CString& value) {
  if (value.IsEmpty()) return 0;
  // Any value other than "enable" (in any case) turns autospare off.
  return ExecuteControllerCommand(value.EqualsNoCase("enable") ? "set failedset autospare"
                                                            : "set failedset noautospare");
}

int CConfigCmd::ApplyHostConnections(std::span<CHostConnectionRecord> hosts) {
  // Every record is checked before any line is sent, so a refusal leaves all connections
  // unchanged.
  for (const CHostConnectionRecord& host : hosts) {
    if (!IsSafeRecord(host)) return Refuse("Configure Controller");
  }
  bool failed = false;
  bool passed = false;
  for (const CHostConnectionRecord& host : hosts) {
    const CString& name = host.Value(H::kHostName);
    const CString& old_name = host.Value(H::kOldHostName);
    int steps[3] = {0, 0, 0};
    // A host named "delete" is deleted under its old name. Otherwise rename, operating system and
    // unit offset run in that order and stop at that host's first -1. The other hosts still run.
    if (name.EqualsNoCase("delete")) {
      steps[0] = DeleteConnection(old_name, name);
    } else if ((steps[0] = RenameConnection(old_name, name)) != -1 &&
               (steps[1] = SetConnectionOperatingSystem(name, host.Value(H::kOperatingSystem))) != -1) {
      steps[2] = SetConnectionUnitOffset(name, host.Value(H::kUnitOffset));
    }
    for (const int step : steps) {
      failed = failed || step == -1;
      passed = passed || step == 1;
    }
  }
  // Result: -1 if any step failed, otherwise 1 if any step was sent, otherwise 0.
  return failed ? -1 : (passed ? 1 : 0);
}

int CConfigCmd::DeleteConnection(const CString& old_name, const CString& new_name) {
  // The new name only acts as the marker; just the old name is sent.
  if (old_name.IsEmpty() || !new_name.EqualsNoCase("delete")) return 0;
  return ExecuteControllerCommand("delete " + old_name);
}

int CConfigCmd::RenameConnection(const CString& old_name, const CString& new_name) {
  // Without both names nothing is renamed. The following steps then act on the new name alone, or
  // do nothing when it is empty.
  if (old_name.IsEmpty() || new_name.IsEmpty()) return 0;
  return ExecuteControllerCommand("rename " + old_name + " " + new_name);
}

int CConfigCmd::SetConnectionOperatingSystem(const CString& name, const CString& profile) {
  if (name.IsEmpty() || profile.IsEmpty()) return 0;
  return ExecuteControllerCommand("set " + name + " operating_system = " + profile);
}

int CConfigCmd::SetConnectionUnitOffset(const CString& name, const CString& offset) {
  if (name.IsEmpty() || offset.IsEmpty()) return 0;
  return ExecuteControllerCommand("set " + name + " unit_offset = " + offset);
}

void CConfigCmd::AppendUpsOption(CString& line, const CString& value) {
  // The value is searched case-sensitively for a substring, and NOUPS is tested first. Any UPS
  // change marks the controller for a restart.
  const char* option = Holds(value, "NOUPS")             ? " NOUPS "
                       : Holds(value, "DATACENTER_WIDE") ? " UPS = DATACENTER_WIDE "
                       : Holds(value, "NODE_ONLY")       ? " UPS = NODE_ONLY "
                                                         : nullptr;
  if (!option) return;
  line += option;
  restart_needed_ = 1;
}

void CConfigCmd::AppendAllocationClass(CString& line, const CString& value) {
  if (!value.IsEmpty()) line += " allocation_class= " + value + " ";
}

void CConfigCmd::AppendTime(CString& line, const CString& value) {
  // A time that contains "NOT SET" anywhere is treated as unchanged.
  if (!value.IsEmpty() && !Holds(value, "NOT SET")) line += " time=" + value + " ";
}

void CConfigCmd::AppendCacheFlushTimer(CString& line, const CString& value) {
  if (!value.IsEmpty()) line += " cache_flush_timer= " + value + " ";
}

void CConfigCmd::AppendIdentifier(CString& line, const CString& value) {
  if (value.IsEmpty()) return;
  // "none" in any case clears the identifier; any other value is sent as the new identifier.
  line += value.EqualsNoCase("none") ? CString(" noidentifier ") : " identifier = " + value + " ";
}

int CConfigCmd::ApplyMirroredCacheAndRemoteCopy(CControllerRecord& this_record) {
  CString& mirror = this_record.Value(C::kMirrorCache);
  CString& node = this_record.Value(C::kRemoteCopyNode);
  // If both values are empty, nothing is asked and the first result is left untouched.
  if (mirror.IsEmpty() && node.IsEmpty()) return 0;
  if (!AcceptValues({mirror, node}, kSettingsCaption)) return -1;
  int done = 0;
  // The mirrored cache switch runs first. Declining it gives 0 and still lets the remote copy
  // switch run.
  if (!mirror.IsEmpty()) {
    const CString command =
        mirror.EqualsNoCase("enable") ? "set this mirrored_cache" : "set this nomirrored_cache";
    done = ApplyRestartingSwitch(mirror, command, "Set Mirrored Cache", kRestartWaitSeconds,
                                 "Restarting CONTROLLER: changing Mirrored Cache setting");
    if (done == -1) return -1;
  }
  // Remote copy is switched only when SupportsRemoteCopy gives 1. A value of "none" turns it off.
  if (!node.IsEmpty() && SupportsRemoteCopy(Model()) == 1) {
    const CString command =
        node.EqualsNoCase("none") ? CString("set this NOREMOTE_COPY") : "set this REMOTE_COPY = " + node;
    const int applied = ApplyRestartingSwitch(node, command, "Set Remote Copy", kRemoteCopyWaitSeconds,
                                              "Restarting CONTROLLER: changing remote copy setting");
    if (applied == -1) return -1;
    if (applied == 1) done = 1;
  }
  // A first result of 1 is kept; otherwise this step's result replaces it.
  if (first_result_ != 1) first_result_ = done;
  return done;
}

int CConfigCmd::ApplyRestartingSwitch(CString& value, const CString& command,
                                      const char* error_caption, int wait_seconds,
                                      const char* progress) {
  // Declining empties the record's value, so a caller reading the record sees the setting as
  // unchanged.
  if (!AskYesNo(kAutomaticRestartQuestion)) {
    value.Empty();
    return 0;
  }
  if (SendRestartingSwitch(command, error_caption) == -1) return -1;
  WaitForRestart(wait_seconds, progress);
  // The controller has just restarted, so the later restart prompt is skipped.
  restart_needed_ = 0;
  return 1;
}

// Over SCSI pass-through the controller restarts before it could answer; elsewhere a
// missing reply or one the reply check would flag is a failure.
int CConfigCmd::SendRestartingSwitch(const CString& command, const char* error_caption) {
  if (connection_.GetConnectionKind() == CConnectionManager::kScsi) {
    return SendWithoutReply(command, error_caption) ? 1 : -1;
  }
  const CCliReply reply = Send(command, error_caption);
  // A refused line or disabled management access gives -1 without this step's error box.
  if (reply.IsRefused() || reply.Holds(kManagementAccessDisabled)) return -1;
  if (reply.IsMissingOrEmpty() || reply.Holds("Error") || reply.Holds("error")) {
    CString shown;
    // A missing or empty reply is explained by the connection's last error text; otherwise the
    // reply itself is shown.
    if (reply.IsMissingOrEmpty()) connection_.GetLastErrorText(shown);
    else shown = *reply.Text();
    CString text;
    text.Format("CLI command: %s error: %s", ShownCliLine(command).GetString(), shown.GetString());
    MessageBox(nullptr, text, error_caption, MB_OK | MB_ICONEXCLAMATION);
    if (first_result_ == 0) first_result_ = -1;
    return -1;
  }
  return 1;
}

void CConfigCmd::PromptControllerRestart(const CControllerRecord& this_record) {
  if (!AskYesNo(kRestartNeededQuestion)) return;
  const CString& redundancy = this_record.Value(C::kRedundancy);
  // A "dual" or "multibus" pair restarts both controllers, other before this; any other redundancy
  // restarts only this controller.
  if (redundancy.EqualsNoCase("dual") || redundancy.EqualsNoCase("multibus")) RestartBoth();
  else RestartThis();
}
