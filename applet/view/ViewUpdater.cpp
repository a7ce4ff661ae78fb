/*
 * Pushes a subsystem model into the views. RefreshViews runs, under the wait cursor, the slot
 * refresh of the physical view, the virtual disk and association list fills with counted captions,
 * and then the status roll-up for the status bar icons and the console report. A slot's state is a
 * kind code ORed with a state code, placed at a location built from the port and target.
 * FillVirtualDiskList sets virtual_disk_not_good_ and RollUpStatus reads it, so a fill has to come
 * before each status report. Highlighting walks a unit down through nested storagesets to the
 * devices they hold.
 */
#include "applet/view/ViewUpdater.h"

#include <cmath>

#include "applet/view/MainStatusBar.h"
#include "applet/view/ViewHost.h"
#include "applet/view/ViewPanes.h"
#include "platform/afx/Crt.h"
#include "link/ConnectionManager.h"
#include "model/Lookups.h"
#include "platform/win/UiService.h"
#include "applet/physical/SlotCodes.h"

using namespace vrel::physical;

namespace {

// Null when there is no view host, so every caller checks the result before use.
CViewPanes* Panes() {
  CViewHost* host = GetViewHost();
  return host ? host->GetViewPanes() : nullptr;
}

CPhysicalView* PhysicalView() {
  CViewPanes* panes = Panes();
  return panes ? panes->PhysicalView() : nullptr;
}

// Takes the value by copy, so uppercasing leaves the caller's string alone; the match ignores case
// only when text is already uppercase.
bool Contains(CString value, const char* text) {
  value.MakeUpper();
  return value.Find(text) >= 0;
}

// The set's members whose member state is the word.
int MembersInState(const CStoragesetRecord& set, const char* word) {
  // Compares states without case over the first ListCount entries, the count the set's
  // member-number pair gives for its member list.
  int count = 0;
  const int members = ListCount(set.Pair(CStoragesetRecord::kMemberNum), set.members);
  for (int i = 0; i < members; ++i) count += ListEntry(set.member_states, i).EqualsNoCase(word) ? 1 : 0;
  return count;
}

// Only the set index is used; the type and state outputs are dropped. Callers treat a null result
// as a name that is not a set, such as a device name.
CStoragesetRecord* FindSet(CSubsystemRecord* model, const CString& name) {
  int type = 0, state = 0;
  return model->Storageset(GetStoragesetType(model, name, type, state));
}

void SetCaption(CWnd* caption, const char* format, int count) {
  if (!caption) return;
  CString text;
  text.Format(format, count);
  caption->SetWindowText(text);
}

// Raises one position of the status string to "1", padding a short string with "0".
void RaisePosition(CString& status, int position) {
  while (status.GetLength() <= position) status += "0";
  // For example, "01" raised at 4 is padded to "01000" and becomes "01001".
  status.SetAt(position, '1');
}

}  // namespace

// The list fill must come before ReportSubsystemStatus, because RollUpStatus reads
// virtual_disk_not_good_, which the fill sets.
void CViewUpdater::RefreshViews(CSubsystemRecord* model) {
  vrel::UiService& ui = vrel::Ui();
  ui.BeginWaitCursor();
  UpdateDeviceSlots(model);
  FillVirtualDiskList(model);
  FillAssociationList(model);
  ReportSubsystemStatus();
  ui.EndWaitCursor();
  if (CViewHost* host = GetViewHost()) host->RepaintViews();
}

void CViewUpdater::SetDefinitionFile(const CString& path) {
  if (CPhysicalView* view = PhysicalView()) view->SetDefinitionFile(path);
  // An empty path still reaches the view but loads no palette.
  if (!path.IsEmpty()) LoadControlPalette();
}

void CViewUpdater::LoadControlPalette() {
  CViewHost* host = GetViewHost();
  CPhysicalView* view = PhysicalView();
  if (!host || !view) return;
  auto palette = std::make_unique<CPalette>();
  // When the palette cannot be created from the view's entries, the host is handed a null pointer
  // instead.
  if (!palette->CreatePalette(view->GetPalette())) palette.reset();
  host->SetPalette(std::move(palette));
}

void CViewUpdater::ResetDeviceSlots() {
  CPhysicalView* view = PhysicalView();
  if (!view) return;
  // Ports run 1 to kPorts and targets 0 to kTargets - 1, the same ranges DeviceLocation maps
  // through port - 1.
  for (int port = 1; port <= kPorts; ++port) {
    for (int target = 0; target < kTargets; ++target) {
      view->SetSlotState(vrel::physical::DeviceLocation(port, target), SlotCode(kDeviceSlot, kStateEmpty), 0);
    }
  }
  view->SetSlotState(kBottomController, SlotCode(kControllerSlot, kStateEmpty), 0);
  view->SetSlotState(kTopController, SlotCode(kControllerSlot, kStateEmpty), 0);
}

long CViewUpdater::GetDeviceKindCode(const CString& type) {
  if (type == "disk") return kDeviceSlot;
  if (type == "tape") return 0x20000;
  if (type == "cdrom") return 0x30000;
  return -1;
}

long CViewUpdater::DeviceLocation(const CSubsystemRecord* model, int device) {
  const CDeviceRecord* d = model ? model->Device(device) : nullptr;
  if (!d) return -1;
  const long port = vrel::crt::AtoI(d->Value(CDeviceRecord::kPort));
  const long target = vrel::crt::AtoI(d->Value(CDeviceRecord::kTarget));
  // Kind, (port - 1) * 256 and target are ORed, so a disk on port 2, target 3 gives the kind code
  // | 0x103. An unknown kind of -1 has every bit set, so the whole result stays -1.
  return GetDeviceKindCode(d->Value(CDeviceRecord::kType)) | ((port - 1) * 256) | target;
}

void CViewUpdater::UpdateDeviceSlots(CSubsystemRecord* model) {
  // Resets first, so a slot whose device has left the model shows empty, even when the method
  // returns early after this.
  ResetDeviceSlots();
  CPhysicalView* view = PhysicalView();
  if (!view || !model || view->GetDefinitionFile().IsEmpty()) return;
  for (int d = 0; d < model->DeviceCount(); ++d) {
    if (!model->Device(d)) continue;
    // The state code is always ORed with kDeviceSlot, whatever the device's own kind;
    // DeviceLocation alone carries that kind.
    view->SetSlotState(DeviceLocation(model, d), kDeviceSlot | GetDeviceStateCode(model, d), 0);
  }
  SetControllerSlots(model);
  LoadControlPalette();
}

void CViewUpdater::SetControllerSlots(CSubsystemRecord* model) {
  // A missing controller or empty status gives 1, "good" together with a SCSI id gives 0, and any
  // other status gives 2.
  auto state_of = [](const CControllerRecord* c) -> long {
    if (!c || c->Value(CControllerRecord::kStatus).IsEmpty()) return 1;
    if (c->Value(CControllerRecord::kStatus).EqualsNoCase("good") && !c->Value(CControllerRecord::kScsiId).IsEmpty()) return 0;
    return 2;
  };
  auto redundant = [](const CControllerRecord* c) {
    if (!c) return false;
    const CString& r = c->Value(CControllerRecord::kRedundancy);
    return r.EqualsNoCase("single") || r.EqualsNoCase("dual") || r.EqualsNoCase("multibus");
  };
  CControllerRecord* self = model->Controller(CSubsystemRecord::kThis);
  CControllerRecord* other = model->Controller(CSubsystemRecord::kOther);
  long this_state = state_of(self);
  // With a single controller, OTHER is shown as state 1, the same as a missing one.
  long other_state = model->controller_count == 1 ? 1 : state_of(other);
  // One controller's SCSI id places both: THIS one's unless only OTHER's redundancy says.
  const bool other_decides = !redundant(self) && redundant(other);
  const CControllerRecord* deciding = other_decides ? other : self;
  // The family comes from THIS controller even when OTHER decides the placement. Family "80" puts
  // id "6" on top; all others put "7" on top. For example, if THIS is not redundant and OTHER is
  // "dual" with id "7", OTHER takes the top slot and THIS the bottom.
  const bool family80 = self && self->Value(CControllerRecord::kFamily) == "80";
  const CString id = deciding ? deciding->Value(CControllerRecord::kScsiId) : CString();
  const bool deciding_on_top = family80 ? id == "6" : id == "7";
  const long deciding_slot = deciding_on_top ? kTopController : kBottomController;
  const long other_slot = deciding_on_top ? kBottomController : kTopController;
  // Not null-checked here: UpdateDeviceSlots has already checked the view and the model before it
  // calls this method.
  CPhysicalView* view = PhysicalView();
  view->SetSlotState(deciding_slot, kControllerSlot | (other_decides ? other_state : this_state), 0);
  view->SetSlotState(other_slot, kControllerSlot | (other_decides ? this_state : other_state), 0);
}

// The checks run in order: "bad" status is failed, no users is available, then only the first
// used_by entry decides between the spare set, the failed set, or membership in a named set.
int CViewUpdater::GetDeviceStateCode(CSubsystemRecord* model, int device) {
  CDeviceRecord* d = model ? model->Device(device) : nullptr;
  if (!d) return kStateEmpty;
  if (d->Value(CDeviceRecord::kStatus) == "bad") return kStateFailed;
  if (d->Value(CDeviceRecord::kUsedByNum) == "0") return kStateAvailable;
  const CString user = ListEntry(d->used_by, 0);
  if (user == "SPARESET") return kStateSpare;
  if (user == "FAILEDSET") return kStateFailed;
  CStoragesetRecord* set = FindSet(model, user);
  if (!set) return kStateGood;
  const int members = ListCount(set->Pair(CStoragesetRecord::kMemberNum), set->members);
  for (int i = 0; i < members; ++i) {
    // Members are matched to the device by its name value.
    if (ListEntry(set->members, i) != d->Value(CDeviceRecord::kNameStart)) continue;
    const CString member_state = ListEntry(set->member_states, i);
    if (member_state.EqualsNoCase("COPYING")) return kStateReconstructing;
    // A reconstructing member counts as reconstructing only while it is the set's sole
    // reconstructing member; with two or more, it shows good, in line with SetState turning such a
    // raidset into INITIALIZING.
    if (member_state.EqualsNoCase("RECONSTRUCTING")) return MembersInState(*set, "RECONSTRUCTING") == 1 ? kStateReconstructing : kStateGood;
    return kStateGood;
  }
  // A device that is not among the set's listed members shows good.
  return kStateGood;
}

// Matches state values without case. In two cases it rewrites the set's state in the model to
// "INITIALIZING", so later reads such as GetVirtualDiskStateCode see the rewritten value. The
// model argument is unused.
CViewUpdater::UnitState CViewUpdater::SetState(CSubsystemRecord*, CStoragesetRecord& set, int kind) {
  CString& value = set.Value(CStoragesetRecord::kState);
  if (value.EqualsNoCase("NORMAL")) return {CViewPanes::kGood, false};
  if (value.EqualsNoCase("INITIALIZING")) return {CViewPanes::kInitializing, false};
  if (value.EqualsNoCase("INOPERATIVE")) return {CViewPanes::kFailed, true};
  if (value.EqualsNoCase("REDUCED")) return {CViewPanes::kReduced, true};
  if (value.EqualsNoCase("RECONSTRUCT")) {
    // For example, a raidset of three with two members RECONSTRUCTING is rewritten to INITIALIZING
    // and is not counted as not good.
    if ((kind == StorageType::kRaidset || kind == StorageType::kConcatRaidset) && MembersInState(set, "RECONSTRUCTING") >= 2) {
      value = "INITIALIZING";
      return {CViewPanes::kInitializing, false};
    }
    return {CViewPanes::kReconstructing, true};
  }
  if (value.EqualsNoCase("RECONSTRUCTING")) {
    if (kind == StorageType::kMirrorset && MembersInState(set, "NORMALIZING") >= 1) {
      value = "INITIALIZING";
      return {CViewPanes::kInitializing, false};
    }
    return {CViewPanes::kReconstructing, true};
  }
  // Any unrecognised state value shows good.
  return {CViewPanes::kGood, false};
}

CViewUpdater::UnitState CViewUpdater::MemberSetsState(CSubsystemRecord* model, CStoragesetRecord& set, int kind) {
  // Starts at state 0, not good false. Reduced and failed take the maximum with the state so far,
  // but the reconstructing branches assign directly, so a later member's value replaces an earlier
  // one.
  UnitState result;
  const int members = ListCount(set.Pair(CStoragesetRecord::kMemberNum), set.members);
  for (int i = 0; i < members; ++i) {
    CStoragesetRecord* member = FindSet(model, ListEntry(set.members, i));
    // Skips members that are not sets, such as plain devices, and a set that lists itself.
    if (!member || member == &set) continue;
    const CString& value = member->Value(CStoragesetRecord::kState);
    if (value.EqualsNoCase("REDUCED")) {
      result.state = std::max(result.state, static_cast<int>(CViewPanes::kReduced));
      result.not_good = true;
    } else if (value.EqualsNoCase("INOPERATIVE")) {
      result.state = std::max(result.state, static_cast<int>(CViewPanes::kFailed));
      result.not_good = true;
    } else if (value.EqualsNoCase("RECONSTRUCTING") || value.EqualsNoCase("RECONSTRUCT") || value.EqualsNoCase("COPYING")) {
      // A normalizing member makes the unit initializing and rewrites the parent set's own state,
      // leaving not_good as it was.
      if (MembersInState(*member, "NORMALIZING") > 0) {
        result.state = CViewPanes::kInitializing;
        set.Value(CStoragesetRecord::kState) = "INITIALIZING";
      } else {
        // Raid10 shows reconstructing; the concatenation kinds show initializing, but both are
        // counted as not good.
        result.state = kind == StorageType::kRaid10 ? CViewPanes::kReconstructing : CViewPanes::kInitializing;
        result.not_good = true;
      }
    }
  }
  return result;
}

void CViewUpdater::FillVirtualDiskList(CSubsystemRecord* model) {
  CViewPanes* panes = Panes();
  if (!panes || !panes->VirtualDisks() || !model) return;
  panes->ClearVirtualDisks();
  // Cleared on every fill, so the flag reflects only the units listed this time.
  virtual_disk_not_good_ = false;
  // The caption count starts at every unit and drops by one for each unit that is skipped.
  int count = model->UnitCount();
  for (int u = 0; u < model->UnitCount(); ++u) {
    CUnitRecord* unit = model->Unit(u);
    // Skips missing units, units whose uses value starts with TAPE, units whose used-by value
    // starts with CD, and association log units.
    if (!unit || unit->Value(CUnitRecord::kUses).Left(4) == "TAPE" || unit->Value(CUnitRecord::kUsedBy).Left(2) == "CD" ||
        IsAssociationLogUnit(model, u)) {
      --count;
      continue;
    }
    // Starts as a single disk; GetUnitStorageset overwrites kind when the unit is on a set.
    int kind = StorageType::kSingleDisk, ignored = 0;
    CStoragesetRecord* set = model->Storageset(GetUnitStorageset(model, u, kind, ignored));
    UnitState state;
    if (!set) {
      // A unit whose device is gone is left out; the others are still listed.
      CDeviceRecord* device = model->Device(FindDeviceByName(model, unit->Value(CUnitRecord::kUses)));
      if (!device) {
        --count;
        continue;
      }
      const bool bad = device->Value(CDeviceRecord::kStatus) == "bad";
      state = {bad ? CViewPanes::kFailed : CViewPanes::kGood, bad};
    } else if (kind == StorageType::kRaid10 || kind == StorageType::kConcatStripeset || kind == StorageType::kConcatRaidset) {
      state = MemberSetsState(model, *set, kind);
    } else {
      state = SetState(model, *set, kind);
    }
    // The remote copy override below changes the shown state but comes after this line, so it does
    // not raise the not-good flag.
    virtual_disk_not_good_ |= state.not_good;
    if (IsUnitInRemoteCopySet(model, u) && unit->Value(CUnitRecord::kState).EqualsNoCase("failsafe locked")) {
      state.state = CViewPanes::kFailed;
    }
    const CString& name = unit->Value(CUnitRecord::kNameStart);
    CString shown = name;
    if (unit->Value(CUnitRecord::kUsedBy) != "disable" || unit->Value(CUnitRecord::kSnapshotSource) != "disable") {
      // The first matching test picks the prefix: remote copy "Rc", then "t", "l" and "s"; none
      // gives the bare name.
      const char* prefix = IsUnitInRemoteCopySet(model, u) ? "Rc"
                           : IsUnitUsedByOther(model, u)   ? "t"
                           : IsAssociationLogUnit(model, u) ? "l"
                           : UnitHasSnapshot(model, u)      ? "s"
                                                            : "";
      shown = CString(prefix) + name;
    }
    panes->InsertVirtualDiskRow(0, VirtualDiskImage(kind, state.state), 0, shown, name,
                                FormatCapacity(unit->Value(CUnitRecord::kSize)), kind, state.state);
  }
  panes->VirtualDisks()->Arrange(LVA_ALIGNLEFT);
  SetCaption(panes->VirtualDiskCaption(), "Virtual disks (%i):", count);
  // Counts every device index the model reports, including indexes whose record is null.
  SetCaption(panes->DeviceCaption(), "Devices (%i):", model->DeviceCount());
}

void CViewUpdater::FillAssociationList(CSubsystemRecord* model) {
  CViewPanes* panes = Panes();
  if (!panes || !panes->Associations() || !model) return;
  panes->Associations()->DeleteAllItems();
  for (const auto& [name, association] : model->associations) panes->InsertAssociationRow(0, 0, name);
  panes->Associations()->Arrange(LVA_ALIGNLEFT);
  SetCaption(panes->AssociationCaption(), "Associations (%i):", model->associations.GetCount());
}

// Only '0' and '1' at a digit change its icon; any other character leaves the icon as it was.
// Battery level tracks the worst so far across controllers: 0 good, 1 warning, 2 failed. A later
// good or warning never replaces a worse icon, but DANGER always sets failed.
CString CViewUpdater::RollUpStatus(const CSubsystemRecord* model, const CString& agent_status) {
  CString status = agent_status;
  // Digit 2 power supply, 3 fan, 5 temperature: "0" good, "1" warning.
  struct Digit {
    int position;
    CMainStatusBar::StatusPane pane;
    int good;
    int warning;
  };
  static const Digit kDigits[] = {{2, CMainStatusBar::kPowerSupply, CMainStatusBar::kPowerGood, CMainStatusBar::kPowerWarning},
                                  {3, CMainStatusBar::kFan, CMainStatusBar::kFanGood, CMainStatusBar::kFanWarning},
                                  {5, CMainStatusBar::kTemperature, CMainStatusBar::kTemperatureGood,
                                   CMainStatusBar::kTemperatureWarning}};
  for (const Digit& digit : kDigits) {
    if (status.GetLength() <= digit.position) continue;
    if (status[digit.position] == '0') CMainStatusBar::SetStatusIcon(digit.pane, digit.good);
    if (status[digit.position] == '1') CMainStatusBar::SetStatusIcon(digit.pane, digit.warning);
  }
  int level = 0;
  // Controller indexes whose record is null are skipped.
  for (int c = 0; model && c < static_cast<int>(model->controllers.size()); ++c) {
    const CControllerRecord* controller = model->Controller(c);
    if (!controller) continue;
    const CString& charge = controller->Value(CControllerRecord::kBatteryCharge);
    const CString& warning = controller->Value(CControllerRecord::kBatteryWarning);
    bool raised = false;
    // The full-charge test comes first, so a fully charged controller reads as good even when its
    // warning value mentions WARNING.
    if (charge.EqualsNoCase("FULLY CHARGED")) {
      if (level == 0) CMainStatusBar::SetStatusIcon(CMainStatusBar::kCacheBattery, CMainStatusBar::kBatteryGood);
    } else if (Contains(charge, "MORE THAN") || Contains(charge, "LESS THAN") || Contains(warning, "WARNING")) {
      if (level <= 1) {
        CMainStatusBar::SetStatusIcon(CMainStatusBar::kCacheBattery, CMainStatusBar::kBatteryWarning);
        level = 1;
      }
      raised = true;
    } else if (warning.Left(6) == "DANGER") {
      CMainStatusBar::SetStatusIcon(CMainStatusBar::kCacheBattery, CMainStatusBar::kBatteryFailed);
      level = 2;
      raised = true;
    }
    // For example, "010" with one raised battery becomes "11001". Not-good virtual disks then pad
    // it to "11001000000" and set index 10, giving "11001000001".
    if (raised) {
      RaisePosition(status, 0);
      RaisePosition(status, 4);
    }
  }
  // Uses the flag from the most recent FillVirtualDiskList, not from this model.
  if (virtual_disk_not_good_) {
    RaisePosition(status, 0);
    RaisePosition(status, 10);
  }
  return status;
}

void CViewUpdater::ReportSubsystemStatus() {
  CViewHost* host = GetViewHost();
  CConnectionManager* connection = host ? host->GetConnection() : nullptr;
  if (!connection || connection->GetConnectionKind() != CConnectionManager::kAgent) return;
  // The reply is owned here and freed on return; a null reply ends the report with no icon
  // changes.
  std::unique_ptr<CString> reply(connection->GetSubsystemStatus(connection->GetSubsystemName()));
  if (!reply) return;
  const CString status = RollUpStatus(connection->GetSubsystemRecord(), *reply);
  // Only an embedded host reports to the console, but the status bar is invalidated either way.
  if (host->IsEmbedded()) {
    GetConsoleStatusReport().ReportStatus(connection->GetConnectionName(), connection->GetSubsystemName(), status);
  }
  host->InvalidateStatusBar();
}

void CViewUpdater::HighlightDevice(CSubsystemRecord* model, int device) {
  // The model is not null-checked here; a device index that was not found makes Device return
  // null, so nothing is highlighted.
  if (CPhysicalView* view = PhysicalView(); view && model->Device(device)) view->SetHighlight(DeviceLocation(model, device), 1);
}

// Recurses into member sets only while depth is below 4, starting from 0. A member set past that
// depth is neither descended nor highlighted, since only a member that is not a set is looked up
// as a device.
void CViewUpdater::HighlightSetDevices(CSubsystemRecord* model, const CStoragesetRecord& set, int depth) {
  constexpr int kMaxDepth = 4;
  const int members = ListCount(set.Pair(CStoragesetRecord::kMemberNum), set.members);
  for (int i = 0; i < members; ++i) {
    const CString member = ListEntry(set.members, i);
    CStoragesetRecord* member_set = FindSet(model, member);
    if (member_set && member_set != &set && depth < kMaxDepth) {
      HighlightSetDevices(model, *member_set, depth + 1);
    } else if (!member_set) {
      HighlightDevice(model, FindDeviceByName(model, member));
    }
  }
}

void CViewUpdater::HighlightMembers(const CString& unit_name, CSubsystemRecord* model, BOOL clear_first) {
  CPhysicalView* view = PhysicalView();
  if (!view || !model) return;
  // Turns off every device location's highlight; the controller slots are left as they are.
  if (clear_first) {
    for (int port = 1; port <= kPorts; ++port) {
      for (int target = 0; target < kTargets; ++target) view->SetHighlight(vrel::physical::DeviceLocation(port, target), 0);
    }
  }
  const int unit = FindUnitByName(model, unit_name);
  if (unit < 0) return;
  int kind = 0, state = 0;
  CStoragesetRecord* set = model->Storageset(GetUnitStorageset(model, unit, kind, state));
  if (set) {
    HighlightSetDevices(model, *set, 0);
  } else {
    HighlightDevice(model, FindDeviceByName(model, model->Unit(unit)->Value(CUnitRecord::kUses)));
  }
}

// Unlike SetState, the comparisons here are exact in case and there is no mirrorset normalizing
// rule, so "RECONSTRUCTING" falls through to good. Returns -1 for a missing unit, or for a single
// disk whose device is missing.
int CViewUpdater::GetVirtualDiskStateCode(CSubsystemRecord* model, int unit) {
  if (!model || !model->Unit(unit)) return -1;
  int kind = 0, ignored = 0;
  CStoragesetRecord* set = model->Storageset(GetUnitStorageset(model, unit, kind, ignored));
  if (!set) {
    CDeviceRecord* device = model->Device(FindDeviceByName(model, model->Unit(unit)->Value(CUnitRecord::kUses)));
    if (!device) return -1;
    return device->Value(CDeviceRecord::kStatus) == "bad" ? CViewPanes::kFailed : CViewPanes::kGood;
  }
  if (kind == StorageType::kRaid10 || kind == StorageType::kConcatStripeset || kind == StorageType::kConcatRaidset) {
    return MemberSetsState(model, *set, kind).state;
  }
  CString& value = set->Value(CStoragesetRecord::kState);
  if (value == "NORMAL") return CViewPanes::kGood;
  if (value == "INOPERATIVE") return CViewPanes::kFailed;
  if (value == "INITIALIZING") return CViewPanes::kInitializing;
  if (value == "REDUCED") return CViewPanes::kReduced;
  if (value == "RECONSTRUCT") {
    if ((kind == StorageType::kRaidset || kind == StorageType::kConcatRaidset) && MembersInState(*set, "RECONSTRUCTING") >= 2) {
      value = "INITIALIZING";
      return CViewPanes::kInitializing;
    }
    return CViewPanes::kReconstructing;
  }
  return CViewPanes::kGood;
}

// Kinds above 5 fold back by 6, and each state takes a row of six images. For example, kind 7 in
// state 2 gives 1 + 12 = 13.
int CViewUpdater::VirtualDiskImage(int kind, int state) { return (kind > 5 ? kind - 6 : kind) + 6 * state; }

CString CViewUpdater::FormatCapacity(const CString& blocks) {
  static const char* const kUnits[] = {"Bytes", "KB", "MB", "GB", "TB"};
  // Block counts are taken as 512-byte blocks and scaled in steps of 1000. For example, "2048"
  // gives 1048576 bytes, which shows as "1.05 MB".
  double bytes = vrel::crt::AtoF(blocks) * 512.0;
  // A count too large for a double has no size to show, and would never divide below 1000.
  if (!std::isfinite(bytes)) return "UK";
  int divisions = 0;
  while (bytes >= 1000.0) {
    bytes /= 1000.0;
    ++divisions;
  }
  CString text;
  // A value of 1000 TB or more, with five or more divisions, shows its number with "UK" as the
  // unit.
  text.Format("%0.2f %s", bytes, divisions < 5 ? kUnits[divisions] : "UK");
  return text;
}
