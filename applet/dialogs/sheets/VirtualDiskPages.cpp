/*
 * Two pages of the virtual disk sheet. The General page shows the unit's name, capacity, storage,
 * state, snapshot and shadowing, and holds its host access as three radios plus a multi-select
 * host list. OnApply writes any change of access into the sheet's unit-change record, and OnOK
 * sends that record only when General is the sole dirty page, then rereads and refills. The
 * membership page fills a list view once at init with the unit's member devices, expanding the
 * nested storagesets of raid10 and concatenated sets into their devices.
 */
#include "applet/dialogs/sheets/VirtualDiskPages.h"

#include "applet/resources/Resource.h"
#include "applet/view/AppletViewBase.h"
#include "applet/view/ViewUpdater.h"
#include "link/ConnectionManager.h"
#include "model/Lookups.h"
#include "platform/afx/Crt.h"
#include "platform/ui/DataExchange.h"

namespace {

namespace id = vessaview::vdisk;
namespace mb = vessaview::vdmember;
using D = CDeviceRecord;
using S = CStoragesetRecord;
using U = CUnitRecord;

constexpr int kAccessRadios[] = {id::kAccessAll, id::kAccessNone, id::kAccessSelective};
// Names in a host access list are joined by five blanks.
constexpr const char* kHostSeparator = "     ";

// Whether a host access list names the host: whole blank-separated names, exactly.
bool NamesHost(const CString& access, const CString& host) {
  int position = 0;
  // Tokenize sets position to -1 once no token is left, which ends the loop; runs of blanks yield
  // no empty names, so "h1     h2" names "h2" but not "h".
  for (CString name = access.Tokenize(" ", position); position >= 0; name = access.Tokenize(" ", position)) {
    if (name == host) return true;
  }
  return false;
}

CString ShadowingText(const CString& value) {
  static const struct {
    const char* shown;
    const char* text;
  } kTexts[] = {{"not specified", "Host Based Logging NOT Specified"},
                {"not enabled", "Host Based Logging NOT Enabled"},
                {"not active", "Host Based Logging NOT Active"},
                {"active", "Host Based Logging Active"}};
  // Rows match the display form of the value; any other value shows "N/A".
  const CString shown = StateDisplayText(value);
  for (const auto& row : kTexts) {
    if (shown == row.shown) return row.text;
  }
  return "N/A";
}

}  // namespace

CVDGenralPage::CVDGenralPage() : CVirtualDiskPage(vessaview::kVirtualDiskGeneralPage, CVirtualDisksheet::kGeneralBit) {}

const vrel::ui::MessageMap& CVDGenralPage::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CPropertyPage::GetMessageMap(),
                              {
                                  on::Command(id::kAccessAll, &CVDGenralPage::OnAll),
                                  on::Command(id::kAccessNone, &CVDGenralPage::OnNone),
                                  on::Command(id::kAccessSelective, &CVDGenralPage::OnSelective),
                                  on::Control(LBN_SELCHANGE, id::kHosts, &CVDGenralPage::OnSelectionChange),
                              });
  return map;
}

void CVDGenralPage::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, id::kHosts, m_hosts); }

BOOL CVDGenralPage::OnInitDialog() {
  InitQuietly();
  Fill();
  // A snapshot (flag 1) keeps its access read-only; OnApply and OnOK also skip it.
  if (Sheet() && Sheet()->GetSnapshotFlag() == 1) {
    for (int radio : kAccessRadios) EnableItem(radio, false);
    m_hosts.EnableWindow(FALSE);
  }
  return TRUE;
}

BOOL CVDGenralPage::OnSetActive() {
  if (CVirtualDisksheet* sheet = Sheet()) sheet->SetDirtyBit(GetDirtyBit());
  HideSheetHelpButton(*this);
  return CPropertyPage::OnSetActive();
}

void CVDGenralPage::Fill() {
  CVirtualDisksheet* sheet = Sheet();
  CSubsystemRecord* model = sheet ? sheet->GetModel() : nullptr;
  const U* unit = sheet ? sheet->GetUnit() : nullptr;
  if (!unit) return;
  // While m_filling is set, ChooseAccess only moves the radios and never marks the page modified
  // or asks for modify access.
  m_filling = 1;
  int type = 0;
  int state = 0;
  // GetUnitStorageset also fills type and state; type picks the icon in FillIcon.
  const S* set = model->Storageset(GetUnitStorageset(model, sheet->GetUnitIndex(), type, state));
  FillTexts(*model, *unit, set);
  FillHostAccess(*model, *unit);
  FillIcon(*model, type);
  m_filling = 0;
}

void CVDGenralPage::FillTexts(const CSubsystemRecord& model, const U& unit, const S* set) {
  const CString& name = unit.Value(U::kNameStart);
  SetDlgItemText(id::kCapacity, CViewUpdater::FormatCapacity(unit.Value(U::kSize)));
  // The digits after the name's first character pick the host port: "D7" gives 7 and port 1,
  // "D105" gives 105 and port 2.
  const int number = vrel::crt::AtoI(name.Mid(1));
  SetDlgItemText(id::kHostPort, number >= 0 && number <= 99 ? "1" : "2");
  SetDlgItemText(id::kName, name);
  SetDlgItemText(id::kLunId, unit.Value(U::kLunId));
  SetDlgItemText(id::kRaidLevel, StateDisplayText(set ? set->Value(S::kType) : CString("jbod")));
  SetDlgItemText(id::kDeviceGroup, set ? set->Value(S::kNameStart) : CString("None"));
  // With a storageset the saved-configuration flag comes from the device that set uses, else from
  // the device the unit uses directly.
  const int device_index = set ? FindDeviceUsedBy(&model, set->Value(S::kNameStart)) : FindDeviceByName(&model, unit.Value(U::kUses));
  if (const D* device = model.Device(device_index)) {
    SetDlgItemText(id::kConfiguration, device->Value(D::kSaveConfig).EqualsNoCase("enable") ? "Saved" : "Not saved");
  }
  const int unit_index = Sheet()->GetUnitIndex();
  // "disable" is the value that means no remote copy set uses the unit.
  const bool used = unit.Value(U::kUsedBy) != "disable";
  ShowItem(id::kUsedByLabel, used);
  ShowItem(id::kUsedBy, used);
  if (used) {
    // IsUnitInRemoteCopySet returns 1 for an initiator; any other result is shown as a target.
    const bool initiator = IsUnitInRemoteCopySet(&model, unit_index) == 1;
    SetDlgItemText(id::kUsedBy, unit.Value(U::kUsedBy) + (initiator ? " as an initiator." : " as a target."));
  }
  SetDlgItemText(id::kSystem, Sheet()->GetConnection().GetSubsystemName());
  CString snapshot;
  if (unit.Value(U::kCurrentSnapshot) != "disable") {
    snapshot.Format("Current snapshot of this unit on unit %s", unit.Value(U::kCurrentSnapshot).GetString());
  } else if (unit.Value(U::kSnapshotSource) != "disable") {
    snapshot.Format("This unit is a snapshot of unit %s", unit.Value(U::kSnapshotSource).GetString());
  }
  SetDlgItemText(id::kSnapshot, snapshot);
  const CControllerRecord* self = model.Controller(CSubsystemRecord::kThis);
  const bool family80 = self && self->Value(CControllerRecord::kFamily) == "80";
  // Controllers whose family is "80" hide the LUN and controller rows, and no LUN is computed for
  // them.
  for (int row : {id::kLunLabel, id::kLun, id::kControllerLabel, id::kController}) ShowItem(row, !family80);
  if (!family80) {
    int lun = 0;
    int target = 0;
    // Only the LUN of the two values the name yields is shown.
    UnitNameToTargetLun(name, lun, target);
    CString text;
    text.Format("%d", lun);
    SetDlgItemText(id::kLun, text);
  }
  // A unit in a remote copy set shows its failsafe lock before the storage's state.
  CString shown;
  if (IsUnitInRemoteCopySet(&model, unit_index) == 1 && unit.Value(U::kState) == "failsafe locked") {
    shown = unit.Value(U::kState);
  } else if (set) {
    shown = StateDisplayText(set->Value(S::kState));
  } else if (const D* device = model.Device(FindDeviceByName(&model, unit.Value(U::kUses)))) {
    shown = StateDisplayText(device->Value(D::kStatus));
  }
  SetDlgItemText(id::kState, shown);
  SetDlgItemText(id::kShadowing, ShadowingText(unit.Value(U::kVolumeShadowing)));
}

void CVDGenralPage::FillHostAccess(const CSubsystemRecord& model, const U& unit) {
  const CString& access = unit.Value(U::kHostAccess);
  m_hosts.ResetContent();
  int first_selected = -1;
  for (int i = 0; i < model.HostConnectionCount(); ++i) {
    const CHostConnectionRecord* host = model.HostConnection(i);
    if (!host) break;
    const CString& name = host->Value(CHostConnectionRecord::kHostName);
    const int line = m_hosts.AddString(name);
    // "ALL" selects every host; otherwise a host is selected only when the list names it exactly.
    if (access == "ALL" || NamesHost(access, name)) {
      m_hosts.SetSel(line, TRUE);
      if (first_selected < 0) first_selected = line;
    }
  }
  int radio = id::kAccessSelective;
  if (access == "ALL") radio = id::kAccessAll;
  // Checked after "ALL", so an empty host list shows None even when the unit grants ALL.
  if (access == "None" || m_hosts.GetCount() == 0) radio = id::kAccessNone;
  CheckOneOf({id::kAccessAll, id::kAccessNone, id::kAccessSelective}, radio);
  // Kept so that a refused click can restore the radio that was checked.
  m_checkedAccess = radio;
  m_hosts.EnableWindow(radio == id::kAccessSelective);
}

void CVDGenralPage::FillIcon(CSubsystemRecord& model, int type) {
  CAppletViewBase* view = ActiveAppletView();
  if (type < 0 || !view) return;
  const int state = CViewUpdater().GetVirtualDiskStateCode(&model, Sheet()->GetUnitIndex());
  m_icon.Show(GetDlgItem(id::kIcon), view->GetVirtualDiskImages(true), CViewUpdater::VirtualDiskImage(type, state));
}

void CVDGenralPage::SelectAllHosts(bool select) {
  for (int i = 0; i < m_hosts.GetCount(); ++i) m_hosts.SetSel(i, select);
}

void CVDGenralPage::ChooseAccess(int radio, bool select_all, bool enable_list) {
  // Outside a fill, a user without modify access gets the previous radio back and nothing else
  // changes.
  if (!m_filling && !Sheet()->MayModify()) {
    // The click is undone.
    CheckOneOf({id::kAccessAll, id::kAccessNone, id::kAccessSelective}, m_checkedAccess);
    return;
  }
  CheckOneOf({id::kAccessAll, id::kAccessNone, id::kAccessSelective}, radio);
  m_checkedAccess = radio;
  if (m_filling) return;
  SetModified(TRUE);
  SelectAllHosts(select_all);
  m_hosts.EnableWindow(enable_list);
}

void CVDGenralPage::OnAll() {
  // When every host is already selected and Selective was not the checked radio, the click only
  // rechecks All, leaving the page unmodified.
  if (m_hosts.GetSelCount() == m_hosts.GetCount() && m_checkedAccess != id::kAccessSelective) {
    CheckOneOf({id::kAccessAll, id::kAccessNone, id::kAccessSelective}, id::kAccessAll);
    m_checkedAccess = id::kAccessAll;
    return;
  }
  ChooseAccess(id::kAccessAll, true, false);
}

void CVDGenralPage::OnNone() {
  // Likewise, with nothing selected and Selective not checked, None is rechecked and the list
  // disabled without marking the page modified.
  if (m_hosts.GetSelCount() == 0 && m_checkedAccess != id::kAccessSelective) {
    CheckOneOf({id::kAccessAll, id::kAccessNone, id::kAccessSelective}, id::kAccessNone);
    m_checkedAccess = id::kAccessNone;
    m_hosts.EnableWindow(FALSE);
    return;
  }
  ChooseAccess(id::kAccessNone, false, false);
}

void CVDGenralPage::OnSelective() { ChooseAccess(id::kAccessSelective, false, true); }

CString CVDGenralPage::ChosenHosts(const CString& current) const {
  CString list;
  bool changed = false;
  // Each selected host is appended to the list; changed turns true once any selection differs from
  // what current grants.
  for (int i = 0; i < m_hosts.GetCount(); ++i) {
    CString name;
    m_hosts.GetText(i, name);
    const bool listed = current == "ALL" || NamesHost(current, name);
    if (m_hosts.GetSel(i) > 0) {
      if (!list.IsEmpty()) list += kHostSeparator;
      list += name;
      changed = changed || !listed;
    } else {
      // A host left unselected counts as a change only when current granted it; under "None" no
      // host is granted.
      changed = changed || (current != "None" && listed);
    }
  }
  // Empty means the selection matches current: with current "h1" and h1, h2 selected, h2 is new,
  // so the result is "h1     h2"; with nothing selected the result is "None".
  if (!changed) return CString();
  return list.IsEmpty() ? CString("None") : list;
}

BOOL CVDGenralPage::OnApply() {
  CVirtualDisksheet* sheet = Sheet();
  const U* unit = sheet ? sheet->GetUnit() : nullptr;
  if (unit && sheet->GetSnapshotFlag() != 1) {
    const CString& current = unit->Value(U::kHostAccess);
    CString access;
    // A radio already matching the unit's value falls through to ChosenHosts, which returns empty
    // when nothing differs, so no change is recorded.
    if (IsDlgButtonChecked(id::kAccessAll) && current != "ALL") {
      access = "ALL";
    } else if (IsDlgButtonChecked(id::kAccessNone) && current != "None") {
      access = "None";
    } else {
      access = ChosenHosts(current);
    }
    if (!access.IsEmpty()) {
      U& edit = sheet->GetUnitChanges();
      edit.Value(U::kHostAccess) = access;
      // The unit's name goes with the access so the change record identifies the unit.
      edit.Value(U::kNameStart) = unit->Value(U::kNameStart);
    }
  }
  return CPropertyPage::OnApply();
}

void CVDGenralPage::OnOK() {
  CVirtualDisksheet* sheet = Sheet();
  if (!sheet || !sheet->GetUnit() || sheet->GetSnapshotFlag() == 1) return;
  // Any other combination of dirty bits, or a refusal of modify access, makes this page send
  // nothing.
  if (sheet->GetDirtyBits() != CVirtualDisksheet::kGeneralBit || !sheet->MayModify()) return;
  // Only a send reporting success rereads the model and clears the change records; the page is
  // refilled either way.
  if (sheet->SendChanges() > 0) {
    sheet->Reread();
    sheet->ResetRecords();
  }
  Fill();
}

// Dirty bit 0: the membership page records no changes.
CVDmemberPage::CVDmemberPage() : CVirtualDiskPage(vessaview::kVirtualDiskMembershipPage, 0) {}

void CVDmemberPage::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, mb::kList, m_members); }

void CVDmemberPage::AddRow(const D& device, const CString& state, int image) {
  const int row = m_members.InsertItem(m_members.GetItemCount(), device.Value(D::kNameStart), image);
  m_members.SetItemText(row, 1, state);
  m_members.SetItemText(row, 2, device.Value(D::kPort));
  m_members.SetItemText(row, 3, device.Value(D::kTarget));
  m_members.SetItemText(row, 4, CViewUpdater::FormatCapacity(device.Value(D::kSize)));
}

void CVDmemberPage::AddDeviceRows(CSubsystemRecord& model, const S& set) {
  // While the set reconstructs, each member's state comes from the set's own member states rather
  // than the device's status.
  const bool reconstructing = set.Value(S::kState) == "RECONSTRUCT" || set.Value(S::kState) == "RECONSTRUCTING";
  // The count comes from the member count value and the member list together.
  const int members = ListCount(set.Pair(S::kMemberNum), set.members);
  for (int m = 0; m < members; ++m) {
    const int index = FindDeviceByName(&model, ListEntry(set.members, m));
    const D* device = model.Device(index);
    // A member the model does not hold ends the list.
    if (!device) break;
    const CString state =
        StateDisplayText(reconstructing ? ListEntry(set.member_states, m) : device->Value(D::kStatus));
    AddRow(*device, state, DeviceStateImage(CViewUpdater().GetDeviceStateCode(&model, index)));
  }
}

int CVDmemberPage::AddMemberSetRows(const CSubsystemRecord& model, const S& set) {
  int rows = 0;
  const int members = ListCount(set.Pair(S::kMemberNum), set.members);
  for (int m = 0; m < members; ++m) {
    int type = 0;
    int state = 0;
    // Each member of such a set names a storageset whose devices become rows; a missing storageset
    // ends the list and a missing device ends the whole fill with the rows added so far.
    const S* member = model.Storageset(GetStoragesetType(&model, ListEntry(set.members, m), type, state));
    if (!member) break;
    const int devices = ListCount(member->Pair(S::kMemberNum), member->members);
    for (int d = 0; d < devices; ++d) {
      const D* device = model.Device(FindDeviceByName(&model, ListEntry(member->members, d)));
      if (!device) return rows;
      const CString& status = device->Value(D::kStatus);
      // Images here come from the status text alone: "bad" 1, "reconstruct" 2, anything else 0.
      const int image = status == "bad" ? 1 : status == "reconstruct" ? 2 : 0;
      AddRow(*device, StateDisplayText(status), image);
      ++rows;
    }
  }
  return rows;
}

BOOL CVDmemberPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (CAppletViewBase* view = ActiveAppletView()) {
    // The view lends its device images in both sizes to the list.
    m_members.SetImageList(&view->GetDeviceImages(false), LVSIL_SMALL);
    m_members.SetImageList(&view->GetDeviceImages(true), LVSIL_NORMAL);
  }
  const struct {
    const char* heading;
    int width;
  } kColumns[] = {{"Name", 90}, {"State", 72}, {"Channel", 56}, {"Target", 56}, {"Capacity", 120}};
  int column = 0;
  for (const auto& c : kColumns) m_members.InsertColumn(column++, c.heading, LVCFMT_LEFT, c.width);
  CVirtualDisksheet* sheet = Sheet();
  const U* unit = sheet ? sheet->GetUnit() : nullptr;
  if (!unit) return TRUE;
  CSubsystemRecord& model = *sheet->GetModel();
  int type = 0;
  int state = 0;
  const S* set = model.Storageset(GetUnitStorageset(&model, sheet->GetUnitIndex(), type, state));
  CString heading;
  if (!set) {
    const int index = FindDeviceByName(&model, unit->Value(U::kUses));
    if (const D* device = model.Device(index)) {
      AddRow(*device, StateDisplayText(device->Value(D::kStatus)),
             DeviceStateImage(CViewUpdater().GetDeviceStateCode(&model, index)));
    }
    // A unit without a storageset counts one member, whether or not its device was found.
    heading = "Member Devices (1):";
  } else if (const CString& kind = set->Value(S::kType); kind == "raid10" || kind == "concatstripeset" || kind == "concatraidset") {
    // Nested sets count the rows actually added.
    heading.Format("Member Devices (%d):", AddMemberSetRows(model, *set));
  } else {
    AddDeviceRows(model, *set);
    // Flat sets show the set's own member count text, not the number of rows added.
    heading = "Member Devices (" + set->Value(S::kMemberNum) + "):";
  }
  SetDlgItemText(mb::kHeading, heading);
  return TRUE;
}
