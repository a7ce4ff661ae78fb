/*
 * Fills the Settings page from the live unit and storage set, then on Apply copies only the values
 * the user changed into the sheet's unit and set change copies. Fill runs with m_filling set, so
 * its own control updates do not mark the page modified. OnApply runs the Capture steps in a fixed
 * order and, on the first refusal, calls Refuse, which discards everything captured so far. OnOK
 * sends the copies only when this page's dirty bit is set and modify access is granted. It then
 * re-reads the subsystem and refills the activated pages. For a snapshot source unit every
 * editable control stays disabled and nothing is captured.
 */
#include "applet/dialogs/sheets/VirtualDiskSettingsPage.h"

#include <span>

#include "applet/resources/Resource.h"
#include "applet/dialogs/common/ControlAdapters.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "link/ConnectionManager.h"
#include "model/DialogHelpers.h"
#include "model/Lookups.h"
#include "model/ReleaseTests.h"
#include "model/Validation.h"
#include "platform/ui/Edit.h"

namespace {

namespace id = vessaview::vdsettings;
using S = CStoragesetRecord;
using U = CUnitRecord;

// The caption of every message box this page shows.
constexpr const char* kSettings = "Virtual Disk Settings";
// The control groups that OnInitDialog disables for a snapshot source unit.
constexpr int kPathRadios[] = {id::kPathNone, id::kPathThis, id::kPathOther};
constexpr int kEdits[] = {id::kIdentifier, id::kTransfer, id::kReadTransfer, id::kWriteTransfer, id::kChunkSize};
constexpr int kChecks[] = {id::kWriteback, id::kReadahead, id::kReadCache, id::kWriteProtect, id::kIdentifierEnabled};
constexpr int kCombos[] = {id::kReconstruct, id::kPolicy, id::kCopy, id::kReadSource, id::kAccessId};

// Which policy controls a set type shows.
struct PolicyRow {
  // Unused slots are nullptr, and PolicyRowOf skips them.
  const char* types[3];
  bool copy, reconstruct, read_source, policy;
};
// For example, a mirrorset shows copy, read source and policy but not reconstruct, and a raidset
// shows reconstruct and policy. A type in neither row gets no row, so all four combos are hidden.
constexpr PolicyRow kPolicyRows[] = {
    {{"mirrorset", "raid10", nullptr}, true, false, true, true},
    {{"raidset", "concatraidset", nullptr}, false, true, false, true},
};

// The first row holding the type, compared without case, or null when no row holds it.
const PolicyRow* PolicyRowOf(const CString& type) {
  for (const PolicyRow& row : kPolicyRows) {
    for (const char* t : row.types) {
      if (t && type.EqualsNoCase(t)) return &row;
    }
  }
  return nullptr;
}

// Only the first underscore is replaced: "a_b_c" becomes "a b_c". ComboWord turns the first blank
// back into '_'.
CString FirstUnderscoreAsBlank(CString value) {
  if (const int at = value.Find('_'); at >= 0) value.SetAt(at, ' ');
  return value;
}

// The transfer size fields: the read and write pair of later firmware, else the one.
struct Transfer {
  int edit_id;
  const char* label;
  // The later pair accepts 0 and the single field starts at 1; CaptureTransfers caps all of them
  // at 2048.
  double minimum;
  U::Field field;
};
constexpr Transfer kLaterTransfers[] = {{id::kReadTransfer, "Max read transfer cache", 0, U::kReadCacheTransfer},
                                        {id::kWriteTransfer, "Max write transfer cache", 0, U::kWriteCacheTransfer}};
constexpr Transfer kTransfers[] = {{id::kTransfer, "Max transfer cache", 1, U::kCacheTransfer}};

// False for a null set (the unit sits on a single device) and for a concatJBOD.
bool IsPlainSet(const S* set) { return set && set->Value(S::kType) != "concatJBOD"; }

}  // namespace

// Registers the settings dirty bit, which OnSetActive sets on the sheet and OnOK requires.
CVDSettingsPage::CVDSettingsPage() : CVirtualDiskPage(vessaview::kVirtualDiskSettingsPage, CVirtualDisksheet::kSettingsBit) {}

const vrel::ui::MessageMap& CVDSettingsPage::GetMessageMap() const {
  using namespace vrel::ui;
  // Built once and chained to the base map. Every edit, combo and cache check box routes to
  // OnChange; the identifier check box and the path radios have their own handlers.
  static const MessageMap map(&CPropertyPage::GetMessageMap(),
                              {
                                  on::Control(EN_CHANGE, id::kTransfer, &CVDSettingsPage::OnChange),
                                  on::Control(EN_CHANGE, id::kChunkSize, &CVDSettingsPage::OnChange),
                                  on::Control(EN_CHANGE, id::kIdentifier, &CVDSettingsPage::OnChange),
                                  on::Control(EN_CHANGE, id::kReadTransfer, &CVDSettingsPage::OnChange),
                                  on::Control(EN_CHANGE, id::kWriteTransfer, &CVDSettingsPage::OnChange),
                                  on::Control(CBN_SELCHANGE, id::kReconstruct, &CVDSettingsPage::OnChange),
                                  on::Control(CBN_SELCHANGE, id::kPolicy, &CVDSettingsPage::OnChange),
                                  on::Control(CBN_SELCHANGE, id::kCopy, &CVDSettingsPage::OnChange),
                                  on::Control(CBN_SELCHANGE, id::kReadSource, &CVDSettingsPage::OnChange),
                                  on::Control(CBN_SELCHANGE, id::kAccessId, &CVDSettingsPage::OnChange),
                                  on::Command(id::kWriteback, &CVDSettingsPage::OnChange),
                                  on::Command(id::kReadahead, &CVDSettingsPage::OnChange),
                                  on::Command(id::kReadCache, &CVDSettingsPage::OnChange),
                                  on::Command(id::kWriteProtect, &CVDSettingsPage::OnChange),
                                  on::Command(id::kIdentifierEnabled, &CVDSettingsPage::OnIdentifierClicked),
                                  on::Command(id::kPathNone, &CVDSettingsPage::OnPathClicked),
                                  on::Command(id::kPathThis, &CVDSettingsPage::OnPathClicked),
                                  on::Command(id::kPathOther, &CVDSettingsPage::OnPathClicked),
                              });
  return map;
}

BOOL CVDSettingsPage::OnInitDialog() {
  // The first exchange runs quietly, then Fill loads the controls, so opening the page does not
  // mark it modified.
  InitQuietly();
  Fill();
  // A snapshot source unit makes the page read-only. Fill also keeps the identifier and chunk size
  // disabled under this flag, because RefreshPages may run Fill again later.
  if (Sheet() && Sheet()->GetSnapshotFlag() == 1) {
    for (const auto& ids : {std::span<const int>(kEdits), std::span<const int>(kChecks), std::span<const int>(kCombos),
                            std::span<const int>(kPathRadios)}) {
      for (int item : ids) EnableItem(item, false);
    }
  }
  return TRUE;
}

BOOL CVDSettingsPage::OnSetActive() {
  // Activation alone sets the bit, so RefreshPages refills this page after a send even if nothing
  // on it was changed.
  if (CVirtualDisksheet* sheet = Sheet()) sheet->SetDirtyBit(GetDirtyBit());
  HideSheetHelpButton(*this);
  return CPropertyPage::OnSetActive();
}

const S* CVDSettingsPage::PolicySet() const {
  const S* set = Sheet()->GetStorageset();
  if (!set || !set->Value(S::kType).EqualsNoCase("raid10")) return set;
  const CSubsystemRecord* model = Sheet()->GetModel();
  int type = 0;
  int state = 0;
  // For raid10 the first member name is resolved to a storage set index. The type and state
  // outputs are not used.
  return model->Storageset(GetStoragesetType(model, ListEntry(set->members, 0), type, state));
}

void CVDSettingsPage::Fill() {
  CVirtualDisksheet* sheet = Sheet();
  const U* unit = sheet ? sheet->GetUnit() : nullptr;
  if (!unit) return;
  // Cleared again at the end of Fill. While it is set, the change notices raised by the updates
  // below are ignored by MarkModified.
  m_filling = 1;
  const S* set = sheet->GetStorageset();
  FillTransfers(*unit);
  FillChunkSize(*unit, set);
  CheckDlgButton(id::kWriteback, unit->Value(U::kWritebackCache) == "enable" ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(id::kReadahead, unit->Value(U::kReadaheadCache) == "enable" ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(id::kReadCache, unit->Value(U::kReadCache) == "enable" ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(id::kWriteProtect, unit->Value(U::kWriteProtect) == "enable" ? BST_CHECKED : BST_UNCHECKED);
  // "NONE" in any case means no identifier: the box is unchecked, the text is empty and the edit
  // is disabled.
  const bool identified = !unit->Value(U::kIdentifier).EqualsNoCase("NONE");
  CheckDlgButton(id::kIdentifierEnabled, identified ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(id::kIdentifier, identified ? unit->Value(U::kIdentifier) : CString());
  EnableItem(id::kIdentifier, identified && sheet->GetSnapshotFlag() != 1);
  SetDlgItemText(id::kHeads, unit->Value(U::kNumHeads));
  SetDlgItemText(id::kCylinders, unit->Value(U::kNumCyl));
  SetDlgItemText(id::kSectors, unit->Value(U::kNumSectorsTrack));
  FillPolicies(set);
  FillPreferredPath(*unit);
  m_filling = 0;
}

void CVDSettingsPage::FillTransfers(const U& unit) {
  // Later firmware shows the read/write pair and hides the single field, or the reverse. Only the
  // visible fields are filled.
  const bool later = HasFirmwareAfterV85(Sheet()->GetModel()) == 1;
  for (int item : {id::kTransferLabel, id::kTransfer}) ShowItem(item, !later);
  for (int item : {id::kReadTransferLabel, id::kReadTransfer, id::kWriteTransferLabel, id::kWriteTransfer}) {
    ShowItem(item, later);
  }
  if (later) {
    SetDlgItemText(id::kReadTransfer, unit.Value(U::kReadCacheTransfer));
    SetDlgItemText(id::kWriteTransfer, unit.Value(U::kWriteCacheTransfer));
  } else {
    SetDlgItemText(id::kTransfer, unit.Value(U::kCacheTransfer));
  }
}

void CVDSettingsPage::FillChunkSize(const U& unit, const S* set) {
  // The text is filled only for a plain set. The edit is disabled for a partitioned unit or a
  // snapshot source.
  SetDlgItemText(id::kChunkSize, IsPlainSet(set) ? set->Value(S::kChunksize) : CString());
  EnableItem(id::kChunkSize, unit.Value(U::kPartition) != "enable" && Sheet()->GetSnapshotFlag() != 1);
  // A mirrorset has a text but shows neither the edit nor its label.
  const bool shown = IsPlainSet(set) && set->Value(S::kType) != "mirrorset";
  ShowItem(id::kChunkSize, shown);
  ShowItem(id::kChunkSizeLabel, shown);
}

void CVDSettingsPage::SelectPrefix(int combo_id, const CString& value) {
  auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(combo_id));
  if (!combo) return;
  // An empty value names no item (it would match the first).
  combo->SetCurSel(value.IsEmpty() ? -1 : combo->FindString(-1, value));
}

void CVDSettingsPage::FillPolicies(const S* set) {
  // A null row hides all four policy combos and their labels.
  const PolicyRow* row = set ? PolicyRowOf(set->Value(S::kType)) : nullptr;
  const struct {
    int combo, label;
    bool shown;
  } controls[] = {{id::kCopy, id::kCopyLabel, row && row->copy},
                  {id::kReconstruct, id::kReconstructLabel, row && row->reconstruct},
                  {id::kReadSource, id::kReadSourceLabel, row && row->read_source},
                  {id::kPolicy, id::kPolicyLabel, row && row->policy}};
  for (const auto& c : controls) {
    ShowItem(c.combo, c.shown);
    ShowItem(c.label, c.shown);
  }
  auto* read_source = dynamic_cast<CComboBox*>(GetDlgItem(id::kReadSource));
  if (!read_source) return;
  // The read source list is rebuilt on each fill: two fixed entries, then each member name for
  // sets other than raid10. A mirrorset with two members gets four entries.
  read_source->ResetContent();
  read_source->AddString("Round Robin");
  read_source->AddString("Least Busy");
  if (!set) return;
  const bool raid10 = set->Value(S::kType).EqualsNoCase("raid10");
  if (!raid10) {
    for (int m = 0; m < ListCount(set->Pair(S::kMemberNum), set->members); ++m) {
      read_source->AddString(ListEntry(set->members, m));
    }
  }
  const S* policies = PolicySet();
  // Without a row or a policy set the combos are left without a new selection.
  if (!row || !policies) return;
  // Reconstruct is read from the set itself. The other three come from PolicySet, which for raid10
  // is its first mirrorset.
  if (row->reconstruct) SelectPrefix(id::kReconstruct, set->Value(S::kReconstruct));
  if (row->copy) SelectPrefix(id::kCopy, policies->Value(S::kCopy));
  if (row->read_source) SelectPrefix(id::kReadSource, FirstUnderscoreAsBlank(policies->Value(S::kReadSource)));
  if (row->policy) {
    const CString& policy = policies->Value(S::kPolicy);
    // A stored policy containing "NOPOLICY" is shown as "None"; CapturePolicies maps "None" back
    // to "nopolicy".
    SelectPrefix(id::kPolicy, policy.Find("NOPOLICY") >= 0 ? CString("None") : FirstUnderscoreAsBlank(policy));
  }
}

void CVDSettingsPage::FillPreferredPath(const U& unit) {
  // The path radios and their group are shown only for a multibus pair.
  const bool multibus = IsMultibusPair(Sheet()->GetModel()) == 1;
  for (int item : kPathRadios) ShowItem(item, multibus);
  ShowItem(id::kPathGroup, multibus);
  if (!multibus) return;
  const CString& path = unit.Value(U::kPreferredPath);
  // All are unchecked first, so a stored value other than the three leaves no radio checked.
  for (int item : kPathRadios) CheckDlgButton(item, BST_UNCHECKED);
  const struct {
    const char* value;
    int radio;
  } kPaths[] = {{"none", id::kPathNone}, {"this", id::kPathThis}, {"other", id::kPathOther}};
  for (const auto& p : kPaths) {
    if (path == p.value) CheckDlgButton(p.radio, BST_CHECKED);
  }
}

void CVDSettingsPage::OnIdentifierClicked() {
  // Marked modified before either branch, so unchecking counts as a change too.
  MarkModified();
  const U* unit = Sheet() ? Sheet()->GetUnit() : nullptr;
  if (!IsDlgButtonChecked(id::kIdentifierEnabled)) {
    SetDlgItemText(id::kIdentifier, "");
    EnableItem(id::kIdentifier, false);
    return;
  }
  const CString live = unit ? unit->Value(U::kIdentifier) : CString();
  // Rechecking restores the live identifier, or "0" when the live value is none or empty.
  SetDlgItemText(id::kIdentifier, live.EqualsNoCase("none") || live.IsEmpty() ? CString("0") : live);
  EnableItem(id::kIdentifier, true);
}

void CVDSettingsPage::OnPathClicked() { MarkModified(); }

BOOL CVDSettingsPage::Refuse() {
  // Partial captures are discarded, so the next Apply starts from empty change copies. FALSE keeps
  // the page open.
  Sheet()->ResetRecords();
  return FALSE;
}

bool CVDSettingsPage::ReadRange(int edit_id, const char* label, double minimum, double maximum, CString& text) {
  // The text is returned even when the range check fails.
  GetDlgItemText(edit_id, text);
  if (ValidateRange(label, text, minimum, maximum)) return true;
  SelectInEdit(*this, edit_id, 0, -1);
  return false;
}

bool CVDSettingsPage::CaptureChunkSize(const S* set, S& edit) {
  CString chunk;
  GetDlgItemText(id::kChunkSize, chunk);
  // An empty chunk size is not a change.
  if (chunk.IsEmpty()) return true;
  unsigned long long value = 0;
  // The text goes into a CLI line: whole decimal digits only.
  if (!ReadWholeNumber(chunk, 4294967295ULL, value) || value < 2) {
    RefuseEntry(*this, id::kChunkSize, "The chunksize must be greater than 1.", kSettings);
    return false;
  }
  const CString live = set ? set->Value(S::kChunksize) : CString();
  // Text equal to the live value, ignoring case, is no change and shows no warning.
  if (chunk.CompareNoCase(live) == 0) return true;
  // If the user declines, the edit is set back to the live value and Apply goes on, so no refusal
  // follows.
  if (MessageBox("Warning:  If you change chunksize you will lose any data on your virtual disk!  If this disk is a "
                 "partition you will lose data on similar disks!  Do you want to continue?",
                 kSettings, MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
    edit.Value(S::kChunksize) = chunk;
  } else {
    SetDlgItemText(id::kChunkSize, live);
  }
  return true;
}

bool CVDSettingsPage::CaptureTransfers(const U& unit, U& edit) {
  const bool later = HasFirmwareAfterV85(Sheet()->GetModel()) == 1;
  // The list matching the visible fields is used. A field whose text equals the live value stays
  // empty in the change copy.
  for (const Transfer& t : later ? std::span<const Transfer>(kLaterTransfers) : std::span<const Transfer>(kTransfers)) {
    CString text;
    if (!ReadRange(t.edit_id, t.label, t.minimum, 2048, text)) return false;
    if (text != unit.Value(t.field)) edit.Value(t.field) = text;
  }
  return true;
}

CString CVDSettingsPage::ComboWord(int combo_id) const {
  const auto* combo = dynamic_cast<const CComboBox*>(GetDlgItem(combo_id));
  // A missing combo or no selection yields an empty text.
  const int selected = combo ? combo->GetCurSel() : -1;
  CString text;
  if (selected < 0) return text;
  combo->GetLBText(selected, text);
  // Only the first blank changes: "Round Robin" becomes "Round_Robin".
  if (const int blank = text.Find(' '); blank >= 0) text.SetAt(blank, '_');
  return text;
}

void CVDSettingsPage::CapturePolicies(const S& set, S& edit) {
  const S* policies = PolicySet();
  if (!policies) return;
  auto* reconstruct = dynamic_cast<CComboBox*>(GetDlgItem(id::kReconstruct));
  auto* copy = dynamic_cast<CComboBox*>(GetDlgItem(id::kCopy));
  if (reconstruct) {
    // Compared with the set's own reconstruct value, not the policy set's.
    GetComboChange(set.Value(S::kReconstruct), CComboBoxAdapter(*reconstruct), edit.Value(S::kReconstruct));
  }
  CString policy = ComboWord(id::kPolicy);
  // Comparison ignores case, so a live "NOPOLICY" with "None" selected is no change.
  if (policy.EqualsNoCase("none")) policy = "nopolicy";
  // An empty word (no selection) writes nothing.
  if (!policy.IsEmpty() && !policy.EqualsNoCase(policies->Value(S::kPolicy))) edit.Value(S::kPolicy) = policy;
  if (copy) GetComboChange(policies->Value(S::kCopy), CComboBoxAdapter(*copy), edit.Value(S::kCopy));
  const CString source = ComboWord(id::kReadSource);
  if (!source.IsEmpty() && !source.EqualsNoCase(policies->Value(S::kReadSource))) edit.Value(S::kReadSource) = source;
}

bool CVDSettingsPage::CaptureIdentifier(const U& unit, U& edit) {
  const CString& live = unit.Value(U::kIdentifier);
  if (!IsDlgButtonChecked(id::kIdentifierEnabled)) {
    // "NONE" is written only when the live value is not already none.
    if (!live.EqualsNoCase("NONE")) edit.Value(U::kIdentifier) = "NONE";
    return true;
  }
  CString text;
  // Identifiers from 0 to 32767 are accepted.
  if (!ReadRange(id::kIdentifier, "Identifier number", 0, 32767, text)) return false;
  if (text != live) edit.Value(U::kIdentifier) = text;
  return true;
}

bool CVDSettingsPage::CachesAgree() {
  const bool writeback = IsDlgButtonChecked(id::kWriteback) != 0;
  const bool readahead = IsDlgButtonChecked(id::kReadahead) != 0;
  const bool read = IsDlgButtonChecked(id::kReadCache) != 0;
  const char* box = nullptr;
  // Writeback or readahead needs read cache. With read cache on, writeback also needs readahead;
  // for example read on, writeback on and readahead off gives the second box.
  if ((writeback || readahead) && !read) {
    box = "Writeback cache and/or readahead cache cannot be enabled when read cache is disabled.";
  } else if (read && writeback && !readahead) {
    box = "Writeback cache cannot be enabled without enabling readahead cache. However writeback cache and/or "
          "readahead cache cannot be enabled when read cache is disabled.";
  }
  if (!box) return true;
  MessageBox(box, kSettings, MB_OK | MB_ICONEXCLAMATION);
  // The read cache box takes the focus.
  GetDlgItem(id::kReadCache)->SetFocus();
  return false;
}

void CVDSettingsPage::CapturePreferredPath(const U& unit, U& edit) {
  // Without a multibus pair the preferred path field is left as captured before.
  if (IsMultibusPair(Sheet()->GetModel()) != 1) return;
  const CString& live = unit.Value(U::kPreferredPath);
  CString path;
  // Takes the first checked radio whose value differs from the live one. If the checked radio
  // matches the live value, or none is checked, an empty path is written.
  if (IsDlgButtonChecked(id::kPathThis) && live != "this") {
    path = "this";
  } else if (IsDlgButtonChecked(id::kPathOther) && live != "other") {
    path = "other";
  } else if (IsDlgButtonChecked(id::kPathNone) && live != "none") {
    path = "none";
  }
  edit.Value(U::kPreferredPath) = path;
}

BOOL CVDSettingsPage::OnApply() {
  CVirtualDisksheet* sheet = Sheet();
  const U* unit = sheet ? sheet->GetUnit() : nullptr;
  // A missing unit or a snapshot source skips every capture.
  if (!unit || sheet->GetSnapshotFlag() == 1) return CPropertyPage::OnApply();
  const S* set = sheet->GetStorageset();
  S& set_edit = sheet->GetSetChanges();
  U& unit_edit = sheet->GetUnitChanges();
  // The type is copied even when unchanged. For raid10 the member count and members are copied as
  // well.
  if (set) {
    set_edit.Value(S::kType) = set->Value(S::kType);
    if (set->Value(S::kType).EqualsNoCase("raid10")) {
      set_edit.Value(S::kMemberNum) = set->Value(S::kMemberNum);
      set_edit.members = set->members;
    }
  }
  // The chunk size goes first, so its data loss warning appears before the other checks. Any later
  // refusal still discards a chunk size accepted here.
  if (!CaptureChunkSize(set, set_edit)) return Refuse();
  // Names are always copied. The set's name is empty when there is no set or it is a concatJBOD.
  set_edit.Value(S::kNameStart) = IsPlainSet(set) ? set->Value(S::kNameStart) : CString();
  unit_edit.Value(U::kNameStart) = unit->Value(U::kNameStart);
  if (!CaptureTransfers(*unit, unit_edit)) return Refuse();
  if (IsPlainSet(set)) CapturePolicies(*set, set_edit);
  GetCheckSwitch(unit->Value(U::kWritebackCache), CCheckBoxAdapter(GetDlgItem(id::kWriteback)),
                 unit_edit.Value(U::kWritebackCache));
  GetCheckSwitch(unit->Value(U::kReadaheadCache), CCheckBoxAdapter(GetDlgItem(id::kReadahead)),
                 unit_edit.Value(U::kReadaheadCache));
  GetCheckSwitch(unit->Value(U::kWriteProtect), CCheckBoxAdapter(GetDlgItem(id::kWriteProtect)),
                 unit_edit.Value(U::kWriteProtect));
  GetCheckSwitch(unit->Value(U::kReadCache), CCheckBoxAdapter(GetDlgItem(id::kReadCache)),
                 unit_edit.Value(U::kReadCache));
  // These checks come after the check box switches were captured; Refuse discards those too.
  if (!CaptureIdentifier(*unit, unit_edit) || !CachesAgree()) return Refuse();
  CapturePreferredPath(*unit, unit_edit);
  return CPropertyPage::OnApply();
}

void CVDSettingsPage::OnOK() {
  CVirtualDisksheet* sheet = Sheet();
  if (!sheet || !sheet->GetUnit() || sheet->GetSnapshotFlag() == 1) return;
  // Bits below 4 mean the settings bit is not set: General and Remote Copy activated give 3.
  if (sheet->GetDirtyBits() < CVirtualDisksheet::kSettingsBit || !sheet->MayModify()) return;
  const int result = sheet->SendChanges();
  // A re-read also follows a pending rescan from the Remote Copy page, even when this send
  // returned nothing positive.
  if (result > 0 || sheet->GetRemoteCopyFollowUp() == CVirtualDisksheet::kRescanPending) {
    sheet->Reread();
    sheet->ResetRecords();
    // Any follow-up that was requested is marked done.
    if (sheet->GetRemoteCopyFollowUp() != CVirtualDisksheet::kNoFollowUp) {
      sheet->SetRemoteCopyFollowUp(CVirtualDisksheet::kFollowedUp);
    }
  }
  // Runs after every send, whether or not a re-read happened.
  sheet->RefreshPages();
}
