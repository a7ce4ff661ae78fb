/*
 * A property page that edits the subsystem's host connections one page of kRows rows at a time.
 * Reload copies the model's connections, up to the sheet's record limit, into the working list
 * m_working. FillRow shows one page of that list, and the row notifications write edits back into
 * it. OnApply checks offsets and names, then records only the differences from the model into the
 * sheet's change records; OnOK has the sheet send them and refreshes the page. OnDelete works
 * apart from this and sends DELETE commands at once for the checked rows.
 */
#include "applet/dialogs/sheets/ConnectionsPage.h"

#include <memory>

#include "applet/resources/Resource.h"
#include "applet/resources/SheetResources.h"
#include "applet/view/ViewUpdater.h"
#include "commands/CliReply.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "link/ConnectionManager.h"
#include "model/ReleaseTests.h"
#include "platform/ui/DataExchange.h"
#include "platform/win/UiService.h"

namespace {

namespace id = vessaview::connections;
using H = CHostConnectionRecord;
using C = CControllerRecord;

constexpr const char* kApplyTitle = "Controller Connection";
constexpr const char* kOffsetTitle = "Controller Connections";
constexpr const char* kDeleteTitle = "Delete Connections";
// Matches the DDV limit and the "1 to 9 characters" message in CheckNames.
constexpr int kMaxNameLength = 9;
// The choices offered to an editable row. An OS value not in this list leaves the combo with no
// selection, because FindString then gives -1.
constexpr const char* kProfiles[] = {"WINNT",   "IBM",     "SUN",      "SNI",         "Ostr",       "Talvex_UNIX",
                                     "Yarp",    "SGI",     "NETWARE",  "Yarp_Qev",    "AIX_CAMBEX "};

// Case-insensitive whole-string comparison.
bool Is(const CString& value, const char* word) { return value.CompareNoCase(word) == 0; }
bool IsRemoteCopyProfile(const CString& profile) { return Is(profile, "PPRC_INITIATOR") || Is(profile, "PPRC_TARGET"); }

// A control notification of the eight controls from base on; the handler gets the id.
template <class T>
vrel::ui::MessageEntry RowControl(UINT code, int base, void (T::*f)(UINT)) {
  // One entry covers the ids from base to base+kRows-1; with base 1000 and 8 rows, the ids 1000 to
  // 1007 all reach f. The handler gets the exact id and subtracts base to find the row.
  return {vrel::ui::EntryKind::Command, code, static_cast<UINT>(base), static_cast<UINT>(base + id::kRows - 1),
          [f](CCmdTarget& t, const vrel::ui::MessageCall& c) -> LRESULT {
            (static_cast<T&>(t).*f)(c.id);
            return 0;
          }};
}

}  // namespace

VrelConnectPage::VrelConnectPage() : CControllerPage(vessaview::kConnectionsPage, controllerSheet::kConnectionsBit) {}

const vrel::ui::MessageMap& VrelConnectPage::GetMessageMap() const {
  using namespace vrel::ui;
  // Built once, on the first call.
  static const MessageMap map(&CPropertyPage::GetMessageMap(),
                              {
                                  RowControl(EN_CHANGE, id::kName, &VrelConnectPage::OnNameChange),
                                  RowControl(CBN_SELCHANGE, id::kProfile, &VrelConnectPage::OnProfileChange),
                                  RowControl(EN_CHANGE, id::kOffset, &VrelConnectPage::OnOffsetChange),
                                  RowControl(BN_CLICKED, id::kDeleteCheck, &VrelConnectPage::OnDeleteCheck),
                                  on::Command(id::kNext, &VrelConnectPage::OnNext),
                                  on::Command(id::kPrevious, &VrelConnectPage::OnPrevious),
                                  on::Command(id::kDelete, &VrelConnectPage::OnDelete),
                              });
  return map;
}

void VrelConnectPage::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, id::kDelete, m_delete);
  DDX_Control(dx, id::kPrevious, m_previous);
  DDX_Control(dx, id::kNext, m_next);
  // Names are exchanged as text per row; the profile combos are bound only as controls, and their
  // text is read in OnProfileChange.
  for (int r = 0; r < kRows; ++r) {
    DDX_Control(dx, id::kProfile + r, m_profiles[r]);
    DDX_Text(dx, id::kName + r, m_names[r]);
    DDV_MaxChars(dx, m_names[r], kMaxNameLength);
  }
}

BOOL VrelConnectPage::OnInitDialog() {
  InitQuietly();
  // The page always opens on its first page of connections.
  m_currentPage = 0;
  Fill();
  // No delete box is checked after filling, so Delete starts disabled.
  m_delete.EnableWindow(FALSE);
  return TRUE;
}

void VrelConnectPage::Reload() {
  const CSubsystemRecord* model = Model();
  m_working.clear();
  // A missing model gives no connections, and connections beyond the sheet's record count are left
  // out.
  const int count = model ? std::min(model->HostConnectionCount(), static_cast<int>(controllerSheet::kHostRecords)) : 0;
  for (int i = 0; i < count; ++i) {
    const H* live = model->HostConnection(i);
    // A missing live record becomes a default-built one, so the indices stay aligned with the
    // model's.
    m_working.push_back(live ? *live : H());
  }
  m_connectionCount = count;
  // There is always at least one page; for example, 17 connections at 8 rows give (17+7)/8 = 3
  // pages. The clamp keeps the current page in range after the list shrinks.
  m_pageCount = std::max(1, (count + kRows - 1) / kRows);
  m_currentPage = std::clamp(m_currentPage, 0, m_pageCount - 1);
}

void VrelConnectPage::Fill() {
  Reload();
  FillRows();
  UpdateButtons();
}

int VrelConnectPage::ConnectionOfRow(int row) const {
  // For example, row 2 on page 1 at 8 rows is index 10; rows past the last connection give -1.
  const int index = m_currentPage * kRows + row;
  return row >= 0 && row < kRows && index < m_connectionCount ? index : -1;
}

bool VrelConnectPage::IsEditable(const H& connection) const {
  const CSubsystemRecord* model = Model();
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  // A PPRC initiator or target profile is read-only when THIS controller's remote copy node is
  // something other than "none". Any other profile, or a missing controller record, is editable.
  return !(IsRemoteCopyProfile(connection.Value(H::kOperatingSystem)) && self &&
           !Is(self->Value(C::kRemoteCopyNode), "none"));
}

void VrelConnectPage::FillRow(int row) {
  const int index = ConnectionOfRow(row);
  const H* connection = index >= 0 ? &m_working[static_cast<std::size_t>(index)] : nullptr;
  const bool editable = connection && IsEditable(*connection);
  CComboBox& profile = m_profiles[row];
  profile.ResetContent();
  if (connection) {
    const CString& os = connection->Value(H::kOperatingSystem);
    if (editable) {
      for (const char* item : kProfiles) profile.AddString(item);
      // An editable row lists every profile and selects the current one, while a read-only row
      // shows only its own value.
      profile.SetCurSel(profile.FindString(-1, os));
    } else {
      profile.SetCurSel(profile.AddString(os));
    }
  }
  const struct {
    int base;
    H::Field field;
  } texts[] = {{id::kName, H::kHostName}, {id::kHostId, H::kHostId},   {id::kAdapterId, H::kPortId},
               {id::kPort, H::kPort},     {id::kAddress, H::kAddress}, {id::kStatus, H::kStatus},
               {id::kOffset, H::kUnitOffset}};
  // Rows past the last connection are blanked and then disabled below.
  for (const auto& t : texts) SetItemText(t.base + row, connection ? connection->Value(t.field) : CString());
  // Keeps the DDX member in step with the text just shown.
  m_names[row] = connection ? connection->Value(H::kHostName) : CString();
  for (int base : {id::kName, id::kHostIdLabel, id::kHostId, id::kAdapterIdLabel, id::kAdapterId, id::kPort, id::kAddress,
                   id::kStatus, id::kDeleteCheck}) {
    EnableItem(base + row, connection != nullptr);
  }
  // Profile and offset follow IsEditable, while the other items only need a connection to exist.
  EnableItem(id::kProfile + row, editable);
  EnableItem(id::kOffset + row, editable);
  // Any refill, including a page change, clears the delete checks.
  CheckDlgButton(id::kDeleteCheck + row, BST_UNCHECKED);
}

void VrelConnectPage::FillRows() {
  // Setting the edit texts raises change notifications. The handlers see m_filling and leave
  // m_working alone, though they still mark the page modified.
  m_filling = 1;
  for (int r = 0; r < kRows; ++r) FillRow(r);
  m_filling = 0;
}

void VrelConnectPage::UpdateButtons() {
  m_previous.EnableWindow(m_currentPage != 0);
  // With a single page, both Previous and Next are disabled.
  m_next.EnableWindow(m_currentPage != m_pageCount - 1);
  bool any = false;
  for (int r = 0; r < kRows; ++r) any = any || IsDlgButtonChecked(id::kDeleteCheck + r);
  m_delete.EnableWindow(any);
}

void VrelConnectPage::ShowConnection(int index) {
  // Shows the page that holds index; for example, index 10 at 8 rows is page 1.
  m_currentPage = std::clamp(index / kRows, 0, m_pageCount - 1);
  FillRows();
  UpdateButtons();
}

void VrelConnectPage::OnNext() {
  if (m_currentPage + 1 < m_pageCount) ShowConnection((m_currentPage + 1) * kRows);
}

void VrelConnectPage::OnPrevious() {
  if (m_currentPage > 0) ShowConnection((m_currentPage - 1) * kRows);
}

void VrelConnectPage::OnNameChange(UINT control) {
  MarkModified();
  const int index = ConnectionOfRow(static_cast<int>(control) - id::kName);
  if (m_filling || index < 0) return;
  CString text;
  GetDlgItemText(static_cast<int>(control), text);
  // Edits go only to the working list, and the model stays untouched until OnApply compares the
  // two.
  m_working[static_cast<std::size_t>(index)].Value(H::kHostName) = text;
}

void VrelConnectPage::OnProfileChange(UINT control) {
  MarkModified();
  const int row = static_cast<int>(control) - id::kProfile;
  const int index = ConnectionOfRow(row);
  const int selected = m_profiles[row].GetCurSel();
  if (m_filling || index < 0 || selected < 0) return;
  // The selected profile text is written straight into the working record.
  m_profiles[row].GetLBText(selected, m_working[static_cast<std::size_t>(index)].Value(H::kOperatingSystem));
}

void VrelConnectPage::OnOffsetChange(UINT control) {
  MarkModified();
  const int index = ConnectionOfRow(static_cast<int>(control) - id::kOffset);
  if (m_filling || index < 0) return;
  CString text;
  GetDlgItemText(static_cast<int>(control), text);
  // An empty box is not stored, so the working value stays as it was while the user types.
  if (text.IsEmpty()) return;
  // The whole text must be the number: "1 2" or "a12" would reach the CLI line.
  unsigned long long value = 0;
  const bool numeric = ReadWholeNumber(text, ~0ULL >> 1, value) && !text.IsEmpty();
  // For example, "250" brings the range box and "12a" the numeric box. Either way the edit is
  // cleared, and the change this raises stops at the empty check above.
  if (!numeric || value > 199) {
    MessageBox(numeric ? "Unit offset must be between 0 and 199." : "Please enter NUMERIC values only.", kOffsetTitle,
               MB_OK | MB_ICONEXCLAMATION);
    SetDlgItemText(static_cast<int>(control), "");
    return;
  }
  // The text is stored as typed, not the parsed number.
  m_working[static_cast<std::size_t>(index)].Value(H::kUnitOffset) = text;
}

// Moves to the page of the offending connection and selects all of its edit text. It returns FALSE
// so that a check can return the call directly as its failure.
BOOL VrelConnectPage::Refuse(int index, int base_id, const CString& text) {
  MessageBox(text, kApplyTitle, MB_OK | MB_ICONEXCLAMATION);
  ShowConnection(index);
  SelectInEdit(*this, base_id + index % kRows, 0, -1);
  return FALSE;
}

bool VrelConnectPage::CheckOffsets() {
  const CSubsystemRecord* model = Model();
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  // No offset check runs when THIS controller is missing, its redundancy is "multibus", or the
  // release is a V variant.
  if (!self || self->Value(C::kRedundancy) == "multibus" || IsVVariantRelease(model)) return true;
  for (int i = 0; i < m_connectionCount; ++i) {
    const H& connection = m_working[static_cast<std::size_t>(i)];
    CString offset = connection.Value(H::kUnitOffset);
    unsigned long long value = 0;
    const bool number = ReadWholeNumber(offset, 199, value);
    const CString& port = connection.Value(H::kPort);
    const CString& name = connection.Value(H::kHostName);
    // Port "1" needs an offset of 0 to 99 and port "2" an offset of 100 to 199; for example, 150
    // on port 1 is refused. An unreadable offset fails on both ports, and other ports are not
    // checked.
    if (port == "1" && (!number || value > 99)) {
      return Refuse(i, id::kOffset, "The unit offset value for " + name + " must be between 0 and 99.");
    }
    if (port == "2" && (!number || value < 100)) {
      return Refuse(i, id::kOffset, "The unit offset value for " + name + " must be between 100 and 199.");
    }
  }
  return true;
}

bool VrelConnectPage::CheckNames() {
  const CSubsystemRecord* model = Model();
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  const bool remote_copy_node = self && !Is(self->Value(C::kRemoteCopyNode), "none");
  for (int i = 0; i < m_connectionCount; ++i) {
    H& connection = m_working[static_cast<std::size_t>(i)];
    const H* live_connection = model->HostConnection(i);
    // Connections with no live record are skipped.
    if (!live_connection) continue;
    CString& name = connection.Value(H::kHostName);
    // Trims the working record itself, so CaptureChanges later sees the trimmed name.
    name.TrimRight();
    const CString& live = live_connection->Value(H::kHostName);
    if (name.GetLength() > kMaxNameLength) {
      return Refuse(i, id::kName, "The connection name " + name + " is too long, it must be from 1 to 9 characters long.");
    }
    // A name unchanged apart from case skips the remaining rules.
    if (name.CompareNoCase(live) == 0) continue;
    // "rename <old> <new>" would read a blank as another argument.
    if (HoldsBlankOrControl(name)) {
      return Refuse(i, id::kName, "The connection name " + name + " must not hold blanks or control characters.");
    }
    if (name == "!NEWCON") {
      return Refuse(i, id::kName, "The connection name " + name + " must not be in the form of a default name.");
    }
    // An empty name, which means delete, is allowed for remote copy connections; any other change
    // to their name is refused.
    if (!name.IsEmpty() && remote_copy_node && IsRemoteCopyProfile(live_connection->Value(H::kOperatingSystem))) {
      return Refuse(i, id::kName, "Remote copy connection " + name + " may be deleted but not changed.");
    }
  }
  return true;
}

bool VrelConnectPage::CaptureChanges() {
  const CSubsystemRecord* model = Model();
  controllerSheet* sheet = Sheet();
  for (int i = 0; i < m_connectionCount; ++i) {
    const H& working = m_working[static_cast<std::size_t>(i)];
    if (!model->HostConnection(i)) continue;
    const H& live = *model->HostConnection(i);
    H& copy = sheet->GetConnectionChanges(i);
    const CString& live_name = live.Value(H::kHostName);
    // An emptied name asks for confirmation and is recorded as a rename of the live name to
    // "delete". Cancelling returns to that row with focus on its name.
    if (working.Value(H::kHostName).IsEmpty()) {
      const CString question = "Do you really want to clear the entry for connection " + live_name +
                               "? \n(Continuing will cause the default parameters to be displayed, \nif they exist.)";
      if (MessageBox(question, kApplyTitle, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) {
        ShowConnection(i);
        if (CWnd* edit = GetDlgItem(id::kName + i % kRows)) edit->SetFocus();
        return false;
      }
      copy.Value(H::kOldHostName) = live_name;
      copy.Value(H::kHostName) = "delete";
    } else if (working.Value(H::kHostName).CompareNoCase(live_name) != 0) {
      copy.Value(H::kOldHostName) = live_name;
      copy.Value(H::kHostName) = working.Value(H::kHostName);
    }
    for (H::Field field : {H::kOperatingSystem, H::kUnitOffset}) {
      if (working.Value(field).CompareNoCase(live.Value(field)) == 0) continue;
      copy.Value(field) = working.Value(field);
      // An OS or offset change alone still gets the live name, so the change record names its
      // connection.
      if (copy.Value(H::kHostName).IsEmpty()) copy.Value(H::kHostName) = live_name;
    }
  }
  return true;
}

BOOL VrelConnectPage::OnApply() {
  controllerSheet* sheet = Sheet();
  const CSubsystemRecord* model = Model();
  // Without a sheet or a model, the base apply runs with none of the checks.
  if (!sheet || !model) return CPropertyPage::OnApply();
  // The page bit is set before validation, so it stays set even when a check then fails.
  sheet->SetPageBit(GetPageBit());
  if (!UpdateData(TRUE)) return FALSE;
  // The model may hold fewer connections than the page when a re-read came in between.
  m_connectionCount = std::min(m_connectionCount, model->HostConnectionCount());
  // The steps run in order and stop at the first refusal, so the sheet's change records are
  // written only after both checks pass.
  if (!CheckOffsets() || !CheckNames() || !CaptureChanges()) return FALSE;
  return CPropertyPage::OnApply();
}

void VrelConnectPage::OnOK() {
  controllerSheet* sheet = Sheet();
  const std::optional<int> result = sheet ? sheet->SendChanges(GetPageBit()) : std::nullopt;
  // No result means nothing was sent, or there is no sheet; the page is then left as it is.
  if (!result) return;
  if (*result != 0) {
    // A non-zero result re-reads the subsystem and resets the sheet's change records before the
    // refresh.
    sheet->Reread();
    Reload();
    sheet->ResetRecords();
  }
  sheet->RefreshPages();
  FillRows();
  UpdateButtons();
  // Reads the refreshed controls back into the DDX members.
  UpdateData(TRUE);
}

void VrelConnectPage::OnDelete() {
  const CSubsystemRecord* model = Model();
  controllerSheet* sheet = Sheet();
  if (!model || !sheet) return;
  // The names come from the model: the edit boxes may hold unsent renames.
  std::vector<CString> names;
  // Only rows on the current page can be checked, because every refill clears the checks.
  for (int r = 0; r < kRows; ++r) {
    const int index = ConnectionOfRow(r);
    const H* live = model->HostConnection(index);
    if (live && IsDlgButtonChecked(id::kDeleteCheck + r)) names.push_back(live->Value(H::kHostName));
  }
  if (names.empty()) return;
  CString question = "Are you sure you want to delete the following :\n";
  for (const CString& name : names) question += "\n Connection : " + name;
  CString count;
  count.Format("\n\nNumber of Connection(s) to be Deleted = %d.", static_cast<int>(names.size()));
  question += count;
  if (::MessageBox(nullptr, question, kDeleteTitle, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) return;
  CConnectionManager& connection = sheet->GetConnection();
  // Any non-zero access result stops before a command is sent.
  if (connection.CheckModifyAccess() != 0) return;
  int deleted = 0;
  for (const CString& name : names) {
    const CString command = "DELETE " + name;
    std::unique_ptr<CString> reply(connection.ExecuteCommand(command));
    // The first failing DELETE stops the remaining ones, but those already deleted still lead to a
    // rescan.
    if (!CheckCliReply(connection, reply.get(), command, "Delete Connection")) break;
    ++deleted;
  }
  if (deleted == 0) return;
  CSubsystemRecord* rescanned = connection.Rescan();
  Reload();
  // The views are refreshed only when the rescan returns a record.
  if (rescanned) CViewUpdater().RefreshViews(rescanned);
  FillRows();
  UpdateButtons();
  // The success box appears only when every chosen connection was deleted.
  if (deleted == static_cast<int>(names.size())) {
    ::MessageBox(nullptr, "Connection(s) were deleted successfully.", kDeleteTitle, MB_OK | MB_ICONINFORMATION);
  }
}
