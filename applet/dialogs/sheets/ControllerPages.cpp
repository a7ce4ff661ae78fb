/*
 * Fills the Host Ports, Cache, Communications LUN and Battery pages of the controller sheet. Host
 * Ports and Battery only display THIS and OTHER side by side, using [2] id arrays indexed 0 for
 * THIS and 1 for OTHER. Cache binds the two flush timers and the UPS combo, checks them, and
 * writes differences into the THIS change copy, and for a working pair into OTHER's.
 * Communications LUN keeps its floating or fixed choice in bit 0 of the applet's view flags, not
 * in the sheet. The pages with a page bit send under it in OnOK, refresh the sheet, and refill
 * themselves only while the sheet's page bits compare below a threshold.
 */
#include "applet/dialogs/sheets/ControllerPages.h"

#include "connect/AppletSettings.h"
#include "applet/resources/Resource.h"
#include "applet/resources/SheetResources.h"
#include "applet/view/AppletViewBase.h"
#include "applet/dialogs/common/ControlAdapters.h"
#include "link/ConnectionManager.h"
#include "model/DialogHelpers.h"
#include "model/ReleaseTests.h"
#include "platform/ui/DataExchange.h"

namespace {

using C = CControllerRecord;
namespace hp = vessaview::hostports;
namespace ca = vessaview::cache;
namespace cl = vessaview::commlun;
namespace ba = vessaview::battery;

constexpr const char* kTop = "Top controller:";
constexpr const char* kBottom = "Bottom controller:";

bool Is(const CString& value, const char* word) { return value.CompareNoCase(word) == 0; }

// Null means a one-controller subsystem; callers then blank or hide the OTHER column.
const C* OtherOf(const CSubsystemRecord& model) {
  return model.controller_count > 1 ? model.Controller(CSubsystemRecord::kOther) : nullptr;
}

}  // namespace

C70HostportPage::C70HostportPage() : CControllerPage(vessaview::kHostPortsPage, controllerSheet::kHostPortsBit) {}

const vrel::ui::MessageMap& C70HostportPage::GetMessageMap() const {
  using namespace vrel::ui;
  // Both topology combos mark the page modified, although Fill hides them.
  static const MessageMap map(&CPropertyPage::GetMessageMap(),
                              {
                                  on::Control(CBN_SELCHANGE, hp::kTopologyCombo1, &C70HostportPage::OnTopologyChange),
                                  on::Control(CBN_SELCHANGE, hp::kTopologyCombo2, &C70HostportPage::OnTopologyChange),
                              });
  return map;
}

BOOL C70HostportPage::OnInitDialog() {
  InitQuietly();
  const CSubsystemRecord* model = Model();
  // This layout is done only here, not in Fill, so it is set once per dialog.
  if (model && IsFabricTopology(model)) {
    // Port 1 on a fabric carries remote copy; the row shows the node instead of addresses.
    for (int id : {hp::kPort1AddressLabel, hp::kPort2AddressLabel, hp::kPort1AddressStateLabel, hp::kPort1Address[0],
                   hp::kPort1Address[1], hp::kPort1AddressState[0], hp::kPort1AddressState[1], hp::kPort2Address[0],
                   hp::kPort2Address[1], hp::kPort2AddressState[1]}) {
      ShowItem(id, false);
    }
    SetItemText(hp::kPort2AddressStateLabel, "REMOTE_COPY = ");
    // On a fabric, port 2's first address-state field shows THIS's remote copy node.
    SetItemText(hp::kPort2AddressState[0], model->Controller(CSubsystemRecord::kThis)->Value(C::kRemoteCopyNode));
  }
  Fill();
  return TRUE;
}

void C70HostportPage::FillColumn(const C& controller, int side, bool fabric) {
  SetItemText(hp::kPort1Id[side], controller.Value(C::kPort1PortId));
  SetItemText(hp::kPort1Topology[side], controller.Value(C::kPort1Topology));
  SetItemText(hp::kPort1TopologyState[side], controller.Value(C::kPort1TopState));
  SetItemText(hp::kPort2Id[side], controller.Value(C::kPort2PortId));
  SetItemText(hp::kPort2Topology[side], controller.Value(C::kPort2Topology));
  SetItemText(hp::kPort2TopologyState[side], controller.Value(C::kPort2TopState));
  // An offline port shows "N/A" for both its address and its address state, whatever the record
  // holds.
  const bool port1_offline = Is(controller.Value(C::kPort1TopState), "offline");
  SetItemText(hp::kPort1Address[side], port1_offline ? CString("N/A") : controller.Value(C::kPort1AlPa));
  SetItemText(hp::kPort1AddressState[side], port1_offline ? CString("N/A") : controller.Value(C::kPort1AlPaState));
  // For a fabric, port 2's address fields are left unwritten; OnInitDialog hid most of them or
  // gave them the remote copy node. Fill passes the fabric flag only for THIS's column.
  if (fabric) return;
  const bool port2_offline = Is(controller.Value(C::kPort2TopState), "offline");
  SetItemText(hp::kPort2Address[side], port2_offline ? CString("N/A") : controller.Value(C::kPort2AlPa));
  SetItemText(hp::kPort2AddressState[side], port2_offline ? CString("N/A") : controller.Value(C::kPort2AlPaState));
}

void C70HostportPage::Fill() {
  const CSubsystemRecord* model = Model();
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  if (!self) return;
  m_filling = 1;
  LabelColumns(hp::kThisHeading, hp::kOtherHeading, kTop, kBottom);
  // Both combos are hidden on every fill, so the topology handlers cannot be reached from the
  // shown layout.
  ShowItem(hp::kTopologyCombo1, false);
  ShowItem(hp::kTopologyCombo2, false);
  FillColumn(*self, 0, IsFabricTopology(model) != 0);
  if (const C* other = OtherOf(*model)) {
    FillColumn(*other, 1, false);
  } else {
    ShowItem(hp::kOtherHeading, false);
    ShowItem(hp::kSeparator, false);
    // Only slot [1], OTHER's column, is cleared in each row.
    for (const int* ids : {hp::kPort1Id, hp::kPort1Topology, hp::kPort1TopologyState, hp::kPort1Address,
                           hp::kPort1AddressState, hp::kPort2Id, hp::kPort2Topology, hp::kPort2TopologyState,
                           hp::kPort2Address, hp::kPort2AddressState}) {
      SetItemText(ids[1], "");
    }
  }
  m_filling = 0;
}

void C70HostportPage::OnOK() {
  controllerSheet* sheet = Sheet();
  const std::optional<int> result = sheet ? sheet->SendChanges(GetPageBit()) : std::nullopt;
  if (!result) return;
  // Unlike the General page, a zero result skips both the reread and the reset here.
  if (*result > 0) {
    sheet->Reread();
    sheet->ResetRecords();
  }
  sheet->RefreshPages();
  // The comparison is numeric, against kCacheBit.
  if (sheet->GetPageBits() < controllerSheet::kCacheBit) Fill();
}

CControllerCache::CControllerCache() : CControllerPage(vessaview::kCachePage, controllerSheet::kCacheBit) {}

const vrel::ui::MessageMap& CControllerCache::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CPropertyPage::GetMessageMap(),
                              {
                                  on::Control(EN_CHANGE, ca::kTimer[0], &CControllerCache::OnChange),
                                  on::Control(EN_CHANGE, ca::kTimer[1], &CControllerCache::OnChange),
                                  on::Command(ca::kMirroredCache, &CControllerCache::OnChange),
                                  on::Control(CBN_SELCHANGE, ca::kPolicy, &CControllerCache::OnChange),
                                  on::Control(CBN_SELCHANGE, ca::kUps, &CControllerCache::OnUpsChange),
                              });
  return map;
}

void CControllerCache::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, ca::kTimer[0], m_thisTimer);
  DDX_Text(dx, ca::kTimer[1], m_otherTimer);
  DDX_Control(dx, ca::kUps, m_ups);
  DDX_Control(dx, ca::kPolicy, m_policy);
}

BOOL CControllerCache::OnInitDialog() {
  InitQuietly();
  // The caution icon is image 3 of the active view's misc images; with no active view, no icon is
  // shown.
  if (CAppletViewBase* view = ActiveAppletView()) m_caution.Show(GetDlgItem(ca::kCautionIcon), view->GetMiscImages(true), 3);
  Fill();
  return TRUE;
}

// The same test as the General page's helper, but it reads THIS itself and returns false when
// there is none.
bool CControllerCache::IsWorkingPair() const {
  const CSubsystemRecord* model = Model();
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  return self && !Is(self->Value(C::kRedundancy), "single") && !Is(self->Value(C::kStatus), "bad");
}

void CControllerCache::Fill() {
  const CSubsystemRecord* model = Model();
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  if (!self) return;
  m_filling = 1;
  ShowItem(ca::kBatteryLabel, false);
  LabelColumns(ca::kThisHeading, ca::kOtherHeading, kTop, kBottom);
  const C* other = OtherOf(*model);
  const struct {
    const int* ids;
    C::Field field;
  } rows[] = {{ca::kSize, C::kCacheSize},
              {ca::kVersion, C::kCacheVersion},
              {ca::kState, C::kCacheState},
              {ca::kBattery, C::kCacheBattery},
              {ca::kUnflushed, C::kCacheData}};
  for (const auto& row : rows) {
    SetItemText(row.ids[0], self->Value(row.field));
    SetItemText(row.ids[1], other ? other->Value(row.field) : CString());
  }
  m_thisTimer = self->Value(C::kCacheTimer);
  m_otherTimer = other ? other->Value(C::kCacheTimer) : CString();
  // The timers are pushed first, because UpdateData(FALSE) would not set the combo selection or
  // the box.
  UpdateData(FALSE);
  // The item equal to the setting, else the first ("NOUPS").
  m_ups.SetCurSel(0);
  // The compare is exact and case-sensitive, with no break, so the last matching item wins.
  for (int i = 0; i < m_ups.GetCount(); ++i) {
    CString item;
    m_ups.GetLBText(i, item);
    if (item == self->Value(C::kCacheUps)) m_ups.SetCurSel(i);
  }
  // Only "enable" checks the box and only "disable" clears it; any other value leaves the box as
  // the dialog had it.
  if (Is(self->Value(C::kMirrorCache), "enable")) CheckDlgButton(ca::kMirroredCache, BST_CHECKED);
  if (Is(self->Value(C::kMirrorCache), "disable")) CheckDlgButton(ca::kMirroredCache, BST_UNCHECKED);
  const bool pair = IsWorkingPair();
  // OTHER's timer, heading and unflushed count appear only for a working pair, and OnApply checks
  // OTHER's timer under the same test.
  for (int id : {ca::kTimer[1], ca::kOtherHeading, ca::kUnflushed[1]}) ShowItem(id, pair);
  ShowItem(ca::kMirroredCache, pair && self->Value(C::kFamily) != "70");
  ShowItem(ca::kPolicy, false);
  ShowItem(ca::kPolicyLabel, false);
  // The compare is with the word "none". An empty node therefore greys the box, just as a named
  // node does.
  EnableItem(ca::kMirroredCache, Is(self->Value(C::kRemoteCopyNode), "none"));
  m_filling = 0;
}

void CControllerCache::OnUpsChange() {
  const CSubsystemRecord* model = Model();
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  const int selected = m_ups.GetCurSel();
  // Selections made during Fill, with no THIS, with no selection, or without modify access are
  // ignored.
  if (m_filling || !self || selected < 0 || Sheet()->GetConnection().CheckModifyAccess() != 0) return;
  CString item;
  m_ups.GetLBText(selected, item);
  // Reselecting the live value does not mark the page modified. The warning below needs the exact
  // text "NOUPS".
  if (Is(item, self->Value(C::kCacheUps))) return;
  SetModified(TRUE);
  if (item == "NOUPS") {
    MessageBox("WARNING: Disabling automatic cache battery checking without having an uninterruptable power supply "
               "(UPS) or similar backup system in place will result in data loss if power is interrupted.",
               "Controller Settings", MB_OK | MB_ICONEXCLAMATION);
  }
}

BOOL CControllerCache::OnApply() {
  controllerSheet* sheet = Sheet();
  const CSubsystemRecord* model = Model();
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  if (!sheet || !self) return CPropertyPage::OnApply();
  sheet->SetPageBit(GetPageBit());
  if (!UpdateData(TRUE)) return FALSE;
  const bool pair = IsWorkingPair();
  const struct {
    CString& text;
    int id;
    bool checked;
  } timers[] = {{m_thisTimer, ca::kTimer[0], true}, {m_otherTimer, ca::kTimer[1], pair}};
  for (const auto& timer : timers) {
    unsigned long long value = 0;
    if (timer.checked && (!ReadWholeNumber(timer.text, 65535, value) || value < 1)) {
      RefuseEntry(*this, timer.id, "The cache flush timer value must be between 1 and 65535.", "Controller Settings");
      return FALSE;
    }
  }
  C& edit = sheet->GetThisChanges();
  if (m_thisTimer.CompareNoCase(self->Value(C::kCacheTimer)) != 0) edit.Value(C::kCacheTimer) = m_thisTimer;
  const C* other = OtherOf(*model);
  // OTHER's timer needs both a working pair and an OTHER record, and it goes into OTHER's own
  // change copy.
  if (pair && other && m_otherTimer.CompareNoCase(other->Value(C::kCacheTimer)) != 0) {
    sheet->GetOtherChanges().Value(C::kCacheTimer) = m_otherTimer;
  }
  GetCheckSwitch(self->Value(C::kMirrorCache), CCheckBoxAdapter(GetDlgItem(ca::kMirroredCache)),
                 edit.Value(C::kMirrorCache));
  GetComboChange(self->Value(C::kCacheUps), CComboBoxAdapter(m_ups), edit.Value(C::kCacheUps));
  // For a pair, OTHER receives whatever THIS's change copy holds for UPS, including an empty
  // value.
  if (pair) sheet->GetOtherChanges().Value(C::kCacheUps) = edit.Value(C::kCacheUps);
  // The General page's CaptureRemoteCopy writes the node into the same THIS change copy. A pending
  // remote copy change plus a pending mirror cache change is therefore refused here.
  if (!edit.Value(C::kRemoteCopyNode).IsEmpty() && !edit.Value(C::kMirrorCache).IsEmpty()) {
    MessageBox("Remote copy and Mirror cache cannot be altered at the same time", "Cache Controller settings",
               MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* box = GetDlgItem(ca::kMirroredCache)) box->SetFocus();
    sheet->ResetRecords();
    return FALSE;
  }
  return CPropertyPage::OnApply();
}

void CControllerCache::OnOK() {
  controllerSheet* sheet = Sheet();
  const std::optional<int> result = sheet ? sheet->SendChanges(GetPageBit()) : std::nullopt;
  if (!result) return;
  // Only a result of exactly 1 rereads the model here, where the General page rereads on any
  // positive result. The reset follows the refresh.
  if (*result == 1) sheet->Reread();
  sheet->RefreshPages();
  sheet->ResetRecords();
  // The threshold here is kCommunicationsLunBit, the next page's bit.
  if (sheet->GetPageBits() < controllerSheet::kCommunicationsLunBit) Fill();
}

CControllerSettings::CControllerSettings()
    : CControllerPage(vessaview::kCommunicationsLunPage, controllerSheet::kCommunicationsLunBit) {}

const vrel::ui::MessageMap& CControllerSettings::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CPropertyPage::GetMessageMap(),
                              {
                                  on::Command(cl::kFloating, &CControllerSettings::OnChange),
                                  on::Command(cl::kFixed, &CControllerSettings::OnChange),
                                  on::Command(cl::kStatus, &CControllerSettings::OnChange),
                              });
  return map;
}

BOOL CControllerSettings::OnInitDialog() {
  InitQuietly();
  Fill();
  return TRUE;
}

void CControllerSettings::Fill() {
  const CSubsystemRecord* model = Model();
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  if (!self) return;
  m_filling = 1;
  ShowItem(cl::kTargetLabel, false);
  const CAppletSettings* settings = AppletSettings();
  // Bit 0 of the view flags means floating. Without applet settings the choice shows as fixed.
  const bool floating = settings && (settings->GetViewFlags() & 1) != 0;
  CheckDlgButton(cl::kFloating, floating ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(cl::kFixed, floating ? BST_UNCHECKED : BST_CHECKED);
  // The virtual LUN field is both the switch and the number shown: "disable" turns it off, and any
  // other value is displayed as the LUN.
  const bool enabled = !Is(self->Value(C::kVirtualLun), "disable");
  SetItemText(cl::kStatus, enabled ? "Pellor virtual lun enabled." : "Pellor virtual lun disabled.");
  EnableItem(cl::kFloating, enabled);
  EnableItem(cl::kFixed, enabled);
  SetItemText(cl::kLun, enabled ? self->Value(C::kVirtualLun) : CString());
  SetItemText(cl::kTarget, enabled ? self->Value(C::kVirtualTarget) : CString());
  m_filling = 0;
}

BOOL CControllerSettings::OnApply() {
  if (CAppletSettings* settings = AppletSettings()) {
    const long flags = settings->GetViewFlags();
    // Only bit 0 changes; the other flags are kept. No page bit or change copy is touched, and
    // OnOK is empty, so nothing is sent to the controller.
    settings->SetViewFlags(IsDlgButtonChecked(cl::kFloating) ? (flags | 1) : (flags & ~1L));
  }
  return CPropertyPage::OnApply();
}

// A page bit of 0 gives this page nothing to record or send.
CVrelBatteryPage::CVrelBatteryPage() : CControllerPage(vessaview::kBatteryPage, 0) {}

BOOL CVrelBatteryPage::OnInitDialog() {
  InitQuietly();
  Fill();
  return TRUE;
}

void CVrelBatteryPage::Fill() {
  const CSubsystemRecord* model = Model();
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  if (!self) return;
  LabelColumns(ba::kThisHeading, ba::kOtherHeading, "Top Controller:", "Bottom Controller:");
  const C* other = OtherOf(*model);
  // For a missing OTHER, side 1's labels are hidden and its value fields are left as they are.
  for (int side = 0; side < 2; ++side) {
    const C* controller = side == 0 ? self : other;
    if (!controller) {
      for (int id : {ba::kChargeLabel[1], ba::kExpirationLabel[1], ba::kWarningLabel[1]}) ShowItem(id, false);
      continue;
    }
    SetItemText(ba::kCharge[side], controller->Value(C::kBatteryCharge));
    SetItemText(ba::kExpiration[side], controller->Value(C::kBatteryExpiration));
    SetItemText(ba::kWarning[side], controller->Value(C::kBatteryWarning));
    // The warning label appears only when the warning text is non-empty.
    ShowItem(ba::kWarningLabel[side], !controller->Value(C::kBatteryWarning).IsEmpty());
  }
}
