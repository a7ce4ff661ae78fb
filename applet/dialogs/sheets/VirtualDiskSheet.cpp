/*
 * Implements the helpers shared by the virtual disk pages and the sheet that holds them. The sheet
 * keeps indexes of the unit and its storage set into the live model, and empty change copies that
 * the pages fill. The dirty bits of activated pages decide which pages RefreshPages refills. After
 * a send, Reread rescans, finds the unit again by its remembered name, and resets the set index
 * and flags through SetStorageSetIndex. ShowVirtualDiskProperties builds the pages and runs the
 * sheet modally.
 */
#include "applet/dialogs/sheets/VirtualDiskSheet.h"

#include "applet/resources/Resource.h"
#include "applet/view/ViewUpdater.h"
#include "applet/dialogs/sheets/RemoteCopyPage.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "applet/dialogs/sheets/VirtualDiskPages.h"
#include "applet/dialogs/sheets/VirtualDiskSettingsPage.h"
#include "link/ConnectionManager.h"
#include "model/HelpFiles.h"
#include "model/Lookups.h"

namespace {

using S = CStoragesetRecord;
using U = CUnitRecord;

constexpr const char* kUnknown = "Unknown Virtual Disk.";
constexpr const char* kCaption = "Virtual Disk Properties";

}  // namespace

// Null when the parent is not a virtual disk sheet.
CVirtualDisksheet* CVirtualDiskPage::Sheet() const { return dynamic_cast<CVirtualDisksheet*>(GetParent()); }

void CVirtualDiskPage::MarkModified() {
  // Changes made while filling, or with no sheet, are ignored. Modify access is asked for only on
  // a user change.
  if (m_filling || !Sheet()) return;
  if (Sheet()->MayModify()) SetModified(TRUE);
}

void CVirtualDiskPage::InitQuietly() {
  m_filling = 1;
  CPropertyPage::OnInitDialog();
  m_filling = 0;
}

void CVirtualDiskPage::ShowItem(int id, bool show) {
  if (CWnd* item = GetDlgItem(id)) item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CVirtualDiskPage::EnableItem(int id, bool enable) {
  if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

void CVirtualDiskPage::CheckOneOf(std::initializer_list<int> radios, int checked) {
  for (int radio : radios) CheckDlgButton(radio, radio == checked ? BST_CHECKED : BST_UNCHECKED);
}

CVirtualDisksheet::CVirtualDisksheet(CConnectionManager& connection, UINT caption_id, CWnd* parent, UINT select_page)
    : CPropertySheet(caption_id, parent, select_page),
      connection_(connection),
      command_(std::make_unique<CConfigCmd>(connection, request_)) {
  // The copies are created here, so GetUnitChanges and GetSetChanges always have an object.
  ResetRecords();
}

CSubsystemRecord* CVirtualDisksheet::GetModel() const { return connection_.GetSubsystemRecord(); }

void CVirtualDisksheet::SetUnitIndex(int index) {
  if (index < 0) {
    MessageBox(kUnknown, kCaption, MB_OK | MB_ICONEXCLAMATION);
    index = 0;
  }
  unit_index_ = index;
  const CUnitRecord* unit = GetUnit();
  // The name is kept so FindUnitAgain can locate the unit after a re-read.
  unit_name_ = unit ? unit->Value(U::kNameStart) : CString();
}

void CVirtualDisksheet::SetStorageSetIndex(int index) {
  set_index_ = index;
  const CSubsystemRecord* model = GetModel();
  const S* set = model ? model->Storageset(index) : nullptr;
  concatenation_ = 0;
  // For example, a concatraidset whose first member resolves to a set points at that set. A
  // concatJBOD keeps its own index. The flag is 1 in both cases.
  if (set && set->Value(S::kType).Find("concat") >= 0) {
    if (set->Value(S::kType) != "concatJBOD") {
      int type = 0;
      int state = 0;
      // A first member the model does not hold leaves the concatenated set itself.
      const int member = GetStoragesetType(model, ListEntry(set->members, 0), type, state);
      if (member >= 0) set_index_ = member;
    }
    concatenation_ = 1;
  }
  const CUnitRecord* unit = GetUnit();
  // 1 unless the snapshot source field is "disable"; 0 when there is no unit.
  snapshot_ = unit && unit->Value(U::kSnapshotSource) != "disable" ? 1 : 0;
}

const CUnitRecord* CVirtualDisksheet::GetUnit() const {
  const CSubsystemRecord* model = GetModel();
  return model ? model->Unit(unit_index_) : nullptr;
}

const CStoragesetRecord* CVirtualDisksheet::GetStorageset() const {
  const CSubsystemRecord* model = GetModel();
  return model ? model->Storageset(set_index_) : nullptr;
}

void CVirtualDisksheet::ResetRecords() {
  unit_changes_ = std::make_unique<CUnitRecord>();
  set_changes_ = std::make_unique<CStoragesetRecord>();
}

void CVirtualDisksheet::RefreshPages() {
  for (int i = 0; i < GetPageCount(); ++i) {
    auto* page = dynamic_cast<CVirtualDiskPage*>(GetPage(i));
    // Only pages whose window exists and whose bit is set are refilled; a page with bit 0 never
    // matches.
    if (page && page->GetSafeHwnd() && (dirty_bits_ & page->GetDirtyBit())) page->Fill();
  }
}

// A result of 0 means granted.
bool CVirtualDisksheet::MayModify() { return connection_.CheckModifyAccess() == 0; }

int CVirtualDisksheet::SendChanges() { return command_->ApplyVirtualDiskSettings(*set_changes_, *unit_changes_); }

CSubsystemRecord* CVirtualDisksheet::Reread() {
  CSubsystemRecord* model = connection_.Rescan();
  if (model) CViewUpdater().RefreshViews(model);
  // Runs even when the rescan returned null.
  FindUnitAgain();
  return model;
}

void CVirtualDisksheet::FindUnitAgain() {
  CSubsystemRecord* model = GetModel();
  const int index = FindUnitByName(model, unit_name_);
  if (index < 0) {
    // Pages find no unit from here on, so nothing is captured for another one.
    unit_index_ = -1;
    // With both indexes at -1, GetUnit and GetStorageset look up -1 for any page still acting.
    set_index_ = -1;
    MessageBox(kUnknown, kCaption, MB_OK | MB_ICONEXCLAMATION);
    EndDialog(IDOK);
    return;
  }
  unit_index_ = index;
  int type = 0;
  int state = 0;
  // Also recomputes the concatenation and snapshot flags.
  SetStorageSetIndex(GetUnitStorageset(model, index, type, state));
}

BOOL CVirtualDisksheet::OnHelpInfo(HELPINFO*) {
  ShowAppletHelp(MainWindowHandle(), kHelpContext);
  return TRUE;
}

void ShowVirtualDiskProperties(const CString& unit_name) {
  CConnectionManager* connection = PropertiesConnection();
  if (!connection) return;
  CSubsystemRecord* model = connection->GetSubsystemRecord();
  CVirtualDisksheet sheet(*connection, vessaview::kAppletTitleString, nullptr, 0);
  sheet.SetTitle("Virtual Disk " + unit_name, PSH_PROPTITLE);
  const int unit = FindUnitByName(model, unit_name);
  sheet.SetUnitIndex(unit);
  // For an unknown unit SetUnitIndex has already shown its box, so no pages are built.
  if (unit < 0) return;
  int type = 0;
  int state = 0;
  sheet.SetStorageSetIndex(GetUnitStorageset(model, unit, type, state));
  CVDGenralPage general;
  CVDRemoteCopyPage remote_copy;
  CVDSettingsPage settings;
  CVDmemberPage membership;
  sheet.AddPage(&general);
  // The Remote Copy page is added only when UsedBy is not "disable" and the unit is in a remote
  // copy set.
  if (model->Unit(unit)->Value(U::kUsedBy) != "disable" && IsUnitInRemoteCopySet(model, unit) == 1) {
    sheet.AddPage(&remote_copy);
  }
  sheet.AddPage(&settings);
  sheet.AddPage(&membership);
  // The pages are locals and live until DoModal returns.
  sheet.DoModal();
}
