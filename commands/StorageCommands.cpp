// Device switches, spares, storage set and unit setters, host access, stopping and running
// a set, the non-destructive initialize and the deletion of a remote copy set.
#include <vector>

#include "link/ConnectionManager.h"
#include "model/Lookups.h"
#include "commands/CliReply.h"
#include "commands/ConfigCmd.h"
#include "platform/win/UiService.h"

namespace {

using D = CDeviceRecord;
using U = CUnitRecord;

// Builds controller CLI lines for single device, spare, storage set and unit settings and sends
// them through CConfigCmd's shared senders, passing the caption of the box a failure shows. Many
// setters hand a name, a value and the finished line to SetValue; the others check their input
// first and call SendChecked or SendShortChecked themselves. The composite steps (device settings,
// host access, unit run) stop at the first -1. Host access works on blank-separated name lists,
// and the helpers in the anonymous namespace compare them as set differences.
constexpr const char* kControllerSettings = "Controller settings";
constexpr const char* kSettings = "Virtual Disk Settings";

void ShowBox(const CString& text, const char* caption) {
  MessageBox(nullptr, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

// Tokenize returns the next token and advances position, then sets position to -1 once the text is
// used up. The loop tests position after each call, so the last real token is still pushed. The
// IsEmpty check keeps empty tokens out. Example: "A  B" split at " " gives {A, B}.
std::vector<CString> SplitAt(const CString& text, const char* delimiters) {
  std::vector<CString> names;
  int position = 0;
  for (CString name = text.Tokenize(delimiters, position); position >= 0;
       name = text.Tokenize(delimiters, position)) {
    if (!name.IsEmpty()) names.push_back(name);
  }
  return names;
}

std::vector<CString> SplitAtBlanks(const CString& text) { return SplitAt(text, " "); }

// Exact comparison with case, so "host1" and "HOST1" are different names.
bool HoldsName(const std::vector<CString>& names, const CString& name) {
  for (const CString& other : names) {
    if (other == name) return true;
  }
  return false;
}

// The names of one list that the other lacks, joined by ','.
CString MissingNames(const std::vector<CString>& from, const std::vector<CString>& other) {
  // Keeps the order of from, and a name repeated in from is listed each time. Example: from {A, B,
  // C} and other {B} give "A,C".
  CString list;
  for (const CString& name : from) {
    if (HoldsName(other, name)) continue;
    if (!list.IsEmpty()) list += ',';
    list += name;
  }
  return list;
}

}  // namespace

int CConfigCmd::SetTransferRate(const CString& device, const CString& rate) {
  return SetValue(device, rate, "Set " + device + " transfer_rate_requested=" + rate, kControllerSettings);
}

// Any value other than enable, in any case, sends notransportable.
int CConfigCmd::SetDeviceTransportable(const CString& device, const CString& value) {
  const CString command =
      "Set " + device + (value.EqualsNoCase("enable") ? " transportable" : " notransportable");
  return SetValue(device, value, command, kControllerSettings);
}

int CConfigCmd::SetCopySpeed(const CString& set, const CString& value) {
  return SetValue(set, value, "set " + set + " copy=" + value, kControllerSettings);
}

int CConfigCmd::SetReplacementPolicy(const CString& set, const CString& value) {
  // Only nopolicy, in any case, sends the bare switch; any other text goes in verbatim as
  // policy=value.
  const CString command =
      value.EqualsNoCase("nopolicy") ? "set " + set + " nopolicy " : "set " + set + " policy=" + value;
  return SetValue(set, value, command, kControllerSettings);
}

// Reconstruct rate and read source use the virtual-disk caption, while copy speed and policy use
// the controller one.
int CConfigCmd::SetReconstructRate(const CString& set, const CString& value) {
  return SetValue(set, value, "set " + set + " reconstruct=" + value, kSettings);
}

int CConfigCmd::SetReadSource(const CString& set, const CString& value) {
  return SetValue(set, value, "set " + set + " read_source=" + value, kSettings);
}

int CConfigCmd::SetMaxCachedTransfer(const CString& unit, const CString& value) {
  return SetValue(unit, value, "set " + unit + " maximum_cached_transfer=" + value, kSettings);
}

int CConfigCmd::SetMaxReadCachedTransfer(const CString& unit, const CString& value) {
  return SetValue(unit, value, "set " + unit + " max_read_cached_transfer_size=" + value, kSettings);
}

int CConfigCmd::SetMaxWriteCachedTransfer(const CString& unit, const CString& value) {
  return SetValue(unit, value, "set " + unit + " max_write_cached_transfer_size=" + value, kSettings);
}

int CConfigCmd::SetPreferredPath(const CString& unit, const CString& value) {
  // Nothing to set returns 0 and sends nothing.
  if (unit.IsEmpty() || value.IsEmpty()) return 0;
  // Only this, other or none, in any case, map to a switch. The value itself is never put in the
  // line, so any other text gets a box and 0.
  const char* path = value.EqualsNoCase("this")    ? " PREFERRED_PATH = this"
                     : value.EqualsNoCase("other") ? " PREFERRED_PATH = other"
                     : value.EqualsNoCase("none")  ? " NOPREFERRED_PATH"
                                                : nullptr;
  if (!path) {
    ShowBox("Unknown preferred path param", "Set Virtual Disk Proberties");
    return 0;
  }
  return SendChecked("set " + unit + path, kSettings);
}

int CConfigCmd::ApplyDeviceSettings(const CDeviceRecord& device) {
  const CString& name = device.Value(D::kNameStart);
  // The transfer rate goes first. A -1 returns at once, so transportable is not tried after a
  // failed rate.
  const int rate = SetTransferRate(name, device.Value(D::kTransfer));
  if (rate == -1) return -1;
  const int transportable = SetDeviceTransportable(name, device.Value(D::kTransportable));
  if (transportable == -1) return -1;
  // 1 if either setter gave 1, else 0. Example: rate 1 and transportable 0 give 1.
  return rate == 1 || transportable == 1 ? 1 : 0;
}

int CConfigCmd::AddSpare(const CString& device) {
  const D* record = Model() ? Model()->Device(FindDeviceByName(Model(), device)) : nullptr;
  if (!record) return -1;
  // The device must be in the model and its used-by count must read "0". Any other count means it
  // already belongs to a configuration, and no add is sent.
  if (record->Value(D::kUsedByNum) != "0") {
    ShowBox(device + " is already used in a configuration.", "Make Spare");
    return -1;
  }
  return SendShortChecked("add spare " + device, "Make Spare");
}

int CConfigCmd::DeleteSpare(const CString& device) {
  const D* record = Model() ? Model()->Device(FindDeviceByName(Model(), device)) : nullptr;
  if (!record) return -1;
  // A spare is recognized by a nonzero used-by count whose first used-by entry is SPARESET.
  if (record->Value(D::kUsedByNum) == "0" || ListEntry(record->used_by, 0) != "SPARESET") {
    ShowBox(device + " is not configured as a spare.", "Remove Spare");
    return -1;
  }
  return SendShortChecked("delete spare " + device, "Remove Spare");
}

// Host access lists are compared name by name: HOST1 and HOST10 are different hosts.
int CConfigCmd::SetHostAccess(const CString& access, const CString& unit) {
  if (access.IsEmpty() || unit.IsEmpty()) return 0;
  if (!AcceptValues({access, unit}, "Host Access")) return -1;
  const U* record = Model() ? Model()->Unit(FindUnitByName(Model(), unit)) : nullptr;
  // A unit not found in the model counts as having no hosts, so every chosen name is enabled.
  const std::vector<CString> current = SplitAtBlanks(record ? record->Value(U::kHostAccess) : CString());
  // None empties the chosen list, so every current name is disabled.
  const std::vector<CString> chosen = access == "None" ? std::vector<CString>() : SplitAtBlanks(access);
  // Example: current "A B" and chosen "B C" give disable "A" and enable "C". Names in both lists
  // are not sent.
  const CString disable = MissingNames(current, chosen);
  const CString enable = MissingNames(chosen, current);
  // Disabling runs before enabling. A disable list that is just the word None is not sent.
  if (!disable.IsEmpty() && disable != "None" &&
      SendChecked("set " + unit + " disable_access = " + disable, "Host Access") == -1) {
    return -1;
  }
  if (!enable.IsEmpty() && SendChecked("set " + unit + " enable_access = " + enable, "Host Access") == -1) {
    return -1;
  }
  // Returns 1 even when both lists were empty and nothing was sent.
  return 1;
}

// Only a unit open to all is added open; a list is enabled after the add, so that the unit
// is never open to more than it was.
CString CConfigCmd::AddedBackAccessSwitch(const CString& access) {
  return access.EqualsNoCase("ALL") ? CString(" enable_access_path=ALL") : CString(" disable_access_path=ALL ");
}

int CConfigCmd::EnableAccessList(const CString& unit, const CString& access, const char* title) {
  // Only a real list is enabled here. Empty, None and ALL return 0, since the add line has already
  // opened the unit to ALL or closed it.
  if (access.IsEmpty() || access.EqualsNoCase("None") || access.EqualsNoCase("ALL")) return 0;
  return SendChecked("set " + unit + " enable_access_path=" + AccessPathList(access), title);
}

CString CConfigCmd::AccessPathList(const CString& access) {
  if (access.EqualsNoCase("ALL")) return "ALL";
  // Splits at blanks, commas and parentheses and rejoins with commas inside one pair of
  // parentheses. Comparing against an empty list keeps every name. Example: "(H1, H2) H3" gives
  // "(H1,H2,H3)".
  return "(" + MissingNames(SplitAt(access, " ,()"), {}) + ")";
}

int CConfigCmd::SetUnitRun(const CString& name) {
  if (name.IsEmpty()) return 0;
  if (!AcceptValues({name}, kSettings)) return -1;
  // A -1 from norun stops before run; otherwise the run line's result is returned.
  if (SendShortChecked("set " + name + " norun", kSettings) == -1) return -1;
  return SendShortChecked("set " + name + " run", kSettings);
}

int CConfigCmd::InitNoDestroy(const CString& set, const CString& save_configuration) {
  // Any value but enable, in any case, sends NOSAVE_CONFIGURATION.
  const char* save =
      save_configuration.EqualsNoCase("enable") ? " SAVE_CONFIGURATION" : " NOSAVE_CONFIGURATION";
  return SendChecked("init " + set + " nodestroy" + save, "Init Storage");
}

int CConfigCmd::DeleteRemoteCopySet(int unit) {
  // -1 means no unit. A unit in no remote copy set also returns 0 with nothing sent.
  if (unit == -1) return 0;
  const CRemoteCopySetRecord* set =
      Model() ? Model()->RemoteCopySet(FindRemoteCopySetOfUnit(Model(), unit)) : nullptr;
  if (!set) return 0;
  const CString command = "delete " + set->Value(CRemoteCopySetRecord::kName);
  const CCliReply reply = Send(command, "Delete Remote Copy Set");
  if (reply.IsRefused()) return -1;
  return CheckCliReply(connection_, reply.Text(), command, "Delete Remote Copy Set");
}
