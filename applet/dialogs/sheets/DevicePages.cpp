/*
 * Implements the three pages of the physical device sheet, each reading the device afresh through
 * the sheet's index into the live model. The General page shows the device's state, rate and
 * capacity. On Apply it writes a changed transfer rate and transportability into the sheet's
 * device record, and on OK it sends that record, rescans and finds the device again by name. The
 * Membership page lists the virtual disks built on the device, resolving storage sets to their
 * units. The Support page splits the device's information string into vendor, product and
 * firmware.
 */
#include "applet/dialogs/sheets/DevicePages.h"

#include "applet/physical/SlotCodes.h"
#include "applet/resources/Resource.h"
#include "applet/resources/SheetResources.h"
#include "applet/view/AppletViewBase.h"
#include "applet/view/ViewUpdater.h"
#include "applet/dialogs/common/ControlAdapters.h"
#include "applet/dialogs/sheets/DeviceSheet.h"
#include "link/ConnectionManager.h"
#include "model/DialogHelpers.h"
#include "model/Lookups.h"
#include "platform/ui/DataExchange.h"

namespace {

namespace id = vessaview::device;
using D = CDeviceRecord;
using S = CStoragesetRecord;

// A row of kStates: the state code, a fixed text or a status word, and the icon index in the
// device image list.
struct StateShown {
  int code;
  const char* text;  // null: the display text of the word below
  const char* word;  // null: the device's own status
  int icon;
};

// The state line and icon of each device state code; other codes change nothing.
constexpr StateShown kStates[] = {
    {vrel::physical::kStateGood, nullptr, nullptr, 0},
    {vrel::physical::kStateFailed, nullptr, "bad", 1},
    {vrel::physical::kStateAvailable, "Available", nullptr, 3},
    {vrel::physical::kStateReconstructing, "Reconstructing", nullptr, 2},
    {vrel::physical::kStateSpare, "Spare", nullptr, 4},
};

// Linear search; codes absent from kStates give null, and Refresh then leaves the state text and
// icon as they were.
const StateShown* StateOf(int code) {
  for (const StateShown& state : kStates) {
    if (state.code == code) return &state;
  }
  return nullptr;
}

// A used-by entry that names a free or unassigned partition, not a user.
bool IsPartitionEntry(const CString& user) {
  return user.CompareNoCase("free") == 0 || user.CompareNoCase("unassigned") == 0;
}

// The type and state outputs are thrown away; callers use the result as an index into the model's
// storage sets.
int FindSet(const CSubsystemRecord* model, const CString& name) {
  int type = 0;
  int state = 0;
  return GetStoragesetType(model, name, type, state);
}

}  // namespace

CPDgenralPage::CPDgenralPage() : CPropertyPage(vessaview::kDeviceGeneralPage) {}

const vrel::ui::MessageMap& CPDgenralPage::GetMessageMap() const {
  using namespace vrel::ui;
  // Built once; a rate selection change and a transportable click both reach OnChange, which only
  // marks the page modified.
  static const MessageMap map(&CPropertyPage::GetMessageMap(),
                              {
                                  on::Control(CBN_SELCHANGE, id::kTransferRate, &CPDgenralPage::OnChange),
                                  on::Command(id::kTransportable, &CPDgenralPage::OnChange),
                              });
  return map;
}

void CPDgenralPage::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, id::kTransportable, m_transportable);
  DDX_Control(dx, id::kCapacity, m_capacity);
  DDX_Control(dx, id::kState, m_state);
  DDX_Control(dx, id::kTransferRate, m_transfer);
  DDX_Control(dx, id::kStateIcon, m_stateIcon);
  // The text fields move between members and controls only on a data exchange.
  DDX_Text(dx, id::kName, m_name);
  DDX_Text(dx, id::kSystem, m_system);
  DDX_Text(dx, id::kTarget, m_target);
  DDX_Text(dx, id::kChannel, m_channel);
}

CDeviceSheet* CPDgenralPage::Sheet() const { return dynamic_cast<CDeviceSheet*>(GetParent()); }

const CDeviceRecord* CPDgenralPage::Device() const { return Sheet() ? Sheet()->GetDevice() : nullptr; }

BOOL CPDgenralPage::OnInitDialog() {
  // The members are set before the base's first exchange so that exchange shows them; Refresh then
  // fills the bound controls.
  if (const CDeviceRecord* device = Device()) {
    m_name = device->Value(D::kNameStart);
    m_system = Sheet()->GetConnection().GetSubsystemName();
    m_channel = device->Value(D::kPort);
    m_target = device->Value(D::kTarget);
  }
  CPropertyPage::OnInitDialog();
  Refresh();
  return TRUE;
}

BOOL CPDgenralPage::OnSetActive() {
  HideSheetHelpButton(*this);
  return CPropertyPage::OnSetActive();
}

void CPDgenralPage::Refresh() {
  const CDeviceRecord* device = Device();
  if (!device) return;
  // While set, OnChange ignores notices, so Refresh's own control updates don't mark the page
  // modified.
  m_initialising = 1;
  CSubsystemRecord* model = Sheet()->GetConnection().GetSubsystemRecord();
  CViewUpdater updater;
  // Example: a failed device gets StateDisplayText("bad") and icon 1, a good one its own status
  // text and icon 0, and a spare the fixed "Spare" and icon 4.
  if (const StateShown* state = StateOf(updater.GetDeviceStateCode(model, Sheet()->GetDeviceIndex()))) {
    m_state.SetWindowText(state->text ? CString(state->text)
                                      : StateDisplayText(state->word ? CString(state->word) : device->Value(D::kStatus)));
    // The icon changes only when an applet view is active.
    if (CAppletViewBase* view = ActiveAppletView()) m_icon.Show(&m_stateIcon, view->GetDeviceImages(true), state->icon);
  }
  m_transportable.SetCheck(device->Value(D::kTransportable).CompareNoCase("enable") == 0 ? BST_CHECKED : BST_UNCHECKED);
  // Transportability is editable only while the used-by count reads "0".
  m_transportable.EnableWindow(device->Value(D::kUsedByNum) == "0");
  for (int i = 0; i < m_transfer.GetCount(); ++i) {
    CString text;
    m_transfer.GetLBText(i, text);
    // Exact text match; no match leaves the selection unchanged.
    if (text == device->Value(D::kTransfer)) m_transfer.SetCurSel(i);
  }
  m_capacity.SetWindowText(CViewUpdater::FormatCapacity(device->Value(D::kSize)));
  m_initialising = 0;
}

void CPDgenralPage::OnChange() {
  if (m_initialising) return;
  if (Sheet() && Sheet()->GetConnection().CheckModifyAccess() == 0) SetModified(TRUE);
}

void CPDgenralPage::CaptureChanges(const CDeviceRecord& device, CDeviceRecord& edit) {
  // The name is always copied so the sent record names its device, even when nothing else changed.
  edit.Value(D::kNameStart) = device.Value(D::kNameStart);
  const CString& rate = device.Value(D::kTransfer);
  if (const int selected = m_transfer.GetCurSel(); selected >= 0) {
    CString chosen;
    m_transfer.GetLBText(selected, chosen);
    // "asynchronous" is stored as chosen when it differs, without case, from the current rate.
    if (chosen.CompareNoCase("asynchronous") == 0) {
      if (rate.CompareNoCase(chosen) != 0) edit.Value(D::kTransfer) = chosen;
    } else {
      // Other entries lose their " MHz" suffix, so "40 MHz" is compared as "40" and, when it
      // differs, stored as "40MHZ"; with no selection the rate is left untouched.
      const int unit = chosen.Find(" MHz");
      const CString number = unit >= 0 ? chosen.Left(unit) : chosen;
      if (number.CompareNoCase(rate) != 0) edit.Value(D::kTransfer) = number + "MHZ";
    }
  }
  GetCheckSwitch(device.Value(D::kTransportable), CCheckBoxAdapter(m_transportable), edit.Value(D::kTransportable));
}

BOOL CPDgenralPage::OnApply() {
  // Changes are captured into the sheet's record before the base handling.
  if (const CDeviceRecord* device = Device()) CaptureChanges(*device, Sheet()->GetDeviceRecord());
  return CPropertyPage::OnApply();
}

void CPDgenralPage::OnOK() {
  CDeviceSheet* sheet = Sheet();
  if (!sheet) return;
  CConnectionManager& connection = sheet->GetConnection();
  // Nothing is sent without modify access.
  if (connection.CheckModifyAccess() == 0 && sheet->GetCommand().ApplyDeviceSettings(sheet->GetDeviceRecord()) > 0) {
    if (CSubsystemRecord* model = connection.Rescan()) CViewUpdater().RefreshViews(model);
    sheet->ResetDeviceRecord();
  }
  // The device is found again by name in the current model, not by its former index.
  const int index = FindDeviceByName(connection.GetSubsystemRecord(), m_name);
  sheet->SetDeviceIndex(index);
  if (index < 0) {
    // The device has gone: the sheet closes rather than show another device.
    sheet->EndDialog(IDOK);
    return;
  }
  Refresh();
}

CPDmemberPage::CPDmemberPage() : CPropertyPage(vessaview::kDeviceMembershipPage) {}

void CPDmemberPage::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, id::kMemberList, m_members);
  DDX_Text(dx, id::kMemberCaption, m_caption);
}

void CPDmemberPage::AddRow(const CString& name, const CString& state, const CString& raid_level) {
  // Appends at the end; columns 1 and 2 hold the state and the RAID level.
  const int row = m_members.InsertItem(m_members.GetItemCount(), name);
  m_members.SetItemText(row, 1, state);
  m_members.SetItemText(row, 2, raid_level);
}

int CPDmemberPage::AddSetRows(const CSubsystemRecord& model, const CStoragesetRecord& set) {
  // An unused set gets a single row of its own and counts no unit.
  if (set.Value(S::kUsedByNum) == "0") {
    AddRow(set.Value(S::kNameStart), StateDisplayText(set.Value(S::kState)), StateDisplayText(set.Value(S::kType)));
    return 0;
  }
  int units = 0;
  const int users = ListCount(set.Pair(S::kUsedByNum), set.used_by);
  for (int i = 0; i < users; ++i) {
    const CString user = ListEntry(set.used_by, i);
    // Free or unassigned partitions get a row with no state and are not counted.
    if (IsPartitionEntry(user)) {
      AddRow(user, "", StateDisplayText(set.Value(S::kType)));
      continue;
    }
    const CStoragesetRecord* outer = model.Storageset(FindSet(&model, user));
    // A set that is a member of a larger set shows the unit of the larger set.
    const CString unit_name = outer ? ListEntry(outer->used_by, 0) : user;
    const CUnitRecord* unit = model.Unit(FindUnitByName(&model, unit_name));
    // A unit missing from the model shows "UNKNOWN".
    AddRow(unit_name, unit ? StateDisplayText(unit->Value(CUnitRecord::kState)) : CString("UNKNOWN"),
           StateDisplayText((outer ? *outer : set).Value(S::kType)));
    ++units;
  }
  return units;
}

BOOL CPDmemberPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (CAppletViewBase* view = ActiveAppletView()) {
    m_members.SetImageList(&view->GetDeviceImages(false), LVSIL_SMALL);
    m_members.SetImageList(&view->GetDeviceImages(true), LVSIL_NORMAL);
  }
  int column = 0;
  // Three 96-pixel columns, in the order AddRow fills them.
  for (const char* heading : {"Name", "State", "Raid Level"}) m_members.InsertColumn(column++, heading, LVCFMT_LEFT, 96);
  auto* sheet = dynamic_cast<CDeviceSheet*>(GetParent());
  const CDeviceRecord* device = sheet ? sheet->GetDevice() : nullptr;
  if (!device) return TRUE;
  const CSubsystemRecord* model = sheet->GetConnection().GetSubsystemRecord();
  const int users = ListCount(device->Pair(D::kUsedByNum), device->used_by);
  const CString first = ListEntry(device->used_by, 0);
  // No users, or a first user of failedset or spareset (without case), means the device belongs to
  // no virtual disk.
  if (users == 0 || first.CompareNoCase("failedset") == 0 || first.CompareNoCase("spareset") == 0) {
    m_caption = "Not a member of any Virtual Disk:";
  } else if (const CStoragesetRecord* set = model->Storageset(FindSet(model, first))) {
    m_caption.Format("Member of (%d) Virtual Disks:", AddSetRows(*model, *set));
  } else {
    // Single-disk virtual disks on the device; its free partitions are no virtual disks.
    int units = 0;
    for (int i = 0; i < users; ++i) {
      const CString name = ListEntry(device->used_by, i);
      if (IsPartitionEntry(name)) {
        AddRow(name, "", "jbod");
        continue;
      }
      const CUnitRecord* unit = model->Unit(FindUnitByName(model, name));
      // Here the unit state is shown as the model holds it, without display text.
      AddRow(name, unit ? unit->Value(CUnitRecord::kState) : CString("UNKNOWN"), "jbod");
      ++units;
    }
    m_caption.Format("Member of (%d) Virtual Disks:", units);
  }
  // Pushes the caption into its control.
  UpdateData(FALSE);
  return TRUE;
}

CPDsupportPage::CPDsupportPage() : CPropertyPage(vessaview::kDeviceSupportPage) {}

void CPDsupportPage::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, id::kFirmware, m_firmware);
  DDX_Text(dx, id::kHardware, m_hardware);
  DDX_Text(dx, id::kProductId, m_productId);
  DDX_Text(dx, id::kSerialNumber, m_serialNumber);
  DDX_Text(dx, id::kVendorId, m_vendorId);
  DDX_Text(dx, id::kSupportNote, m_note);
}

BOOL CPDsupportPage::OnInitDialog() {
  auto* sheet = dynamic_cast<CDeviceSheet*>(GetParent());
  if (const CDeviceRecord* device = sheet ? sheet->GetDevice() : nullptr) {
    // Vendor, product and firmware are the first three words; hardware, serial number and note
    // stay as constructed.
    SplitThreeWords(device->Value(D::kInformation), m_vendorId, m_productId, m_firmware);
    if (m_vendorId == "Misconfigured:") m_vendorId = m_productId = m_firmware = "UNKNOWN";
  }
  // The base exchange after the split shows the values.
  return CPropertyPage::OnInitDialog();
}
