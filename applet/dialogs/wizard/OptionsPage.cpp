/*
 * Holds the new virtual disk's unit and set settings: cache switches, transfer sizes, unit name,
 * host access, preferred path and, depending on the RAID level, strip size, policy, read source,
 * reconstruction rate and copy speed. OnInitDialog seeds these from the per-level defaults or,
 * when the first selected item is an existing group, from that storageset, then fills the host
 * list and shows the controls that fit the firmware and multibus mode. OnSetActive re-enables
 * fields for the current level and selection. OnWizardNext validates through EntryFault and copies
 * display texts to the confirm page, whose Finish later reads this page's members and controls
 * directly.
 */
#include "applet/dialogs/wizard/OptionsPage.h"

#include "connect/AppletSettings.h"
#include "applet/resources/WizardResources.h"
#include "applet/dialogs/wizard/AddVirtualDiskSheet.h"
#include "applet/dialogs/wizard/ConfirmPage.h"
#include "applet/dialogs/wizard/RaidLevelPage.h"
#include "applet/dialogs/wizard/SelectDevicesPage.h"
#include "applet/dialogs/wizard/WizardRules.h"
#include "model/Lookups.h"
#include "platform/ui/DataExchange.h"

namespace {

namespace id = vrel::res::options;
using C = CControllerRecord;
using S = CStoragesetRecord;
using U = CUnitRecord;

constexpr const char* kCaption = "Add Virtual Disk Options";
// Maximum unit name length, enforced by DDV_MaxChars on save.
constexpr int kNameLength = 4;
// Upper bound for all three transfer sizes; the single size must be at least 1, while the read and
// write sizes may be 0.
constexpr UINT kMaxTransfer = 2048;

// The values a new set of each level starts with: strip size, replacement policy, read
// source, reconstruction rate, copy speed.
struct LevelDefaults {
  const char* strip_size;
  const char* policy;
  const char* read_source;
  const char* reconstruct;
  const char* copy;
};
// Indexed by level; an empty string leaves that field blank.
constexpr LevelDefaults kDefaults[kAvdLevels] = {
    {"DEFAULT", "", "", "", ""},
    {"", "BEST_PERFORMANCE", "LEAST_BUSY", "", "NORMAL"},
    {"DEFAULT", "BEST_PERFORMANCE", "LEAST_BUSY", "", "NORMAL"},
    {"DEFAULT", "BEST_PERFORMANCE", "", "NORMAL", ""},
    {"", "", "", "", ""},
};

// Which set fields a new set of each level takes.
struct LevelFields {
  bool copy_and_read_source;
  bool reconstruct;
  bool policy;
  bool strip_size;
};
// Which level fields are editable for a new set; for an existing group UpdateFieldStates disables
// them all.
constexpr LevelFields kFields[kAvdLevels] = {
    {false, false, false, true}, {true, false, true, false}, {true, false, true, true},
    {false, true, true, true},   {false, false, false, false},
};

const char* OnOff(int value) { return value ? "ON" : "OFF"; }

}  // namespace

CAvdDwennOptions::CAvdDwennOptions() : CPropertyPage(vrel::res::kWizardOptionsPage) {}

const vrel::ui::MessageMap& CAvdDwennOptions::GetMessageMap() const {
  using namespace vrel::ui;
  using P = CAvdDwennOptions;
  // The path radios are bound as the range kPathNone through kPathThis plus kPathOther alone, and
  // each passes its own id to OnPathClicked, so the range relies on the order of those ids.
  static const MessageMap map(&CPropertyPage::GetMessageMap(),
                              {
                                  on::Command(id::kAccessAll, &P::OnAccessAll),
                                  on::Command(id::kAccessNone, &P::OnAccessNone),
                                  on::Command(id::kAccessSelective, &P::OnAccessSelective),
                                  on::CommandRange(id::kPathNone, id::kPathThis, &P::OnPathClicked),
                                  on::CommandRange(id::kPathOther, id::kPathOther, &P::OnPathClicked),
                              });
  return map;
}

CAddVirtualDiskSheet* CAvdDwennOptions::Sheet() const { return dynamic_cast<CAddVirtualDiskSheet*>(GetParent()); }

void CAvdDwennOptions::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, id::kWriteTransfer, m_writeTransferEdit);
  DDX_Control(dx, id::kReadTransfer, m_readTransferEdit);
  DDX_Control(dx, id::kReadahead, m_readaheadCheck);
  DDX_Control(dx, id::kAccessAll, m_accessAll);
  DDX_Control(dx, id::kAccessNone, m_accessNone);
  DDX_Control(dx, id::kAccessSelective, m_accessSelective);
  DDX_Control(dx, id::kPathGroup, m_pathGroup);
  DDX_Control(dx, id::kPathThis, m_pathThis);
  DDX_Control(dx, id::kPathNone, m_pathNone);
  DDX_Control(dx, id::kPathOther, m_pathOther);
  DDX_Control(dx, id::kReadCache, m_readCacheCheck);
  DDX_Control(dx, id::kWriteback, m_writebackCheck);
  DDX_Control(dx, id::kStripSize, m_stripSizeEdit);
  DDX_Control(dx, id::kHosts, m_hosts);
  DDX_Control(dx, id::kTransfer, m_transferEdit);
  DDX_Control(dx, id::kName, m_nameEdit);
  DDX_Text(dx, id::kStripSize, m_stripSize);
  DDX_Check(dx, id::kWriteback, m_writeback);
  DDX_CBString(dx, id::kCopySpeed, m_copySpeed);
  DDX_CBString(dx, id::kReadSource, m_readSource);
  DDX_CBString(dx, id::kReconstruct, m_reconstruct);
  DDX_CBString(dx, id::kPolicy, m_policy);
  DDX_Check(dx, id::kSaveConfiguration, m_saveConfiguration);
  DDX_Text(dx, id::kName, m_name);
  // On a saving exchange, a failed DDV check stops UpdateData(TRUE) and leaves the remaining
  // values unread.
  DDV_MaxChars(dx, m_name, kNameLength);
  DDX_Check(dx, id::kReadahead, m_readahead);
  DDX_Check(dx, id::kReadCache, m_readCache);
  DDX_Check(dx, id::kWriteProtect, m_writeProtect);
  DDX_Text(dx, id::kTransfer, m_transfer);
  DDV_MinMaxUInt(dx, m_transfer, 1, kMaxTransfer);
  DDX_Text(dx, id::kReadTransfer, m_readTransfer);
  DDV_MinMaxUInt(dx, m_readTransfer, 0, kMaxTransfer);
  DDX_Text(dx, id::kWriteTransfer, m_writeTransfer);
  DDV_MinMaxUInt(dx, m_writeTransfer, 0, kMaxTransfer);
}

BOOL CAvdDwennOptions::OnInitDialog() {
  // Defaults are set before the base OnInitDialog, so its first exchange loads them into the
  // controls.
  if (CAddVirtualDiskSheet* sheet = Sheet()) SetDefaults(*sheet);
  CPropertyPage::OnInitDialog();
  // Host access, field states and path setup need live controls, so they run after the base call;
  // UpdateData(FALSE) then pushes any values that UpdateFieldStates cleared.
  FillHostAccess(Sheet() ? Sheet()->GetModel() : nullptr);
  UpdateFieldStates();
  SetupPreferredPath();
  UpdateData(FALSE);
  return TRUE;
}

BOOL CAvdDwennOptions::OnSetActive() {
  if (CAddVirtualDiskSheet* sheet = Sheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  // The level or the selection may have changed since the page was built.
  UpdateFieldStates();
  return CPropertyPage::OnSetActive();
}

// Transfers start at 32, writeback, readahead and read cache on, write protect and save off, and
// the name empty; a negative or missing level uses row 0.
void CAvdDwennOptions::SetDefaults(const CAddVirtualDiskSheet& sheet) {
  m_transfer = m_readTransfer = m_writeTransfer = 32;
  m_name.Empty();
  m_writeback = m_readahead = m_readCache = 1;
  m_writeProtect = m_saveConfiguration = 0;
  const auto* level = sheet.PageAt<CAvdRaidLevel>(CAddVirtualDiskSheet::kRaidLevelPage);
  const LevelDefaults& defaults = kDefaults[level && level->m_raidLevel >= 0 ? level->m_raidLevel : 0];
  m_stripSize = defaults.strip_size;
  m_policy = defaults.policy;
  m_readSource = defaults.read_source;
  m_reconstruct = defaults.reconstruct;
  m_copySpeed = defaults.copy;
  const auto* devices = sheet.PageAt<CAvdSelectDevices>(CAddVirtualDiskSheet::kDevicesPage);
  // For an existing group, the level defaults are overwritten with that storageset's own values.
  if (devices && devices->IsFirstSelectedGroup()) TakeStoragesetSettings(sheet);
}

// Strip size comes from the set named by the first selected item; for raid10 and the two concat
// kinds, the other four values come from the set named by its first member. If a lookup yields no
// set, the remaining fields keep their defaults.
void CAvdDwennOptions::TakeStoragesetSettings(const CAddVirtualDiskSheet& sheet) {
  const CSubsystemRecord* model = sheet.GetModel();
  const auto* devices = sheet.PageAt<CAvdSelectDevices>(CAddVirtualDiskSheet::kDevicesPage);
  if (!model || !devices) return;
  int type = 0, state = 0;
  const S* set = model->Storageset(GetStoragesetType(model, devices->SelectedText(0, CAvdSelectDevices::kName), type, state));
  if (!set) return;
  m_stripSize = set->Value(S::kChunksize);
  const CString& kind = set->Value(S::kType);
  if (kind.EqualsNoCase("raid10") || kind.EqualsNoCase("concatraidset") || kind.EqualsNoCase("concatstripeset")) {
    set = model->Storageset(GetStoragesetType(model, ListEntry(set->members, 0), type, state));
    if (!set) return;
  }
  m_policy = set->Value(S::kPolicy);
  m_reconstruct = set->Value(S::kReconstruct);
  m_readSource = set->Value(S::kReadSource);
  m_copySpeed = set->Value(S::kCopy);
}

void CAvdDwennOptions::UpdateFieldStates() {
  CAddVirtualDiskSheet* sheet = Sheet();
  if (!sheet || !GetSafeHwnd()) return;
  const bool newer = sheet->HasNewerFirmware();
  // Older firmware shows the single transfer size, newer firmware the read and write pair.
  for (int control : {id::kTransferLabel, id::kTransfer}) GetDlgItem(control)->ShowWindow(newer ? SW_HIDE : SW_SHOW);
  for (int control : {id::kReadTransferLabel, id::kWriteTransferLabel, id::kReadTransfer, id::kWriteTransfer}) {
    GetDlgItem(control)->ShowWindow(newer ? SW_SHOW : SW_HIDE);
  }
  const auto* devices = sheet->PageAt<CAvdSelectDevices>(CAddVirtualDiskSheet::kDevicesPage);
  const auto* level_page = sheet->PageAt<CAvdRaidLevel>(CAddVirtualDiskSheet::kRaidLevelPage);
  const int level = level_page && level_page->m_raidLevel >= 0 ? level_page->m_raidLevel : 0;
  // Everything counts as a new set unless the first selected item is an existing group.
  const bool new_set = !(devices && devices->IsFirstSelectedGroup());
  const LevelFields& fields = kFields[level];
  auto enable = [this](int control, bool on) { GetDlgItem(control)->EnableWindow(on); };
  enable(id::kSaveConfiguration, new_set);
  enable(id::kCopySpeed, new_set && fields.copy_and_read_source);
  enable(id::kReadSource, new_set && fields.copy_and_read_source);
  enable(id::kReconstruct, new_set && fields.reconstruct);
  enable(id::kPolicy, new_set && fields.policy);
  enable(id::kStripSize, new_set && fields.strip_size);
  // A new RAID 0 set clears the four values that the level does not use.
  if (new_set && level == kAvdRaid0) {
    m_policy.Empty();
    m_readSource.Empty();
    m_reconstruct.Empty();
    m_copySpeed.Empty();
  }
}

void CAvdDwennOptions::FillHostAccess(const CSubsystemRecord* model) {
  m_hosts.ResetContent();
  if (!model) return;
  for (int h = 0; h < model->HostConnectionCount(); ++h) {
    if (const CHostConnectionRecord* host = model->HostConnection(h)) {
      m_hosts.AddString(host->Value(CHostConnectionRecord::kHostName));
    }
  }
  // Multibus starts with no host access, otherwise with all hosts; the handlers are called
  // directly so the list selection matches the radio.
  if (Sheet() && Sheet()->IsMultibus()) {
    m_accessNone.SetCheck(BST_CHECKED);
    OnAccessNone();
  } else {
    m_accessAll.SetCheck(BST_CHECKED);
    OnAccessAll();
  }
}

void CAvdDwennOptions::SetupPreferredPath() {
  const bool multibus = Sheet() && Sheet()->IsMultibus();
  for (CButton* control : {&m_pathGroup, &m_pathThis, &m_pathNone, &m_pathOther}) {
    control->ShowWindow(multibus ? SW_SHOW : SW_HIDE);
  }
  // The preferred path controls appear only in multibus mode and start on None.
  if (multibus) OnPathClicked(id::kPathNone);
}

void CAvdDwennOptions::OnAccessAll() {
  m_accessNone.SetCheck(BST_UNCHECKED);
  m_accessSelective.SetCheck(BST_UNCHECKED);
  // Selects every host and locks the list, so the confirm page shows "ALL" unless the list is
  // empty.
  for (int i = 0; i < m_hosts.GetCount(); ++i) m_hosts.SetSel(i, TRUE);
  m_hosts.EnableWindow(FALSE);
}

void CAvdDwennOptions::OnAccessNone() {
  m_accessAll.SetCheck(BST_UNCHECKED);
  m_accessSelective.SetCheck(BST_UNCHECKED);
  // Clears every selection and locks the list, so the confirm page shows "None".
  for (int i = 0; i < m_hosts.GetCount(); ++i) m_hosts.SetSel(i, FALSE);
  m_hosts.EnableWindow(FALSE);
}

void CAvdDwennOptions::OnAccessSelective() {
  m_accessAll.SetCheck(BST_UNCHECKED);
  m_accessNone.SetCheck(BST_UNCHECKED);
  // Unlocks the list and keeps whatever hosts were already selected.
  m_hosts.EnableWindow(TRUE);
}

void CAvdDwennOptions::OnPathClicked(UINT clicked) {
  // Exactly the clicked radio ends up checked.
  m_pathThis.SetCheck(clicked == id::kPathThis ? BST_CHECKED : BST_UNCHECKED);
  m_pathNone.SetCheck(clicked == id::kPathNone ? BST_CHECKED : BST_UNCHECKED);
  m_pathOther.SetCheck(clicked == id::kPathOther ? BST_CHECKED : BST_UNCHECKED);
}

// Checks in this order, and the first failing check's message is returned: name rules, a clash
// with an existing unit name (case-insensitive), cache combinations, a clash with the controller's
// virtual LUN, and strip size. Null means the entries pass, and with no model only the name rules
// are checked.
const char* CAvdDwennOptions::EntryFault() const {
  if (const char* fault = UnitNameFault(m_name)) return fault;
  const CAddVirtualDiskSheet* sheet = Sheet();
  const CSubsystemRecord* model = sheet ? sheet->GetModel() : nullptr;
  if (!model) return nullptr;
  for (int u = 0; u < model->UnitCount(); ++u) {
    const CUnitRecord* unit = model->Unit(u);
    if (unit && unit->Value(U::kNameStart).EqualsNoCase(m_name)) {
      return "Conflicting Name has been entered for virtual disk.  Please enter a Name that does not conflict with "
             "existing units.";
    }
  }
  if (!m_readCache && (m_writeback || m_readahead)) {
    return "Neither writeback nor readahead cache can be enabled when read cache is disabled.";
  }
  if (m_readCache && m_writeback && !m_readahead) {
    return "Writeback cache cannot be enabled without enabling readahead cache. However neither writeback nor "
           "readahead cache can be enabled when read cache is disabled.";
  }
  const C* self = model->Controller(CSubsystemRecord::kThis);
  const CAppletSettings* settings = AppletSettings();
  // Bit 0 of the settings' view flags turns the virtual LUN check off.
  const bool floating = settings && (settings->GetViewFlags() & 1) != 0;
  if (self && !self->Value(C::kVirtualLun).EqualsNoCase("disable") && !floating &&
      m_name.Mid(1, 3) == self->Value(C::kVirtualLun)) {
    return "The virtual disk name you have chosen assigns the unit to the same LUN address as the Tessaly LUN. Please "
           "choose another name.";
  }
  const auto* devices = sheet->PageAt<CAvdSelectDevices>(CAddVirtualDiskSheet::kDevicesPage);
  const auto* level_page = sheet->PageAt<CAvdRaidLevel>(CAddVirtualDiskSheet::kRaidLevelPage);
  const int level = level_page ? level_page->m_raidLevel : 0;
  // A concatenated first target skips the strip size checks.
  if (devices && devices->FirstSelectedTarget() == "(Concatenated Set)") return nullptr;
  if ((level == kAvdRaid0 || level == kAvdRaid10) && !IsStripSize(m_stripSize, 32768)) {
    return "The strip size must be either 'DEFAULT' or between 16 and 32768 inclusive.";
  }
  if (level == kAvdRaid5 && !IsStripSize(m_stripSize, 1024)) {
    return "The strip size must be either 'DEFAULT' or between 16 and 1024 inclusive.";
  }
  return nullptr;
}

LRESULT CAvdDwennOptions::OnWizardNext() {
  // The name is trimmed before checking and stays trimmed afterwards; -1 keeps the wizard on this
  // page.
  m_name.Trim();
  if (const char* fault = EntryFault()) {
    MessageBox(fault, kCaption, MB_OK | MB_ICONEXCLAMATION);
    return -1;
  }
  CopySummary();
  return CPropertyPage::OnWizardNext();
}

void CAvdDwennOptions::CopySummary() {
  CAddVirtualDiskSheet* sheet = Sheet();
  auto* confirm = sheet ? sheet->PageAt<CAvdDwennConfirm>(CAddVirtualDiskSheet::kConfirmPage) : nullptr;
  if (!confirm) return;
  confirm->m_stripSize = m_stripSize;
  if (sheet->HasNewerFirmware()) {
    // For example, read 32 and write 64 show as "32/64".
    confirm->m_transfer.Format("%u/%u", m_readTransfer, m_writeTransfer);
  } else {
    confirm->m_transfer.Format("%u", m_transfer);
  }
  confirm->m_name = m_name;
  confirm->m_policy = m_policy;
  confirm->m_readSource = m_readSource;
  confirm->m_reconstruct = m_reconstruct;
  confirm->m_copySpeed = m_copySpeed;
  confirm->m_saveConfiguration = OnOff(m_saveConfiguration);
  confirm->m_writeback = OnOff(m_writeback);
  confirm->m_readahead = OnOff(m_readahead);
  confirm->m_readCache = OnOff(m_readCache);
  confirm->m_writeProtect = OnOff(m_writeProtect);
}
