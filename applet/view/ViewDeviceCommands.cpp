// The view's device commands: adding new devices, locating, making and removing spares and
// removing a member from a redundant set. The menu forms act on the highlighted devices of
// the physical view, the popup forms on the popup's device or row.
#include <algorithm>
#include <memory>

#include "applet/physical/SlotCodes.h"
#include "applet/view/AppletView.h"
#include "applet/view/ViewUpdater.h"
#include "commands/CliReply.h"
#include "commands/ConfigCmd.h"
#include "link/ConfigLockGuard.h"
#include "link/ConnectionManager.h"
#include "link/FrameContext.h"
#include "link/ReReadRule.h"
#include "model/Lookups.h"
#include "platform/win/UiService.h"

using namespace vrel::physical;

namespace {

constexpr const char* kRemoveMember = "Remove Member";
// The passes after "run config" while the controller is still scanning.
constexpr int kScanRetries = 5;
// Pause between rescans in Add Devices. The first rescan plus kScanRetries more, 1000 ms apart,
// give up to 6 rescans and 5 seconds of waiting.
constexpr DWORD kScanRetryMs = 1000;

// Set kinds whose members may be removed while the set is in its normal state.
bool IsRedundantKind(int type) {
  // A type of -1, which OnRemoveMember starts from, falls to the default, so that device is
  // refused.
  switch (type) {
    case StorageType::kMirrorset:
    case StorageType::kRaid10:
    case StorageType::kRaidset:
    case StorageType::kConcatStripeset:
    case StorageType::kConcatRaidset:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Returns false in two ways: a missing or empty reply shows the connection's last error text in a
// box under caption, while a reply containing kManagementAccessDisabled returns false with no box
// of its own. Only a nonempty reply without that marker counts as success.
bool CAppletView::StepReplied(CConnectionManager& connection, const CString* reply, const char* caption) {
  if (!reply || reply->IsEmpty()) {
    CString text;
    connection.GetLastErrorText(text);
    vrel::Ui().MessageBox(nullptr, text.Str(), caption, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return reply->Find(kManagementAccessDisabled) < 0;
}

// Walks ports 1..kPorts and, within each, targets 0..kTargets-1. Callers therefore get devices
// sorted by port and then by target, and OnLocate relies on that order. Slots with the empty
// device code, or with no kind bits in their code, are skipped before the highlight test.
std::vector<CAppletView::Slot> CAppletView::HighlightedDeviceSlots() {
  std::vector<Slot> found;
  CPhysicalView& view = PhysicalView();
  for (int port = 1; port <= kPorts; ++port) {
    for (int target = 0; target < kTargets; ++target) {
      const long location = static_cast<long>(DeviceLocation(port, target));
      const long code = view.GetSlotState(location);
      if (code == SlotCode(kDeviceSlot, kStateEmpty) || (code & kSlotKindMask) == 0) continue;
      // Only an exact 1 from IsHighlighted counts as highlighted.
      if (view.IsHighlighted(location) == 1) found.push_back({port, target});
    }
  }
  return found;
}

// The reread runs under a wait cursor, and always is passed to ReRead unchanged. A null result
// leaves the views as they are.
void CAppletView::RefreshAfter(CReReadRule& rule, bool always) {
  vrel::Ui().BeginWaitCursor();
  CSubsystemRecord* model = rule.ReRead(always);
  vrel::Ui().EndWaitCursor();
  if (!model) return;
  CViewUpdater updater;
  updater.RefreshViews(model);
}

// Null without a model. Otherwise it is whatever the model's Device returns for the index
// FindDeviceByPortTarget gives, which callers still test for null.
const CDeviceRecord* CAppletView::DeviceAt(const Slot& slot) {
  CSubsystemRecord* model = Model();
  return model ? model->Device(FindDeviceByPortTarget(model, slot.port, slot.target)) : nullptr;
}

// Only a device popup yields a device; a virtual disk popup or any other kind gives null.
const CDeviceRecord* CAppletView::PopupDevice() {
  const PopupSelection& popup = GetPopupSelection();
  return popup.kind == kDevicePopup ? DeviceAt({popup.port, popup.target}) : nullptr;
}

void CAppletView::OnAddDevices() {
  CConnectionManager* connection = ChangeConnection();
  if (!connection) return;
  // Cancel ends the command here, before the config lock is asked for.
  if (MessageBox("Please insert the new devices into your system,\nthen press OK to have the controller scan for these devices",
                 "Add Devices", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
    return;
  }
  // The lock is kept across run config, the rescans and every initialize line, and is released
  // just before the views are redrawn.
  CConfigLockGuard lock(*connection);
  if (!lock.IsGranted()) return;
  {
    // The block ends the reply's lifetime before the rescans start.
    const std::unique_ptr<CString> reply(connection->ExecuteCommand("run config"));
    if (!StepReplied(*connection, reply.get(), "Error - Add Devices")) return;
  }
  // A null model is taken to mean the controller is still scanning, so it is asked again, up to
  // kScanRetries more times.
  CSubsystemRecord* model = connection->Rescan();
  for (int retry = 0; !model && retry < kScanRetries; ++retry) {
    vrel::Ui().Sleep(kScanRetryMs);
    model = connection->Rescan();
  }
  // Without a fresh model nothing is known about the new devices.
  if (!model) return;
  for (int i = 0; i < model->DeviceCount(); ++i) {
    const CDeviceRecord* device = model->Device(i);
    // Only devices whose size value is empty get an initialize line; a device with any size text
    // is skipped. The line names the device by its name value.
    if (!device || !device->Value(CDeviceRecord::kSize).IsEmpty()) continue;
    const std::unique_ptr<CString> reply(connection->ExecuteCommand("initialize " + device->Value(CDeviceRecord::kNameStart)));
    // The first failed initialize ends the command without redrawing, so the new devices after it
    // get no initialize line.
    if (!StepReplied(*connection, reply.get(), "Initialize Error")) return;
  }
  // The redraw uses the rescanned model directly, not a reread rule.
  lock.Release();
  CViewUpdater updater;
  updater.RefreshViews(model);
}

// A selected virtual disk row takes precedence: its unit is located and the highlights are
// ignored. Otherwise the first highlighted device of each port is located. For example, highlights
// at (1,0), (1,3) and (2,5) locate (1,0) and (2,5).
void CAppletView::OnLocate() {
  CConnectionManager* connection = CommandConnection();
  if (!connection || IsViewingConfigFile()) return;
  // GetNextItem(-1, LVNI_SELECTED) gives the first selected row, or -1 when none is selected.
  const int row = VirtualDiskList().GetNextItem(-1, LVNI_SELECTED);
  if (row >= 0) {
    connection->Locate(Panes().RowUnit(row));
    return;
  }
  bool located = false;
  int located_port = 0;
  for (const Slot& slot : HighlightedDeviceSlots()) {
    // The first highlighted device of each port.
    if (slot.port == located_port) continue;
    const CDeviceRecord* device = DeviceAt(slot);
    // A highlighted slot without a device record ends the walk. Devices already located stay
    // located, and if none was, the box below reports that nothing is selected.
    if (!device) break;
    connection->Locate(device->Value(CDeviceRecord::kNameStart));
    located = true;
    // Because slots arrive sorted by port, comparing with the last located port is enough to skip
    // the rest of that port.
    located_port = slot.port;
  }
  if (!located) {
    MessageBox("No Virtual Disk or Device selected to locate.", "Locate", MB_OK | MB_ICONEXCLAMATION);
  }
}

// A device popup locates by device name and does nothing when the model lacks the device. A
// virtual disk popup with an empty name shows the box instead. Any other popup kind does nothing.
void CAppletView::OnLocatePopup() {
  CConnectionManager* connection = CommandConnection();
  if (!connection || IsViewingConfigFile()) return;
  const PopupSelection& popup = GetPopupSelection();
  if (popup.kind == kDevicePopup) {
    if (const CDeviceRecord* device = PopupDevice()) connection->Locate(device->Value(CDeviceRecord::kNameStart));
  } else if (popup.kind == kVirtualDiskPopup) {
    if (popup.name.IsEmpty()) {
      MessageBox("No Virtual Disk or Device selected to locate.", "Locate", MB_OK | MB_ICONEXCLAMATION);
    } else {
      connection->Locate(popup.name);
    }
  }
}

// The menu forms act on every highlighted device under the config lock; the popup forms act on one
// device and take no lock here.
void CAppletView::OnMakeSpare() { ChangeSpares(true); }
void CAppletView::OnRemoveSpare() { ChangeSpares(false); }
void CAppletView::OnMakeSparePopup() { ChangeSpareOfPopupDevice(true); }
void CAppletView::OnRemoveSparePopup() { ChangeSpareOfPopupDevice(false); }

// Calls AddSpare or DeleteSpare on one CConfigCmd for each highlighted device, stopping at the
// first slot without a device record. The calls' results are not checked.
void CAppletView::ChangeSpares(bool make) {
  CConnectionManager* connection = ChangeConnection();
  if (!connection) return;
  CConfigLockGuard lock(*connection);
  if (!lock.IsGranted()) return;
  CReReadRule rule(*connection);
  // The command is built on an empty virtual disk record; only its spare calls are used.
  CVirtualDiskRecord request;
  CConfigCmd command(*connection, request);
  // True once any highlighted slot had a device. It decides both the reread and the warning.
  bool visited = false;
  for (const Slot& slot : HighlightedDeviceSlots()) {
    const CDeviceRecord* device = DeviceAt(slot);
    if (!device) break;
    visited = true;
    const CString name = device->Value(CDeviceRecord::kNameStart);
    if (make) {
      command.AddSpare(name);
    } else {
      command.DeleteSpare(name);
    }
  }
  lock.Release();
  // Remove Spare reads the subsystem again in any case, Make Spare after an accepted line.
  if (visited || !make) RefreshAfter(rule, !make);
  // The warning comes after any reread, so for Remove the views are already refreshed when it
  // appears.
  if (!visited) {
    MessageBox(make ? "No Devices selected to Make Spare!" : "No Devices selected to Remove Spare!",
               make ? "Make Spare" : "Remove Spare", MB_OK | MB_ICONEXCLAMATION);
  }
}

// No config lock and no box. A missing connection, a popup that is not a device, or a device
// without a record ends silently. A result of -1 from the spare call skips the reread; any other
// result rereads with the rule's default.
void CAppletView::ChangeSpareOfPopupDevice(bool make) {
  CConnectionManager* connection = ChangeConnection();
  // The connection is tested first, so a non-null device also means the connection dereferenced
  // below is non-null.
  const CDeviceRecord* device = connection ? PopupDevice() : nullptr;
  if (!device) return;
  CReReadRule rule(*connection);
  CVirtualDiskRecord request;
  CConfigCmd command(*connection, request);
  const CString name = device->Value(CDeviceRecord::kNameStart);
  if ((make ? command.AddSpare(name) : command.DeleteSpare(name)) == -1) return;
  RefreshAfter(rule);
}

// Walks the highlighted devices in port/target order and asks about each one separately. A device
// that belongs to no set ends the walk. A refused device only sets refused and the walk goes on.
void CAppletView::OnRemoveMember() {
  CConnectionManager* connection = ChangeConnection();
  if (!connection) return;
  CConfigLockGuard lock(*connection);
  if (!lock.IsGranted()) return;
  CReReadRule rule(*connection);
  // The sets this command has already taken a member from run reduced.
  std::vector<CString> reduced;
  // Matches case-insensitively against the sets already reduced in this run. For example, with two
  // highlighted members of one mirrorset, the second is refused once the first has been removed.
  auto is_reduced = [&reduced](const CString& set_name) {
    return std::any_of(reduced.begin(), reduced.end(), [&](const CString& r) { return r.EqualsNoCase(set_name); });
  };
  bool visited = false;
  bool refused = false;
  // The subsystem is read again wherever the command ends, but at a failed line or at a
  // Cancel after a refused device; then only when a line was accepted.
  bool reread = true;
  for (const Slot& slot : HighlightedDeviceSlots()) {
    const CDeviceRecord* device = DeviceAt(slot);
    if (!device) break;
    visited = true;
    const CString name = device->Value(CDeviceRecord::kNameStart);
    // A used-by count of exactly "0" ends the whole walk, not just this device.
    if (device->Value(CDeviceRecord::kUsedByNum) == "0") {
      MessageBox(name + " is not a member of any virtual disk.", kRemoveMember, MB_OK | MB_ICONEXCLAMATION);
      break;
    }
    // The first entry of the device's used-by list is taken as its set.
    const CString set_name = ListEntry(device->used_by, 0);
    // Nothing of the previous device's set may carry over to this one.
    int type = -1, state = -1;
    CSubsystemRecord* model = Model();
    // GetStoragesetType fills type and state and gives the index for Storageset. A missing set
    // leaves set null, which counts as not normal.
    const CStoragesetRecord* set = model->Storageset(GetStoragesetType(model, set_name, type, state));
    // Normal means the displayed text of the set's state is exactly "Good".
    const bool normal = set && StateDisplayText(set->Value(CStoragesetRecord::kState)) == "Good";
    if (!IsRedundantKind(type) || !normal || is_reduced(set_name)) {
      MessageBox(name + " cannot be removed.", kRemoveMember, MB_OK | MB_ICONEXCLAMATION);
      refused = true;
      continue;
    }
    CString question;
    question.Format("Removing member %s, continue?", name.GetString());
    const int answer = MessageBox(question, kRemoveMember, MB_YESNOCANCEL | MB_ICONINFORMATION);
    // Traced: if device A was refused and the user presses Cancel on B, reread becomes false.
    // Cancel with no earlier refusal keeps it true.
    if (answer == IDCANCEL) {
      reread = !refused;
      break;
    }
    // No skips only this device, and its set stays unreduced, so another member of the same set
    // may still be offered.
    if (answer != IDYES) continue;
    // For set S and device D this sends "set S remove=D".
    const CString line = "set " + set_name + " remove=" + name;
    const std::unique_ptr<CString> reply(connection->ExecuteCommand(line));
    // A failed line ends the walk and passes always=false to the reread.
    if (!CheckCliReply(*connection, reply.get(), line, "Reduce Member")) {
      reread = false;
      break;
    }
    // The set is recorded only after the controller accepted the line.
    reduced.push_back(set_name);
  }
  // The warning is shown while the lock is still held, before the reread.
  if (!visited) MessageBox("No Devices selected to Remove Member!", kRemoveMember, MB_OK | MB_ICONEXCLAMATION);
  lock.Release();
  RefreshAfter(rule, reread);
}
