/*
 * Builds the device-selection step of the add-virtual-disk wizard. FillAvailableStorage loads the
 * available list from the sheet's subsystem model. A click moves rows between the available and
 * selected lists, and each move fills or clears the sheet's request and switches highlights in the
 * physical view. Going back stores the level's set keyword and raises m_refill, so the next data
 * exchange under a different keyword undoes the selection and refills. Next checks the selection
 * against the level and hands the offered capacity to the capacity and confirm pages.
 */
#include "applet/dialogs/wizard/SelectDevicesPage.h"

#include <memory>

#include "applet/physical/PhysicalView.h"
#include "applet/physical/SlotCodes.h"
#include "applet/resources/WizardResources.h"
#include "applet/view/ViewHost.h"
#include "applet/view/ViewPanes.h"
#include "applet/view/ViewUpdater.h"
#include "applet/dialogs/wizard/AddVirtualDiskSheet.h"
#include "applet/dialogs/wizard/CapacityPage.h"
#include "applet/dialogs/wizard/ConfirmPage.h"
#include "applet/dialogs/wizard/RaidLevelPage.h"
#include "applet/dialogs/wizard/WizardRules.h"
#include "commands/CliReply.h"
#include "link/ConnectionManager.h"
#include "link/ManagementAccess.h"
#include "model/Lookups.h"
#include "platform/afx/Afx.h"
#include "platform/afx/Crt.h"
#include "platform/ui/DataExchange.h"
#include "platform/win/UiService.h"

namespace {

namespace id = vrel::res::devices;
using C = CControllerRecord;
using D = CDeviceRecord;
using S = CStoragesetRecord;
using U = CUnitRecord;

constexpr const char* kCaption = "Add Virtual Disk Select Devices";
constexpr const char* kOnlyOne =
    "You must select only 1 Free/Unassigned Partition, Available Device Group, or only available devices";
constexpr const char* kAvailable = "(Available)";
constexpr const char* kConcatenated = "(Concatenated Set)";
constexpr const char* kPartition = "(Partition)";
constexpr const char* kNoCapacity = "0.00 KB";

// A width of 0 hides the last three columns. These hold the partition number (or "FALSE"), the
// host target and each row's raw block count.
constexpr struct {
  const char* heading;
  int width;
} kColumnHeads[CAvdSelectDevices::kColumns] = {{"Name", 90},       {"Channel", 76},    {"Target ID", 76},
                                               {"Capacity", 172},  {"Partitioned", 0}, {"Host Target", 0},
                                               {"Capacity (blocks)", 0}};

// The boxes of Next for no selection, by level (RAID 1's has no caption and no icon).
constexpr const char* kNoSelection[kAvdLevels] = {
    "You must make at least 2 device selections or 1 device group selection.",
    "You must make at least 1 device selection or 1 device group selection.",
    "You must make at least 2 device selections or 1 device group selection.",
    "You must make at least 3 device selections or 1 device group selection.",
    "You must make 1 device selection or 1 device group selection."};

bool IsNoCase(const CString& value, const char* word) { return value.CompareNoCase(word) == 0; }

CPhysicalView* PhysicalView() {
  CViewHost* host = GetViewHost();
  CViewPanes* panes = host ? host->GetViewPanes() : nullptr;
  return panes ? panes->PhysicalView() : nullptr;
}

// The target number of the first user of a set that is a unit on a device ("D" but not
// "DV"), as text; empty when there is none.
CString HostTarget(const S& set) {
  // Only the first matching user counts, so "DV3" is passed over but a later "D5" is taken. The
  // lun filled in by UnitNameToTargetLun is not used.
  const int users = ListCount(set.Pair(S::kUsedByNum), set.used_by);
  for (int i = 0; i < users; ++i) {
    const CString user = ListEntry(set.used_by, i);
    if (user.Find('D') >= 0 && user.Find("DV") < 0) {
      int lun = 0, target = 0;
      UnitNameToTargetLun(user, lun, target);
      CString text;
      text.Format("%i", target);
      return text;
    }
  }
  return CString();
}

}  // namespace

CAvdSelectDevices::CAvdSelectDevices() : CPropertyPage(vrel::res::kWizardDevicesPage) {}

const vrel::ui::MessageMap& CAvdSelectDevices::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CPropertyPage::GetMessageMap(),
                              {
                                  on::Notify(NM_CLICK, id::kAvailable, &CAvdSelectDevices::OnAvailableClick),
                                  on::Notify(NM_CLICK, id::kSelected, &CAvdSelectDevices::OnSelectedClick),
                              });
  return map;
}

CAddVirtualDiskSheet* CAvdSelectDevices::Sheet() const { return dynamic_cast<CAddVirtualDiskSheet*>(GetParent()); }

CSubsystemRecord* CAvdSelectDevices::Model() const { return Sheet() ? Sheet()->GetModel() : nullptr; }

int CAvdSelectDevices::RaidLevel() const {
  const auto* level = Sheet() ? Sheet()->PageAt<CAvdRaidLevel>(CAddVirtualDiskSheet::kRaidLevelPage) : nullptr;
  return level && level->m_raidLevel >= 0 ? level->m_raidLevel : kAvdRaid0;
}

// This runs on every UpdateData. The refill happens only after this page's Back and only if the
// keyword now differs, ignoring case; with the same keyword the lists stay and m_refill remains 1.
void CAvdSelectDevices::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, id::kSelectedCount, m_selectedCount);
  DDX_Control(dx, id::kAvailableCount, m_availableCount);
  DDX_Control(dx, id::kHint, m_hint);
  DDX_Control(dx, id::kSelected, m_selected);
  DDX_Control(dx, id::kAvailable, m_available);
  const CString keyword = GetSetKeyword();
  if (m_refill == 1 && keyword.CompareNoCase(m_lastKeyword) != 0) {
    // Each selected row first clears its request fields and its highlight, so the request and the
    // physical view keep nothing from the old level.
    for (int item = 0; item < m_selected.GetItemCount(); ++item) {
      const Row row = ReadRow(m_selected, item);
      TakeIntoRequest(row, false);
      Highlight(row.columns[kName], 0);
    }
    m_selected.DeleteAllItems();
    m_available.DeleteAllItems();
    FillAvailableStorage(keyword);
    m_refill = 0;
    UpdateCounts();
  }
  if (auto* confirm = Sheet() ? Sheet()->PageAt<CAvdDwennConfirm>(CAddVirtualDiskSheet::kConfirmPage) : nullptr) {
    confirm->m_memberCount.Format("%i", SelectedCount());
  }
}

BOOL CAvdSelectDevices::OnInitDialog() {
  // A fresh storage set record replaces the request's before the base call runs data exchange, so
  // rows taken in from now on write into an empty record.
  if (CAddVirtualDiskSheet* sheet = Sheet()) sheet->GetRequest().storageset = std::make_unique<S>();
  CPropertyPage::OnInitDialog();
  if (CPhysicalView* view = PhysicalView()) {
    for (int port = 1; port <= vrel::physical::kPorts; ++port) {
      for (int target = 0; target < vrel::physical::kTargets; ++target) {
        view->SetHighlight(vrel::physical::DeviceLocation(port, target), 0);
      }
    }
  }
  for (CListCtrl* list : {&m_selected, &m_available}) {
    for (int column = 0; column < kColumns; ++column) {
      list->InsertColumn(column, kColumnHeads[column].heading, LVCFMT_LEFT, kColumnHeads[column].width);
    }
    list->ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
  }
  FillAvailableStorage(GetSetKeyword());
  UpdateCounts();
  return TRUE;
}

BOOL CAvdSelectDevices::OnSetActive() {
  if (CAddVirtualDiskSheet* sheet = Sheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

LRESULT CAvdSelectDevices::OnWizardBack() {
  // The keyword of the level in force when leaving is stored, so DoDataExchange can tell whether
  // the level was changed on the first page.
  m_lastKeyword = GetSetKeyword();
  m_refill = 1;
  if (CAddVirtualDiskSheet* sheet = Sheet()) sheet->SetWizardButtons(PSWIZB_NEXT);
  return CPropertyPage::OnWizardBack();
}

CString CAvdSelectDevices::GetSetKeyword() {
  const AvdLevelTexts& texts = LevelTexts(RaidLevel());
  if (m_hint.GetSafeHwnd()) m_hint.SetWindowText(texts.hint);
  return texts.keyword;
}

// Device rows carry a port and a target ID. Group rows are recognized by the texts that AddSets
// and AddPartitions write: a "(Partition)" channel, or an "(Available)" or "(Concatenated Set)"
// target.
bool CAvdSelectDevices::IsGroupItem(const CListCtrl& list, int item) {
  const CString target = list.GetItemText(item, kTarget);
  return list.GetItemText(item, kChannel) == kPartition || target == kAvailable || target == kConcatenated;
}

bool CAvdSelectDevices::IsFirstSelectedGroup() const { return SelectedCount() > 0 && IsGroupItem(m_selected, 0); }

std::int64_t CAvdSelectDevices::SmallestSelectedBlocks() const {
  // Returns 0 when nothing is selected; otherwise the first item seeds the minimum. An empty block
  // column reads as 0.
  std::int64_t smallest = 0;
  for (int item = 0; item < SelectedCount(); ++item) {
    const std::int64_t blocks = ReadBlocks(SelectedText(item, kBlocks));
    if (item == 0 || blocks < smallest) smallest = blocks;
  }
  return smallest;
}

CAvdSelectDevices::Row CAvdSelectDevices::ReadRow(const CListCtrl& list, int item) {
  Row row;
  for (int column = 0; column < kColumns; ++column) row.columns[column] = list.GetItemText(item, column);
  return row;
}

void CAvdSelectDevices::AddRow(CListCtrl& list, const Row& row) {
  const int item = list.InsertItem(list.GetItemCount(), row.columns[kName]);
  for (int column = 1; column < kColumns; ++column) list.SetItemText(item, column, row.columns[column]);
}

void CAvdSelectDevices::FillAvailableStorage(const CString& keyword) {
  const CSubsystemRecord* model = Model();
  if (!model) return;
  // A device is offered only if its name starts with an upper-case "D", its used-by count is
  // exactly "0" and its status is exactly "good". Its Partitioned column is "FALSE" and its hidden
  // column keeps the raw size text.
  for (int d = 0; d < model->DeviceCount(); ++d) {
    const D* device = model->Device(d);
    if (!device || device->Value(D::kNameStart).Left(1) != "D" || device->Value(D::kUsedByNum) != "0" ||
        device->Value(D::kStatus) != "good") {
      continue;
    }
    const CString& size = device->Value(D::kSize);
    AddRow(m_available, {{device->Value(D::kNameStart), device->Value(D::kPort), device->Value(D::kTarget),
                          CViewUpdater::FormatCapacity(size), "FALSE", "", size}});
  }
  // JBOD offers only "concatJBOD" sets. Stripeset and raidset offer available sets plus
  // "concatstripeset" or "concatraidset" sets, while mirrorset and raid10 offer no concatenated
  // sets. Every level except JBOD also offers partitions.
  const bool jbod = IsNoCase(keyword, "JBOD");
  if (!jbod) AddSets(keyword, kAvailable);
  if (jbod || IsNoCase(keyword, "stripeset") || IsNoCase(keyword, "raidset")) AddSets("concat" + keyword, kConcatenated);
  if (!jbod) AddPartitions(keyword);
}

void CAvdSelectDevices::AddSets(const CString& type, const char* target) {
  const CSubsystemRecord* model = Model();
  // The caller has already checked the model. Sets with a used-by count other than "0", or whose
  // capacity formats as "0.00 KB", are skipped.
  for (int s = 0; s < model->StoragesetCount(); ++s) {
    const S* set = model->Storageset(s);
    if (!set || !IsNoCase(set->Value(S::kType), type) || set->Value(S::kUsedByNum) != "0") continue;
    const CString& size = set->Value(S::kSize);
    const CString capacity = CViewUpdater::FormatCapacity(size);
    if (capacity == kNoCapacity) continue;
    AddRow(m_available, {{set->Value(S::kNameStart), "(Dev Group)", target, capacity, "FALSE", "", size}});
  }
}

void CAvdSelectDevices::AddPartitions(const CString& keyword) {
  const CSubsystemRecord* model = Model();
  const C* self = model->Controller(CSubsystemRecord::kThis);
  const CString family = self ? self->Value(C::kFamily) : CString();
  // Controllers of family "70" or "80" offer free space among the first 8 used-by entries, other
  // controllers among the first 4. A free entry beyond that limit is not offered.
  const int free_entries = family == "70" || family == "80" ? 8 : 4;
  for (int s = 0; s < model->StoragesetCount(); ++s) {
    const S* set = model->Storageset(s);
    if (!set || vrel::crt::AtoI(set->Value(S::kUsedByNum)) <= 0 || !IsNoCase(set->Value(S::kType), keyword)) continue;
    const CString host_target = HostTarget(*set);
    const int entries = ListCount(set->Pair(S::kUsedByNum), set->used_by);
    int last_number = 0;
    for (int i = 0; i < entries; ++i) {
      const CString user = ListEntry(set->used_by, i);
      const CString number = ListEntry(set->partition_numbers, i);
      const CString size = ListEntry(set->partition_sizes, i);
      // A free entry is offered with the number one past the last non-empty number before it.
      // After entries "1" and "2", a free entry becomes "3"; unassigned entries keep their own
      // number.
      if (!number.IsEmpty()) last_number = vrel::crt::AtoI(number);
      const CString capacity = CViewUpdater::FormatCapacity(size);
      if (capacity == kNoCapacity) continue;
      if (IsNoCase(user, "free") && i < free_entries) {
        CString next;
        next.Format("%i", last_number + 1);
        AddRow(m_available, {{set->Value(S::kNameStart), kPartition, "(Free Space)", capacity, next, host_target, size}});
      } else if (IsNoCase(user, "unassigned")) {
        AddRow(m_available, {{set->Value(S::kNameStart), kPartition, "(Unassigned)", capacity, number, host_target, size}});
      }
    }
  }
}

int CAvdSelectDevices::CheckSelectionLimit(int n, bool group_clicked) {
  bool group_selected = false;
  // A group or partition must be the whole selection. Once anything is selected, a click that
  // includes a group is refused, and so is any click when a group is already selected.
  for (int item = 0; item < SelectedCount(); ++item) group_selected = group_selected || IsGroupItem(m_selected, item);
  if (SelectedCount() > 0 && (group_clicked || group_selected)) {
    AfxMessageBox(kOnlyOne, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  const AvdLevelTexts& texts = LevelTexts(RaidLevel());
  // n is the count after the click. For RAID 1 (maximum 6), a click with 6 already selected gives
  // n = 7 and is refused.
  if (n > texts.max_members) {
    AfxMessageBox(texts.too_many, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  return 1;
}

void CAvdSelectDevices::OnAvailableClick(NMHDR*, LRESULT* result) {
  *result = 0;
  bool group_clicked = false;
  for (int item = m_available.GetNextItem(-1, LVNI_SELECTED); item >= 0;
       item = m_available.GetNextItem(item, LVNI_SELECTED)) {
    group_clicked = group_clicked || IsGroupItem(m_available, item);
  }
  if (m_available.GetSelectedCount() == 0 || !CheckSelectionLimit(SelectedCount() + 1, group_clicked)) return;
  // Each move deletes the current row, so the search restarts at item - 1 to find the row that
  // slid into its place; from item 0 this restarts at the top.
  for (int item = m_available.GetNextItem(-1, LVNI_SELECTED); item >= 0;
       item = m_available.GetNextItem(item - 1, LVNI_SELECTED)) {
    Row row = ReadRow(m_available, item);
    // If the user declines to prepare a device, the loop stops; rows moved before it stay
    // selected.
    if (!PrepareDevice(row.columns[kName], row)) break;
    AddRow(m_selected, row);
    m_available.DeleteItem(item);
    TakeIntoRequest(row, true);
    Highlight(row.columns[kName], 1);
  }
  UpdateCounts();
  // The sheet's options are reset whenever the selection holds exactly one item after the click.
  if (SelectedCount() == 1 && Sheet()) Sheet()->ResetOptions();
}

void CAvdSelectDevices::OnSelectedClick(NMHDR*, LRESULT* result) {
  *result = 0;
  // Uses the same backward stepping as OnAvailableClick. Rows go back to the end of the available
  // list without checks, so the original order is not restored.
  for (int item = m_selected.GetNextItem(-1, LVNI_SELECTED); item >= 0;
       item = m_selected.GetNextItem(item - 1, LVNI_SELECTED)) {
    const Row row = ReadRow(m_selected, item);
    AddRow(m_available, row);
    m_selected.DeleteItem(item);
    TakeIntoRequest(row, false);
    Highlight(row.columns[kName], 0);
  }
  UpdateCounts();
}

bool CAvdSelectDevices::SendDeviceLine(const CString& line) {
  CConnectionManager& connection = Sheet()->GetConnection();
  const std::unique_ptr<CString> reply(connection.ExecuteCommand(line));
  return CheckCliReply(connection, reply.get(), line, kCaption) == 1;
}

bool CAvdSelectDevices::PrepareDevice(const CString& name, Row& row) {
  CSubsystemRecord* model = Model();
  D* device = model ? model->Device(FindDeviceByName(model, name)) : nullptr;
  if (!device) return true;
  // For every level except JBOD, a transportable device is kept out unless the user agrees and the
  // controller accepts NOTRANSPORTABLE. The model's copy is then marked "disable" without a
  // re-read.
  if (RaidLevel() != kAvdJbod && IsNoCase(device->Value(D::kTransportable), "enable")) {
    if (MessageBox("Device is currently set TRANSPORTABLE. It cannot be used to create a Virtual Disk.\n Would you "
                   "like to set the device to disable transportability now?",
                   kCaption, MB_YESNO) != IDYES ||
        !SendDeviceLine("set " + name + " NOTRANSPORTABLE")) {
      return false;
    }
    device->Value(D::kTransportable) = "disable";
  }
  const CString& size = device->Value(D::kSize);
  // A size that formats to anything other than "0.00 Bytes" means the device is usable as it is;
  // an empty or zero size leads to the initialization offer.
  if (!size.IsEmpty() && CViewUpdater::FormatCapacity(size) != "0.00 Bytes") return true;
  if (MessageBox(name + " currently has no metadata. It cannot be used to create a Virtual Disk.\n Would you like to "
                        "initialize the device now?",
                 kCaption, MB_YESNO) != IDYES ||
      !SendDeviceLine("initialize " + name)) {
    return false;
  }
  {
    // The status box lives only while the device list is re-read and closes when this block ends.
    const std::unique_ptr<vrel::StatusBox> box = vrel::Ui().OpenStatusBox(nullptr);
    box->SetTitleText("Scanning...");
    box->SetProgressText("Updating Device data");
    CConnectionManager& connection = Sheet()->GetConnection();
    const std::unique_ptr<CString> reply(connection.ExecuteCommand("sho device full"));
    // The model is replaced only by a non-empty reply that lacks the management-access-disabled
    // text; otherwise the old record, still without a size, is read below.
    if (reply && !reply->IsEmpty() && reply->Find(kManagementAccessDisabled) < 0) model = connection.ParseDeviceReply(*reply);
  }
  const D* updated = model ? model->Device(FindDeviceByName(model, name)) : nullptr;
  row.columns[kBlocks] = updated ? updated->Value(D::kSize) : CString();
  row.columns[kCapacity] = CViewUpdater::FormatCapacity(row.columns[kBlocks]);
  return true;
}

// Every call writes the same unit and set fields, so the last row taken in decides them and
// removing any row empties them. Selecting free space of set S1 numbered 3 sets unit name S1,
// partition "(Free Space)", number "3" and the set type to the row's host target. A selected set
// row sets the unit name and the set state to its target text. request.unit must exist.
void CAvdSelectDevices::TakeIntoRequest(const Row& row, bool selected) {
  if (!Sheet()) return;
  CVirtualDiskRecord& request = Sheet()->GetRequest();
  U& unit = *request.unit;
  S& set = *request.storageset;
  if (set.partition_numbers.empty()) set.partition_numbers.resize(1);
  const CString& name = row.columns[kName];
  const CString& target = row.columns[kTarget];
  const bool partition = selected && row.columns[kPartitioned] != "FALSE";
  unit.Value(U::kNameStart) = partition ? name : CString();
  unit.Value(U::kPartition) = partition ? target : CString();
  set.partition_numbers[0].value = partition ? row.columns[kPartitioned] : CString();
  set.Value(S::kType) = partition ? row.columns[kHostTarget] : CString();
  if (target == kAvailable || target == kConcatenated) {
    unit.Value(U::kNameStart) = selected ? name : CString();
    set.Value(S::kState) = selected ? target : CString();
  }
}

void CAvdSelectDevices::Highlight(const CString& name, long on) {
  CPhysicalView* view = PhysicalView();
  CSubsystemRecord* model = Model();
  if (!view || !model) return;
  auto device = [&](const CString& device_name) {
    const int index = FindDeviceByName(model, device_name);
    if (index >= 0) view->SetHighlight(CViewUpdater::DeviceLocation(model, index), on);
  };
  int type = 0, state = 0;
  // A name that resolves to a storage set lights or darkens all of its member devices; any other
  // name is treated as a single device. The type and state outputs are ignored.
  if (const S* set = model->Storageset(GetStoragesetType(model, name, type, state))) {
    const int members = ListCount(set->Pair(S::kMemberNum), set->members);
    for (int i = 0; i < members; ++i) device(ListEntry(set->members, i));
  } else {
    device(name);
  }
}

void CAvdSelectDevices::UpdateCounts() {
  CString text;
  text.Format("%i", SelectedCount());
  m_selectedCount.SetWindowText(text);
  text.Format("%i", m_available.GetItemCount());
  m_availableCount.SetWindowText(text);
}

LRESULT CAvdSelectDevices::OnWizardNext() {
  const int n = SelectedCount();
  const int level = RaidLevel();
  auto refuse = [this](const char* text) {
    MessageBox(text, kCaption, MB_OK | MB_ICONEXCLAMATION);
    return -1;
  };
  const bool group_first = IsFirstSelectedGroup();
  if (n == 0) {
    if (level == kAvdRaid1) {
      MessageBox(kNoSelection[level], nullptr, MB_OK);
      return -1;
    }
    return refuse(kNoSelection[level]);
  }
  // One group item is enough for any level; a single device is enough only for RAID 1 and JBOD.
  if (n == 1 && !group_first) {
    if (level == kAvdRaid0 || level == kAvdRaid10) return refuse("You must make at least 1 more device selection.");
    if (level == kAvdRaid5) return refuse("You must make at least 2 more device selections.");
  }
  if (n >= 2) {
    for (int item = 0; item < n; ++item) {
      // With two or more items, none may be a partition or an available set. CheckSelectionLimit
      // already refuses adding anything beside a group at click time.
      if (SelectedText(item, kChannel) == kPartition || SelectedText(item, kTarget) == kAvailable) return refuse(kOnlyOne);
    }
    if (n == 2 && level == kAvdRaid5) return refuse("You must make at least 1 more device selection.");
  }
  if (level == kAvdRaid10 && n % 2 == 1) {
    MessageBox("Selection of even number of devices will ensure full protection of data", kCaption,
               MB_OK | MB_ICONEXCLAMATION);
  }
  const AvdLevelTexts& texts = LevelTexts(level);
  if (n > texts.max_members) return refuse(texts.too_many);
  // For RAID 3/5 with 4 devices whose smallest holds 1000 blocks, this offers (4 - 1) * 1000 =
  // 3000 blocks. A group as the first item offers its own size.
  const std::int64_t blocks = OfferedBlocks(level, n, SmallestSelectedBlocks(), group_first);
  CString blocks_text;
  blocks_text.Format("%lld", static_cast<long long>(blocks));
  if (auto* capacity = Sheet()->PageAt<CAvdCapacity>(CAddVirtualDiskSheet::kCapacityPage)) {
    // Maximum and chosen blocks start equal, as do entered and maximum megabytes, so the capacity
    // page opens at the full size.
    capacity->m_maxBlocks = capacity->m_chosenBlocks = blocks_text;
    capacity->m_enteredMb = capacity->m_maxMb = BlocksToMegabytesText(blocks);
  }
  if (auto* confirm = Sheet()->PageAt<CAvdDwennConfirm>(CAddVirtualDiskSheet::kConfirmPage)) {
    confirm->m_capacity = CViewUpdater::FormatCapacity(blocks_text);
  }
  return CPropertyPage::OnWizardNext();
}
