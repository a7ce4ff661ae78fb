/*
 * Builds the wizard's summary from the other four pages, all reached through the sheet, and on
 * Finish writes the storage set and unit fields of the sheet's request. The capacity and options
 * pages copy the summary texts into this page's public strings before it is shown. DoDataExchange
 * then shows the rows for the level and rebuilds the member list, and OnSetActive refreshes host
 * access and the preferred path from the options page's controls. WriteRequest reads host access
 * back from m_hostAccess and the path from m_pathValue, so it depends on OnSetActive having filled
 * them.
 */
#include "applet/dialogs/wizard/ConfirmPage.h"

#include "applet/resources/WizardResources.h"
#include "applet/dialogs/wizard/AddVirtualDiskSheet.h"
#include "applet/dialogs/wizard/CapacityPage.h"
#include "applet/dialogs/wizard/OptionsPage.h"
#include "applet/dialogs/wizard/RaidLevelPage.h"
#include "applet/dialogs/wizard/SelectDevicesPage.h"
#include "applet/dialogs/wizard/WizardRules.h"
#include "model/Lookups.h"
#include "platform/ui/DataExchange.h"

namespace {

namespace id = vrel::res::confirm;
using S = CStoragesetRecord;
using U = CUnitRecord;
using Devices = CAvdSelectDevices;

// The new set's member list has room for this many names.
constexpr int kMemberEntries = 48;
// Upper bound on numbered set names tried; if every one is taken, the last name tried is used.
constexpr int kSetNameTries = 1000;

// FillMembers puts kName in column 0 and device-page columns 1 through Devices::kCapacity after
// it, so this table must have that many entries.
constexpr struct {
  const char* heading;
  int width;
} kColumnHeads[] = {{"Name", 90}, {"Channel", 56}, {"Target ID", 56}, {"Capacity", 182}};

// The summary rows shown by level: strip size, replacement policy, read source and copy
// speed, reconstruction rate.
struct LevelRows {
  bool strip_size;
  bool policy;
  bool read_source_and_copy;
  bool reconstruct;
};
// Indexed by RaidLevel(), in the order of the kAvdLevels levels.
constexpr LevelRows kRows[kAvdLevels] = {
    {true, false, false, false}, {true, true, true, false}, {true, true, true, false},
    {true, true, false, true},   {false, false, false, false},
};

}  // namespace

CAvdDwennConfirm::CAvdDwennConfirm() : CPropertyPage(vrel::res::kWizardConfirmPage) {}

const vrel::ui::MessageMap& CAvdDwennConfirm::GetMessageMap() const {
  static const vrel::ui::MessageMap map(&CPropertyPage::GetMessageMap(), {});
  return map;
}

// Null when the page is not inside an add-virtual-disk sheet; every caller checks for that.
CAddVirtualDiskSheet* CAvdDwennConfirm::Sheet() const { return dynamic_cast<CAddVirtualDiskSheet*>(GetParent()); }

int CAvdDwennConfirm::RaidLevel() const {
  const auto* level = Sheet() ? Sheet()->PageAt<CAvdRaidLevel>(CAddVirtualDiskSheet::kRaidLevelPage) : nullptr;
  // A missing level page or a negative (unchosen) level falls back to kAvdRaid0.
  return level && level->m_raidLevel >= 0 ? level->m_raidLevel : kAvdRaid0;
}

void CAvdDwennConfirm::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, id::kPathValue, m_pathValue);
  DDX_Control(dx, id::kPathLabel, m_pathLabel);
  DDX_Control(dx, id::kHostAccess, m_hostAccess);
  DDX_Control(dx, id::kMembers, m_members);
  DDX_Text(dx, id::kCapacity, m_capacity);
  DDX_Text(dx, id::kStripSize, m_stripSize);
  DDX_Text(dx, id::kSaveConfiguration, m_saveConfiguration);
  DDX_Text(dx, id::kCopySpeed, m_copySpeed);
  DDX_Text(dx, id::kTransfer, m_transfer);
  DDX_Text(dx, id::kRaidLevel, m_raidLevelText);
  DDX_Text(dx, id::kReadSource, m_readSource);
  DDX_Text(dx, id::kPolicy, m_policy);
  DDX_Text(dx, id::kReconstruct, m_reconstruct);
  DDX_Text(dx, id::kWriteback, m_writeback);
  DDX_Text(dx, id::kMemberCount, m_memberCount);
  DDX_Text(dx, id::kName, m_name);
  DDX_Text(dx, id::kReadahead, m_readahead);
  DDX_Text(dx, id::kReadCache, m_readCache);
  DDX_Text(dx, id::kWriteProtect, m_writeProtect);
  // A saving exchange only copies values out; a loading one also redoes the visible rows and the
  // member list.
  if (dx->m_bSaveAndValidate) return;
  ShowFields();
  FillMembers();
}

BOOL CAvdDwennConfirm::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  return TRUE;
}

void CAvdDwennConfirm::ShowFields() {
  CAddVirtualDiskSheet* sheet = Sheet();
  if (!sheet) return;
  // Newer firmware reports separate read and write sizes, which CopySummary writes as
  // "read/write".
  if (sheet->HasNewerFirmware()) SetDlgItemText(id::kTransferLabel, "Max R/W cached transfer");
  const LevelRows& rows = kRows[RaidLevel()];
  const struct {
    int label;
    int value;
    bool shown;
  } shown[] = {{id::kStripSizeLabel, id::kStripSize, rows.strip_size},
               {id::kPolicyLabel, id::kPolicy, rows.policy},
               {id::kReadSourceLabel, id::kReadSource, rows.read_source_and_copy},
               {id::kCopySpeedLabel, id::kCopySpeed, rows.read_source_and_copy},
               {id::kReconstructLabel, id::kReconstruct, rows.reconstruct},
               {id::kPathLabel, id::kPathValue, sheet->IsMultibus()}};
  for (const auto& row : shown) {
    // Each row's label and value control are shown or hidden together; the path row follows
    // multibus rather than the level.
    for (int control : {row.label, row.value}) GetDlgItem(control)->ShowWindow(row.shown ? SW_SHOW : SW_HIDE);
  }
}

void CAvdDwennConfirm::FillMembers() {
  const auto* devices = Sheet() ? Sheet()->PageAt<Devices>(CAddVirtualDiskSheet::kDevicesPage) : nullptr;
  if (!devices || !m_members.GetSafeHwnd()) return;
  // DoDataExchange runs on every loading exchange, so the columns are inserted only once, guarded
  // by m_columns, while the rows are rebuilt each time.
  if (!m_columns) {
    m_members.ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
    int column = 0;
    for (const auto& head : kColumnHeads) m_members.InsertColumn(column++, head.heading, LVCFMT_LEFT, head.width);
    m_columns = true;
  }
  m_members.DeleteAllItems();
  for (int item = 0; item < devices->SelectedCount(); ++item) {
    m_members.InsertItem(item, devices->SelectedText(item, Devices::kName));
    for (int column = 1; column <= Devices::kCapacity; ++column) {
      m_members.SetItemText(item, column, devices->SelectedText(item, static_cast<Devices::Column>(column)));
    }
  }
}

BOOL CAvdDwennConfirm::OnSetActive() {
  if (CAddVirtualDiskSheet* sheet = Sheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  // Read from the options page's live controls on each activation, so going back and changing
  // options is reflected here.
  FillHostAccess();
  SetPreferredPathText();
  return CPropertyPage::OnSetActive();
}

void CAvdDwennConfirm::FillHostAccess() {
  const auto* options = Sheet() ? Sheet()->PageAt<CAvdDwennOptions>(CAddVirtualDiskSheet::kOptionsPage) : nullptr;
  if (!options || !m_hostAccess.GetSafeHwnd()) return;
  m_hostAccess.ResetContent();
  const CListBox& hosts = options->m_hosts;
  const int selected = hosts.GetSelCount();
  // A list with no hosts gives "None" even when All was chosen, since zero selected is checked
  // before comparing with the count; for example, 2 of 3 hosts selected lists the two names.
  if (selected <= 0) {
    m_hostAccess.AddString("None");
  } else if (selected == hosts.GetCount()) {
    m_hostAccess.AddString("ALL");
  } else {
    for (int i = 0; i < hosts.GetCount(); ++i) {
      if (hosts.GetSel(i) <= 0) continue;
      CString name;
      hosts.GetText(i, name);
      m_hostAccess.AddString(name);
    }
  }
}

void CAvdDwennConfirm::SetPreferredPathText() {
  CAddVirtualDiskSheet* sheet = Sheet();
  const auto* options = sheet ? sheet->PageAt<CAvdDwennOptions>(CAddVirtualDiskSheet::kOptionsPage) : nullptr;
  if (!options || !sheet->IsMultibus() || !m_pathValue.GetSafeHwnd()) return;
  // A checked None wins, then This; with neither checked the text is "Bottom Controller" whether
  // or not Other is checked.
  const char* text = options->m_pathNone.GetCheck() ? "none"
                     : options->m_pathThis.GetCheck() ? "Top Controller"
                                                      : "Bottom Controller";
  m_pathValue.SetWindowText(text);
}

BOOL CAvdDwennConfirm::OnWizardFinish() {
  // The request is written before the base handler closes the wizard.
  if (CAddVirtualDiskSheet* sheet = Sheet()) WriteRequest(*sheet);
  return CPropertyPage::OnWizardFinish();
}

void CAvdDwennConfirm::WriteRequest(CAddVirtualDiskSheet& sheet) {
  const auto* devices = sheet.PageAt<Devices>(CAddVirtualDiskSheet::kDevicesPage);
  const auto* capacity = sheet.PageAt<CAvdCapacity>(CAddVirtualDiskSheet::kCapacityPage);
  const auto* options = sheet.PageAt<CAvdDwennOptions>(CAddVirtualDiskSheet::kOptionsPage);
  if (!devices || !capacity || !options) return;
  CVirtualDiskRecord& request = sheet.GetRequest();
  S& set = *request.storageset;
  U& unit = *request.unit;
  const int level = RaidLevel();
  const AvdLevelTexts& texts = LevelTexts(level);
  const int n = devices->SelectedCount();

  // Makes sure a first partition entry exists, so the reference below has something to point at.
  if (set.partition_numbers.empty()) set.partition_numbers.resize(1);
  CString& entry = set.partition_numbers[0].value;
  // The formula of the device page, so that the capacity offered is the capacity sent.
  const std::int64_t full = OfferedBlocks(level, n, devices->SmallestSelectedBlocks(), devices->IsFirstSelectedGroup());
  // Partitioned when less than the full offer was chosen, or when the entry already holds a value;
  // for example, a full offer of 2000000 blocks with 1000000 chosen gives a partition of 1000000.
  const bool partition = full > ReadBlocks(capacity->m_chosenBlocks) || !entry.IsEmpty();
  // A unit that has no name yet marks a new set.
  const bool new_set = unit.Value(U::kNameStart).IsEmpty();
  // Reset to one empty pair, so a request without a partition carries no size.
  set.partition_sizes.assign(1, CFieldPair());
  if (partition) {
    set.partition_sizes[0].value = capacity->m_chosenBlocks;
    // A new set takes partition "1"; otherwise the existing entry is prefixed with "-", which
    // turns an empty entry into "-".
    entry = new_set ? CString("1") : "-" + entry;
  }

  request.text = options->m_saveConfiguration ? "SAVE_CONFIGURATION" : "NOSAVE_CONFIGURATION";
  const CString first_target = devices->FirstSelectedTarget();
  // A concatenated first target puts "concat" in front of the level keyword.
  set.Value(S::kType) = first_target == "(Concatenated Set)" ? "concat" + CString(texts.keyword) : CString(texts.keyword);
  set.Value(S::kPolicy) = options->m_policy;
  set.Value(S::kReconstruct) = options->m_reconstruct;
  set.Value(S::kChunksize) = options->m_stripSize;
  set.Value(S::kReadSource) = options->m_readSource;
  set.Value(S::kCopy) = options->m_copySpeed;
  set.Value(S::kMemberNum).Format("%i", n);
  // Always kMemberEntries slots, with names past the selection left empty; kMemberNum still
  // reports the full selection count n.
  set.members.assign(kMemberEntries, CFieldPair());
  for (int item = 0; item < n && item < kMemberEntries; ++item) {
    set.members[static_cast<std::size_t>(item)].value = devices->SelectedText(item, Devices::kName);
  }

  // JBOD takes the first member's name, an "(Available)" first target leaves the name empty, and
  // other levels take the first prefix-plus-number with no storageset yet: if prefix0 and prefix1
  // exist, prefix2 is used.
  if (new_set) {
    CString name;
    if (level == kAvdJbod) {
      name = ListEntry(set.members, 0);
    } else if (first_target != "(Available)") {
      const CSubsystemRecord* model = sheet.GetModel();
      for (int i = 0; i < kSetNameTries; ++i) {
        name.Format("%s%i", texts.prefix, i);
        int type = 0, state = 0;
        if (GetStoragesetType(model, name, type, state) < 0) break;
      }
    }
    set.Value(S::kNameStart) = name;
    unit.Value(U::kNameStart) = name;
  }

  unit.Value(U::kWritebackCache) = options->m_writeback ? "WRITEBACK" : "NOWRITEBACK";
  unit.Value(U::kReadaheadCache) = options->m_readahead ? " READAHEAD" : " NOREADAHEAD";
  unit.Value(U::kReadCache) = options->m_readCache ? " READ_CACHE" : " NOREAD_CACHE";
  unit.Value(U::kWriteProtect) = options->m_writeProtect ? " WRITE_PROTECT" : " NOWRITE_PROTECT";
  // All three transfer sizes are written whatever the firmware; only the display picks between
  // them.
  unit.Value(U::kCacheTransfer).Format("%u", options->m_transfer);
  unit.Value(U::kReadCacheTransfer).Format("%u", options->m_readTransfer);
  unit.Value(U::kWriteCacheTransfer).Format("%u", options->m_writeTransfer);
  unit.Value(U::kUses) = options->m_name;

  if (sheet.IsMultibus()) {
    CString path;
    // Read back from the text SetPreferredPathText set, then mapped to this, other or none.
    m_pathValue.GetWindowText(path);
    unit.Value(U::kPreferredPath) = path == "Top Controller" ? "this" : path == "Bottom Controller" ? "other" : "none";
  }
  StoreHostAccess();
}

void CAvdDwennConfirm::StoreHostAccess() {
  CAddVirtualDiskSheet* sheet = Sheet();
  if (!sheet) return;
  CString access;
  // Entries are joined with commas: "H1" and "H2" become "H1,H2", which is sent as "(H1,H2)", and
  // an empty list is sent as "None".
  for (int i = 0; i < m_hostAccess.GetCount(); ++i) {
    CString entry;
    m_hostAccess.GetText(i, entry);
    access += (i > 0 ? "," : "") + entry;
  }
  // "None" and "ALL" travel as they are; the creation commands take any other value as a
  // list of connection names.
  if (access.IsEmpty() || access == "None" || access == "ALL") {
    sheet->GetRequest().unit->Value(U::kHostAccess) = access.IsEmpty() ? CString("None") : access;
  } else {
    sheet->GetRequest().unit->Value(U::kHostAccess) = "(" + access + ")";
  }
}
