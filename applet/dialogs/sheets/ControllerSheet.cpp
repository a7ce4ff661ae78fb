/*
 * Runs the controller property sheet and the behaviour its pages share. Each page adds its bit to
 * the sheet when it is activated. The pages write edits into the sheet's change records, and
 * SendChanges lets just one activated page submit them all through the command object. After a
 * send, Reread rescans the subsystem, ResetRecords drops the edits and bits, and RefreshPages
 * refills pages by the bits it finds at that moment, so bits cleared before it leave no page to
 * refill. m_filling marks filling done by the framework, and MarkModified ignores changes made
 * while it is set.
 */
#include "applet/dialogs/sheets/ControllerSheet.h"

#include "applet/resources/Resource.h"
#include "applet/resources/SheetResources.h"
#include "applet/view/ViewUpdater.h"
#include "applet/dialogs/sheets/ConnectionsPage.h"
#include "applet/dialogs/sheets/ControllerGeneralPage.h"
#include "applet/dialogs/sheets/ControllerPages.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "link/ConnectionManager.h"
#include "model/HelpFiles.h"
#include "model/Lookups.h"

using C = CControllerRecord;

// Null when the parent is not a controllerSheet, so each caller checks it.
controllerSheet* CControllerPage::Sheet() const { return dynamic_cast<controllerSheet*>(GetParent()); }

CSubsystemRecord* CControllerPage::Model() const {
  controllerSheet* sheet = Sheet();
  return sheet ? sheet->GetConnection().GetSubsystemRecord() : nullptr;
}

BOOL CControllerPage::OnSetActive() {
  if (controllerSheet* sheet = Sheet()) sheet->SetPageBit(page_bit_);
  // The base activation can raise change notices; with m_filling set, MarkModified ignores them.
  m_filling = 1;
  const BOOL active = CPropertyPage::OnSetActive();
  m_filling = 0;
  return active;
}

void CControllerPage::InitQuietly() {
  m_filling = 1;
  CPropertyPage::OnInitDialog();
  m_filling = 0;
}

void CControllerPage::MarkModified() {
  if (m_filling || !Sheet()) return;
  // A zero from CheckModifyAccess means access is granted; otherwise the page never turns
  // modified.
  if (Sheet()->GetConnection().CheckModifyAccess() == 0) SetModified(TRUE);
}

void CControllerPage::ShowItem(int id, bool show) {
  if (CWnd* item = GetDlgItem(id)) item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CControllerPage::EnableItem(int id, bool enable) {
  if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

void CControllerPage::LabelColumns(int this_id, int other_id, const char* top, const char* bottom) {
  const CSubsystemRecord* model = Model();
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  // IsTopController gives 1 for top, another non-negative value for bottom and a negative one when
  // unknown; for example, 0 writes bottom into this_id and top into other_id.
  const int this_is_top = self ? IsTopController(model, self->Value(C::kObject)) : -1;
  if (this_is_top < 0) return;
  SetDlgItemText(this_id, this_is_top == 1 ? top : bottom);
  SetDlgItemText(other_id, this_is_top == 1 ? bottom : top);
}

controllerSheet::controllerSheet(CConnectionManager& connection, UINT caption_id, CWnd* parent, UINT select_page)
    : CPropertySheet(caption_id, parent, select_page),
      connection_(connection),
      command_(std::make_unique<CConfigCmd>(connection, request_)) {
  // The change records must exist before any page calls GetThisChanges.
  ResetRecords();
}

BOOL controllerSheet::OnHelpInfo(HELPINFO*) {
  ShowAppletHelp(MainWindowHandle(), kHelpContext);
  return TRUE;
}

BOOL controllerSheet::OnInitDialog() {
  // Copies family and redundancy again from the model as it stands when the window is created.
  CopyIdentity();
  return CPropertySheet::OnInitDialog();
}

void controllerSheet::CopyIdentity() {
  const CSubsystemRecord* model = connection_.GetSubsystemRecord();
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  if (!self) return;
  // The THIS change record starts with the live family and redundancy, so a send carries them even
  // when no page touched them; nothing is copied without a THIS controller.
  GetThisChanges().Value(C::kFamily) = self->Value(C::kFamily);
  GetThisChanges().Value(C::kRedundancy) = self->Value(C::kRedundancy);
}

void controllerSheet::ResetRecords() {
  controllers_ = std::make_unique<ControllerPair>();
  for (auto& record : *controllers_) record = std::make_unique<CControllerRecord>();
  page_bits_ = 0;
  CopyIdentity();
  // Fresh host connection copies, kHostRecords of them.
  connections_ = std::make_unique<std::array<CHostConnectionRecord, kHostRecords>>();
}

void controllerSheet::RefreshPages() {
  const int bits = page_bits_;
  for (int i = 0; i < GetPageCount(); ++i) {
    auto* page = dynamic_cast<CControllerPage*>(GetPage(i));
    // Pages never shown have no window and are skipped, as are pages not derived from
    // CControllerPage.
    if (page && page->GetSafeHwnd() && (bits & page->GetPageBit())) page->Fill();
  }
}

std::optional<int> controllerSheet::SendChanges(int bit) {
  // The highest activated bit has the turn; the Communications LUN page never sends.
  int bits = page_bits_ & ~kCommunicationsLunBit;
  int highest = 0;
  // Scans down from the highest bit and stops at the first set one. Example: General, Cache and
  // Communications LUN activated give 1|4|8 = 13, masked to 5; 16 and 8 miss and 4 hits, so only
  // the Cache page sends and the General page's call returns nothing.
  for (int b = kConnectionsBit; b > 0 && !highest; b >>= 1) {
    if (bits & b) highest = b;
  }
  if (bit != highest || connection_.CheckModifyAccess() != 0) return std::nullopt;
  std::span<CHostConnectionRecord> hosts;
  // The host connection copies go only with the Connections page; otherwise the span stays empty.
  if (bit == kConnectionsBit) hosts = std::span<CHostConnectionRecord>(*connections_);
  return command_->ApplyControllerSettings(GetThisChanges(), GetOtherChanges(), pending_autospare_, hosts);
}

CSubsystemRecord* controllerSheet::Reread() {
  // The pending autospare is cleared before the rescan; a null model leaves the views as they
  // were.
  pending_autospare_.Empty();
  CSubsystemRecord* model = connection_.Rescan();
  if (model) CViewUpdater().RefreshViews(model);
  return model;
}

void ShowControllerProperties() {
  CConnectionManager* connection = PropertiesConnection();
  if (!connection) return;
  controllerSheet sheet(*connection, vessaview::kAppletTitleString, nullptr, 0);
  sheet.SetTitle("Controller", PSH_PROPTITLE);
  CGenralPage general;
  C70HostportPage host_ports;
  // The pages are locals that outlive DoModal, since the sheet holds their addresses.
  CControllerCache cache;
  CControllerSettings communications_lun;
  VrelConnectPage connections;
  CVrelBatteryPage battery;
  sheet.AddPage(&general);
  sheet.AddPage(&host_ports);
  sheet.AddPage(&cache);
  const C* self = connection->GetSubsystemRecord()->Controller(CSubsystemRecord::kThis);
  const CString family = self ? self->Value(C::kFamily) : CString();
  // The Communications LUN page joins only for family 70 or 80, compared without case; the other
  // pages always join.
  if (family.CompareNoCase("70") == 0 || family.CompareNoCase("80") == 0) sheet.AddPage(&communications_lun);
  sheet.AddPage(&connections);
  sheet.AddPage(&battery);
  sheet.DoModal();
}
