/*
 * Fills and applies the General page of the controller sheet. Fill reads THIS controller, and
 * OTHER when the model has more than one, into read-only columns and into the edit strings bound
 * by DoDataExchange. OnApply runs CaptureNumbers, CaptureRemoteCopy and CaptureTime in that order
 * and stops at the first refusal. Each step writes only values that differ from the live record
 * into the sheet's THIS change copy. OnOK sends the changes under the general page bit, rereads
 * the model when the result is positive, then resets the records and refreshes the pages.
 */
#include "applet/dialogs/sheets/ControllerGeneralPage.h"

#include <cctype>

#include "applet/resources/Resource.h"
#include "applet/resources/SheetResources.h"
#include "applet/dialogs/common/ControlAdapters.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "model/DialogHelpers.h"
#include "model/Lookups.h"
#include "model/ReleaseTests.h"
#include "model/Validation.h"
#include "platform/afx/Crt.h"
#include "platform/ui/DataExchange.h"

namespace {

namespace id = vessaview::controller;
using C = CControllerRecord;

constexpr const char* kSettings = "Controller Settings";

// Case-insensitive whole-value match, so "Single" and "SINGLE" both match "single"; a value that
// only contains the word does not.
bool Is(const CString& value, const char* word) { return value.CompareNoCase(word) == 0; }

// A working pair: more than one controller, not single, and THIS not bad.
bool IsWorkingPair(const C& self) { return !Is(self.Value(C::kRedundancy), "single") && !Is(self.Value(C::kStatus), "bad"); }

}  // namespace

// kGeneralBit is the bit that OnApply records with SetPageBit and that OnOK sends under.
CGenralPage::CGenralPage() : CControllerPage(vessaview::kControllerGeneralPage, controllerSheet::kGeneralBit) {}

const vrel::ui::MessageMap& CGenralPage::GetMessageMap() const {
  using namespace vrel::ui;
  // The map is built once, on the first call, and chained to the base property page's map. Every
  // edit and the autospare box only mark the page modified. The two enable boxes have their own
  // handlers because they also rewrite their paired edit.
  static const MessageMap map(&CPropertyPage::GetMessageMap(),
                              {
                                  on::Control(EN_CHANGE, id::kTime, &CGenralPage::OnChange),
                                  on::Control(EN_CHANGE, id::kDate, &CGenralPage::OnChange),
                                  on::Control(EN_CHANGE, id::kAllocationClass, &CGenralPage::OnChange),
                                  on::Control(EN_CHANGE, id::kLunAlias, &CGenralPage::OnChange),
                                  on::Control(EN_CHANGE, id::kRemoteCopyNode, &CGenralPage::OnChange),
                                  on::Command(id::kAutospare, &CGenralPage::OnChange),
                                  on::Command(id::kLunAliasEnabled, &CGenralPage::OnLunAliasClicked),
                                  on::Command(id::kRemoteCopyEnabled, &CGenralPage::OnRemoteCopyClicked),
                              });
  return map;
}

void CGenralPage::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, id::kTime, m_time);
  DDX_Text(dx, id::kDate, m_date);
  DDX_Text(dx, id::kAllocationClass, m_allocationClass);
  // The limits match the widest accepted value: 4294967295 has 10 digits and the LUN alias maximum
  // 32767 has 5. A longer entry fails here in UpdateData(TRUE), before any range check runs.
  DDV_MaxChars(dx, m_allocationClass, 10);
  DDX_Text(dx, id::kLunAlias, m_lunAlias);
  DDV_MaxChars(dx, m_lunAlias, 5);
  DDX_Text(dx, id::kRemoteCopyNode, m_remoteCopyNode);
  DDV_MaxChars(dx, m_remoteCopyNode, 8);
}

BOOL CGenralPage::OnInitDialog() {
  InitQuietly();
  Fill();
  return TRUE;
}

BOOL CGenralPage::OnSetActive() {
  HideSheetHelpButton(*this);
  return CControllerPage::OnSetActive();
}

void CGenralPage::FillColumns(const CSubsystemRecord& model) {
  // Fill checks THIS before calling. OTHER stays null for a one-controller model, which blanks the
  // whole right column.
  const C& self = *model.Controller(CSubsystemRecord::kThis);
  const C* other = model.controller_count > 1 ? model.Controller(CSubsystemRecord::kOther) : nullptr;
  const struct {
    int ids[2];
    C::Field field;
  } rows[] = {{{id::kThisType, id::kOtherType}, C::kNameStart},
              {{id::kThisSerial, id::kOtherSerial}, C::kSerialNumber},
              {{id::kThisScsiAddress, id::kOtherScsiAddress}, C::kScsiId},
              {{id::kThisFirmware, id::kOtherFirmware}, C::kFirmware},
              {{id::kThisHardware, id::kOtherHardware}, C::kHarware}};
  for (const auto& row : rows) {
    SetDlgItemText(row.ids[0], self.Value(row.field));
    SetDlgItemText(row.ids[1], other ? other->Value(row.field) : CString());
  }
  // The heading follows THIS's redundancy and status, but the separator follows the controller
  // count. A two-controller model whose THIS is "bad" therefore shows OTHER's values and separator
  // without a heading.
  GetDlgItem(id::kOtherHeading)->ShowWindow(SW_HIDE);
  if (IsWorkingPair(self)) GetDlgItem(id::kOtherHeading)->ShowWindow(SW_SHOW);
  ShowItem(id::kOtherSeparator, model.controller_count > 1);
  SetDlgItemText(id::kConfiguredFor, self.Value(C::kRedundancy));
  SetDlgItemText(id::kThisNodeId, self.Value(C::kNodeId));
  // OTHER's node id is always blank; only THIS's is shown.
  SetDlgItemText(id::kOtherNodeId, "");
  SetDlgItemText(id::kScsiVersion, self.Value(C::kScsiVersion));
}

void CGenralPage::Fill() {
  CSubsystemRecord* model = Model();
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  if (!self) return;
  m_filling = 1;
  LabelColumns(id::kThisHeading, id::kOtherHeading, "Top controller:", "Bottom controller:");
  FillColumns(*model);
  m_allocationClass = self->Value(C::kAllocationClass);
  // LUN alias.
  const bool lun_disabled = Is(self->Value(C::kVirtualLun), "disable");
  const bool no_alias = Is(self->Value(C::kIdentifier), "none");
  m_lunAlias = lun_disabled || no_alias ? CString("none") : self->Value(C::kIdentifier);
  CheckDlgButton(id::kLunAliasEnabled, !lun_disabled && !no_alias ? BST_CHECKED : BST_UNCHECKED);
  EnableItem(id::kLunAliasEnabled, !lun_disabled);
  EnableItem(id::kLunAlias, !lun_disabled && !no_alias);
  // The filled copies let CaptureTime tell whether the user touched either field.
  SplitDateTime(self->Value(C::kTime), m_date, m_time);
  m_filledDate = m_date;
  m_filledTime = m_time;
  // This compare is case-sensitive, unlike Is: only the exact text "enable" checks the box.
  CheckDlgButton(id::kAutospare, GetFailedsetAutospare(model) == "enable" ? BST_CHECKED : BST_UNCHECKED);
  FillRemoteCopy(*model);
  UpdateData(FALSE);
  m_filling = 0;
}

bool CGenralPage::MaySwitchOffRemoteCopy() const {
  const CSubsystemRecord* model = Model();
  // Any result other than 1 from HasRemoteCopyConnections counts as no connection.
  return model && model->RemoteCopySetCount() == 0 && HasRemoteCopyConnections(model) != 1;
}

void CGenralPage::FillRemoteCopy(const CSubsystemRecord& model) {
  const C& self = *model.Controller(CSubsystemRecord::kThis);
  const CString& node = self.Value(C::kRemoteCopyNode);
  // An empty node is shown as "none", which CaptureRemoteCopy treats as equal to the live empty
  // value.
  m_remoteCopyNode = node.IsEmpty() ? CString("none") : node;
  // The node edit always starts greyed. OnRemoteCopyClicked opens it only when remote copy is
  // switched on with no live node.
  EnableItem(id::kRemoteCopyNode, FALSE);
  // Multibus, mirror cache not enabled, or no remote copy support greys the box and leaves its
  // check state as it was. A named node checks the box, which stays clickable only while
  // MaySwitchOffRemoteCopy holds.
  if (Is(self.Value(C::kRedundancy), "multibus") || !Is(self.Value(C::kMirrorCache), "enable") ||
      SupportsRemoteCopy(&model) == 0) {
    EnableItem(id::kRemoteCopyEnabled, FALSE);
  } else if (Is(node, "none")) {
    EnableItem(id::kRemoteCopyEnabled, TRUE);
    CheckDlgButton(id::kRemoteCopyEnabled, BST_UNCHECKED);
  } else {
    CheckDlgButton(id::kRemoteCopyEnabled, BST_CHECKED);
    EnableItem(id::kRemoteCopyEnabled, MaySwitchOffRemoteCopy());
  }
}

void CGenralPage::OnLunAliasClicked() {
  MarkModified();
  const bool on = IsDlgButtonChecked(id::kLunAliasEnabled) != 0;
  // Switching on starts the alias at "0"; switching off writes "none", which OnApply compares with
  // the live identifier.
  SetDlgItemText(id::kLunAlias, on ? "0" : "none");
  EnableItem(id::kLunAlias, on);
}

void CGenralPage::OnRemoteCopyClicked() {
  MarkModified();
  const CSubsystemRecord* model = Model();
  const CString live = model ? model->Controller(CSubsystemRecord::kThis)->Value(C::kRemoteCopyNode) : CString();
  // Unchecked gives "none", greyed. Checked with a live named node restores that node greyed, so
  // an existing node cannot be retyped here. Checked with no live node empties the edit, opens it
  // and focuses it for typing.
  if (!IsDlgButtonChecked(id::kRemoteCopyEnabled)) {
    SetDlgItemText(id::kRemoteCopyNode, "none");
    EnableItem(id::kRemoteCopyNode, FALSE);
  } else if (!live.IsEmpty() && !Is(live, "none")) {
    SetDlgItemText(id::kRemoteCopyNode, live);
    EnableItem(id::kRemoteCopyNode, FALSE);
  } else {
    SetDlgItemText(id::kRemoteCopyNode, "");
    EnableItem(id::kRemoteCopyNode, TRUE);
    GetDlgItem(id::kRemoteCopyNode)->SetFocus();
  }
}

bool CGenralPage::CaptureNumbers(const C& self, C& edit) {
  unsigned long long value = 0;
  // Only the check matters; the parsed value is discarded. The cap is the largest 32-bit unsigned
  // value, as the box text states.
  if (!ReadWholeNumber(m_allocationClass, 4294967295ULL, value)) {
    RefuseEntry(*this, id::kAllocationClass, "The allocation class value must be between 0 and 4294967295.", kSettings);
    return false;
  }
  // An unchanged class, compared case-insensitively, leaves the change copy's field as it was.
  if (m_allocationClass.CompareNoCase(self.Value(C::kAllocationClass)) != 0) edit.Value(C::kAllocationClass) = m_allocationClass;
  // The alias is checked only while its box is checked, and a blank alias is refused by its own
  // test. The alias itself is written into the change copy by OnApply, after every capture step
  // succeeds.
  if (IsDlgButtonChecked(id::kLunAliasEnabled) && (!ReadWholeNumber(m_lunAlias, 32767, value) || m_lunAlias.IsEmpty())) {
    RefuseEntry(*this, id::kLunAlias, "The LUN id alias value must be between 0 and 32767.", kSettings);
    return false;
  }
  return true;
}

bool CGenralPage::CaptureRemoteCopy(const C& self, C& edit) {
  // A switch the user could not change changes nothing.
  if (!GetDlgItem(id::kRemoteCopyEnabled)->IsWindowEnabled()) return true;
  const bool on = IsDlgButtonChecked(id::kRemoteCopyEnabled) != 0;
  // Selecting from 0 to -1 selects the whole node text for correction.
  if (on && !ValidateName(m_remoteCopyNode)) {
    SelectInEdit(*this, id::kRemoteCopyNode, 0, -1);
    return false;
  }
  const CString& live = self.Value(C::kRemoteCopyNode);
  // Nothing is recorded when the node is unchanged. For example, a live "" with the field showing
  // "none" returns here without touching edit.
  if (Is(m_remoteCopyNode, live) || (live.IsEmpty() && Is(m_remoteCopyNode, "none"))) return true;
  if (on) {
    // Exact, case-sensitive compare with "enable", unlike FillRemoteCopy's Is.
    if (self.Value(C::kMirrorCache) != "enable") {
      RefuseEntry(*this, id::kRemoteCopyNode, "Mirror cache must already be enabled if you are turning remote copy on.",
                  "Controller settings");
      return false;
    }
    edit.Value(C::kRemoteCopyNode) = m_remoteCopyNode;
  } else if (MaySwitchOffRemoteCopy()) {
    edit.Value(C::kRemoteCopyNode) = "none";
  }
  return true;
}

bool CGenralPage::CaptureTime(C& edit) {
  // Clearing first stops a time captured by an earlier Apply from staying in the change copy once
  // the fields match their filled values again.
  edit.Value(C::kTime).Empty();
  // Untouched fields send nothing, so they are not checked: a clock never set shows
  // placeholders the user need not replace to change something else.
  if (m_date == m_filledDate && m_time == m_filledTime) return true;
  // The switch text takes the form dd-mmm-yyyy:hh:mm:ss.
  edit.Value(C::kTime) = m_date + ":" + m_time;
  // Blanks and control characters would split the "time=" switch.
  const bool formed = m_date.GetLength() == 11 && m_date[2] == '-' && m_date[6] == '-' && m_time.GetLength() == 8 &&
                      m_time[2] == ':' && m_time[5] == ':' && !HoldsBlankOrControl(m_date) && !HoldsBlankOrControl(m_time);
  if (!formed) {
    RefuseEntry(*this, id::kTime,
                "Time or Date fields improperly formatted:\n  hh:mm:ss\n  dd-mmm-yyyy\nAll indicated fields must have a value.",
                kSettings);
    return false;
  }
  // Each entry gives the two-character field's start offset in its string, the inclusive range,
  // and the box title.
  const struct {
    int edit_id;
    const CString& text;
    int first;
    int low;
    int high;
    const char* box;
  } fields[] = {{id::kTime, m_time, 0, 0, 23, "Wrong Value Entered for Hour"},
                {id::kTime, m_time, 3, 0, 59, "Wrong Value Entered for Minutes"},
                {id::kTime, m_time, 6, 0, 59, "Wrong Value Entered for Seconds"},
                {id::kDate, m_date, 0, 1, 31, "Wrong Value Entered for Day"}};
  for (const auto& f : fields) {
    // Read as the controller does, by its leading digits ("2x" is hour 2); a field without
    // a leading digit has no value.
    const CString field = f.text.Mid(f.first, 2);
    const int value = vrel::crt::AtoI(field);
    // An hour of "24" reads as 24 and is refused above 23. Minutes start at offset 3, so
    // "13:60:00" is refused with the minutes box.
    if (!std::isdigit(static_cast<unsigned char>(field[0])) || value > f.high || value < f.low) {
      MessageBox(f.box, nullptr, MB_OK | MB_ICONEXCLAMATION);
      SelectInEdit(*this, f.edit_id, f.first, f.first + 1);
      return false;
    }
  }
  // The month sits at offsets 3 to 5 and matches case-insensitively, so "mar" passes. A match
  // returns at once and ends the checks with success.
  const CString month = m_date.Mid(3, 3);
  for (const char* name : {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"}) {
    if (Is(month, name)) return true;
  }
  MessageBox("Wrong Name Entered for Month", nullptr, MB_OK | MB_ICONEXCLAMATION);
  SelectInEdit(*this, id::kDate, 3, 5);
  return false;
}

BOOL CGenralPage::OnApply() {
  controllerSheet* sheet = Sheet();
  CSubsystemRecord* model = Model();
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  // Without a sheet or a THIS controller, the base apply runs with no checks and no capture.
  if (!sheet || !self) return CPropertyPage::OnApply();
  // The bit is recorded before any check, so it stays set even when Apply is refused below.
  sheet->SetPageBit(GetPageBit());
  if (!UpdateData(TRUE)) return FALSE;
  C& edit = sheet->GetThisChanges();
  // The steps short-circuit in this order. Values that an earlier step already wrote into edit
  // remain there when a later step refuses.
  if (!CaptureNumbers(*self, edit) || !CaptureRemoteCopy(*self, edit) || !CaptureTime(edit)) return FALSE;
  GetCheckSwitch(GetFailedsetAutospare(model), CCheckBoxAdapter(GetDlgItem(id::kAutospare)),
                 sheet->GetPendingAutospare());
  // Unchecking the box turns the alias into "none". For example, a live identifier "7" then
  // differs, and "none" is recorded.
  if (m_lunAlias.CompareNoCase(self->Value(C::kIdentifier)) != 0) {
    edit.Value(C::kIdentifier) = IsDlgButtonChecked(id::kLunAliasEnabled) ? m_lunAlias : CString("none");
  }
  return CPropertyPage::OnApply();
}

void CGenralPage::OnOK() {
  controllerSheet* sheet = Sheet();
  if (!sheet) return;
  // An empty result ends OnOK with no reset or refresh. Zero skips only the reread.
  const std::optional<int> result = sheet->SendChanges(controllerSheet::kGeneralBit);
  if (!result) return;
  if (*result > 0) sheet->Reread();
  sheet->ResetRecords();
  sheet->RefreshPages();
}
