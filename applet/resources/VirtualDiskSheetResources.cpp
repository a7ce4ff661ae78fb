/*
 * Builds the dialog templates for the four pages of the virtual disk property sheet: General,
 * Settings, Membership and Remote Copy. Each page builder starts from a template of the shared
 * sheet size and appends its controls in order, often by walking a small table of rows that share
 * one x layout and a fixed y step. AddVirtualDiskSheetResources is the single entry point and
 * appends the four pages to a program's set in sheet order. Control ids come from the page
 * namespaces in the resource headers, and IDC_STATIC marks labels that are never addressed.
 */
#include "applet/resources/Resource.h"
#include "applet/resources/SheetResources.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ResourceStyles.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/WinUi.h"

namespace vrel::res {

namespace {

using namespace style;
using namespace vessaview;

// Every page of the virtual disk sheet has the size of the largest.
constexpr int kWidth = 300;
// All four pages pass this same width and height, so none of them sets its own size.
constexpr int kHeight = 240;

// Appends a one-line static control with the fixed height 8. It is used for labels and for the
// empty value fields that are filled in later.
void AddStatic(std::vector<DialogControl>& c, int id, const char* text, int x, int y, int w) {
  c.push_back({id, ControlKind::Static, text, x, y, w, 8});
}

// The row table sets the top of the page, and the Host Access group at y 170 sits below it.
DialogTemplate VirtualDiskGeneral() {
  using namespace vdisk;
  DialogTemplate page{kVirtualDiskGeneralPage, "General", kWidth, kHeight, {}};
  auto& c = page.controls;
  // An icon placeholder at the top left. The rows start at x 36 so that they clear its 21-unit
  // width.
  c.push_back({kIcon, ControlKind::Static, "", 7, 7, 21, 20, SS_ICON});
  const struct {
    int label_id;
    const char* label;
    int id;
  } rows[] = {{IDC_STATIC, "Name:", kName},
              {IDC_STATIC, "State:", kState},
              {IDC_STATIC, "World Wide LUN ID:", kLunId},
              {IDC_STATIC, "RAID level:", kRaidLevel},
              {IDC_STATIC, "Capacity:", kCapacity},
              {IDC_STATIC, "Volume Shadowing:", kShadowing},
              {IDC_STATIC, "Device group:", kDeviceGroup},
              {IDC_STATIC, "System:", kSystem},
              {IDC_STATIC, "Host Port:", kHostPort},
              {IDC_STATIC, "Configuration:", kConfiguration},
              {kUsedByLabel, "Used by: ", kUsedBy},
              {0, nullptr, kSnapshot},
              // Last: a family 80 pair shows no LUN and controller rows.
              {kLunLabel, "LUN:", kLun},
              {kControllerLabel, "Controller:", kController}};
  // The rows run down from y 9 in steps of 11. The 14 rows reach y 152, clear of the group box at
  // 170. For example, the Snapshot row, twelfth in the table, lands at 9 + 11 × 11 = 130.
  int y = 9;
  for (const auto& row : rows) {
    // A row without a label puts its value across both columns, from x 36 to 293 with width 257. A
    // labelled row splits that span into an 80-wide label and a value that starts at x 120.
    if (row.label) {
      AddStatic(c, row.label_id, row.label, 36, y, 80);
      AddStatic(c, row.id, "", 120, y, 173);
    } else {
      AddStatic(c, row.id, "", 36, y, 257);
    }
    y += 11;
  }
  c.push_back({IDC_STATIC, ControlKind::GroupBox, "Host Access: (Highlighted Host Names have Virtual Disk Access) ", 7,
               170, 286, 64});
  // The three access buttons form one radio group: the first carries kFirstRadio and the other two
  // carry kRadio.
  c.push_back({kAccessAll, ControlKind::RadioButton, "All", 16, 184, 56, 10, kFirstRadio});
  c.push_back({kAccessNone, ControlKind::RadioButton, "None", 16, 198, 56, 10, kRadio});
  c.push_back({kAccessSelective, ControlKind::RadioButton, "Selective", 16, 212, 56, 10, kRadio});
  // LBS_MULTIPLESEL lets each click toggle one host's selection, so any number of hosts can be
  // selected.
  c.push_back({kHosts, ControlKind::ListBox, "", 80, 182, 204, 46, LBS_MULTIPLESEL | kListBox});
  return page;
}

DialogTemplate VirtualDiskSettings() {
  using namespace vdsettings;
  DialogTemplate page{kVirtualDiskSettingsPage, "Settings", kWidth, kHeight, {}};
  auto& c = page.controls;
  c.push_back({kWriteback, ControlKind::CheckBox, "Enable writeback cache", 7, 9, 130, 10, kCheck});
  c.push_back({kReadahead, ControlKind::CheckBox, "Enable readahead cache", 7, 23, 130, 10, kCheck});
  c.push_back({kReadCache, ControlKind::CheckBox, "Enable read cache", 7, 37, 130, 10, kCheck});
  c.push_back({kWriteProtect, ControlKind::CheckBox, "Enable writeprotect ", 7, 51, 130, 10, kCheck});
  c.push_back({kIdentifierEnabled, ControlKind::CheckBox, "Identifier:", 7, 65, 60, 10, kCheck});
  c.push_back({kIdentifier, ControlKind::Edit, "", 70, 64, 50, 12, kEdit});
  c.push_back({kPathGroup, ControlKind::GroupBox, "Preferred Path", 170, 7, 123, 54});
  c.push_back({kPathNone, ControlKind::RadioButton, "None", 180, 20, 100, 10, kFirstRadio});
  c.push_back({kPathThis, ControlKind::RadioButton, "This Controller", 180, 33, 100, 10, kRadio});
  c.push_back({kPathOther, ControlKind::RadioButton, "Other Controller", 180, 46, 100, 10, kRadio});
  // One transfer field, or the read and write pair in its place (by firmware).
  AddStatic(c, kTransferLabel, "&Maximum cached transfer blocks:", 7, 86, 150);
  // The read and write pair below sits at the same place as this field. Unlike the single field,
  // both of its controls pass the trailing flag as false.
  c.push_back({kTransfer, ControlKind::Edit, "", 160, 84, 40, 12, kEdit});
  c.push_back({kReadTransferLabel, ControlKind::Static, "Maximum &Read cached transfer blocks:", 7, 86, 150, 8, 0, false});
  c.push_back({kReadTransfer, ControlKind::Edit, "", 160, 84, 40, 12, kEdit, false});
  c.push_back({kWriteTransferLabel, ControlKind::Static, "Maximum &Write cached transfer blocks:", 7, 102, 150, 8, 0, false});
  c.push_back({kWriteTransfer, ControlKind::Edit, "", 160, 100, 40, 12, kEdit, false});
  const struct {
    int label_id;
    const char* label;
    int id;
    std::vector<const char*> items;
  } combos[] = {{kReconstructLabel, "Recons&truction rate:", kReconstruct, {"Normal", "Fast"}},
                {kPolicyLabel, "&Replacement &policy:", kPolicy, {"Best Fit", "Best Performance", "None"}},
                {kCopyLabel, "&Copy Policy:", kCopy, {"Normal", "Fast"}},
                {kReadSourceLabel, "Read  &Source:", kReadSource, {}}};
  // The combo rows fall at y 122, 138, 154 and 170, then the chunk size row at 186 and the access
  // ID row at 202. Each label sits 2 units lower so that its text lines up with the 12-high box.
  int y = 122;
  for (const auto& combo : combos) {
    AddStatic(c, combo.label_id, combo.label, 7, y + 2, 90);
    // Height 60 is the size of the dropped-down list, not of the closed box. Read Source starts
    // with an empty item list.
    c.push_back({combo.id, ControlKind::ComboBox, "", 100, y, 90, 60, kDropList, true, combo.items});
    y += 16;
  }
  AddStatic(c, kChunkSizeLabel, "Chunk size (blocks):", 7, y + 2, 90);
  c.push_back({kChunkSize, ControlKind::Edit, "", 100, y, 50, 12, kEdit});
  y += 16;
  AddStatic(c, IDC_STATIC, "Host initiator access ID:", 7, y + 2, 90);
  // The items are "All" followed by the numbers 0 through 15, 17 in all, so this list gets the
  // taller height of 80.
  c.push_back({kAccessId, ControlKind::ComboBox, "", 100, y, 50, 80, kDropList, true,
               {"All", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}});
  c.push_back({IDC_STATIC, ControlKind::GroupBox, "Virtual Disk Geometry", 200, 118, 93, 52});
  const struct {
    const char* label;
    int id;
  } geometry[] = {{"Heads:", kHeads}, {"Cylinders:", kCylinders}, {"Sectors:", kSectors}};
  // The geometry rows fall at y 131, 143 and 155, inside the group box that spans from 118 to 170.
  // Each value field is 40 wide and starts at x 248.
  y = 131;
  for (const auto& row : geometry) {
    AddStatic(c, IDC_STATIC, row.label, 206, y, 40);
    AddStatic(c, row.id, "", 248, y, 40);
    y += 12;
  }
  return page;
}

DialogTemplate VirtualDiskMembership() {
  using namespace vdmember;
  // The report list fills the page below the heading, from y 19 down to 233 within the page height
  // of 240.
  return {kVirtualDiskMembershipPage,
          "Membership",
          kWidth,
          kHeight,
          {
              {kHeading, ControlKind::Static, "Member devices (n):", 7, 7, 286, 8},
              {kList, ControlKind::ListCtrl, "", 7, 19, 286, 214, LVS_REPORT | WS_BORDER | WS_TABSTOP},
          }};
}

DialogTemplate RemoteCopy() {
  using namespace remotecopy;
  DialogTemplate page{kRemoteCopyPage, "Remote Copy", kWidth, kHeight, {}};
  auto& c = page.controls;
  const struct {
    const char* label;
    int id;
  } rows[] = {{"RC set name:", kName}, {"Initiator", kInitiator}, {"Association", kAssociation}};
  int y = 9;
  for (const auto& row : rows) {
    AddStatic(c, IDC_STATIC, row.label, 7, y, 56);
    AddStatic(c, row.id, "", 66, y, 110);
    y += 11;
  }
  AddStatic(c, IDC_STATIC, "Outstanding I/O", 190, 9, 60);
  AddStatic(c, kOutstanding, "", 252, 9, 20);
  // UDS_AUTOBUDDY pairs the spin with the control created just before it, so it must stay right
  // after kOutstanding. UDS_SETBUDDYINT then writes the spin position into that field.
  c.push_back({kOutstandingSpin, ControlKind::SpinButton, "", 274, 7, 11, 12, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS});
  c.push_back({IDC_STATIC, ControlKind::GroupBox, "Operation mode", 7, 44, 114, 50});
  c.push_back({kSynchronous, ControlKind::RadioButton, "Synchronous", 14, 56, 100, 10, kFirstRadio});
  c.push_back({kAsynchronous, ControlKind::RadioButton, "Asynchronous", 14, 68, 100, 10, kRadio});
  c.push_back({kRecoverySynchronous, ControlKind::RadioButton, "Recovery Synchronous", 14, 80, 100, 10, kRadio});
  // WS_GROUP on each group box closes the radio group before it. Each box then opens its own group
  // with a kFirstRadio button.
  c.push_back({IDC_STATIC, ControlKind::GroupBox, "Error Mode", 125, 44, 80, 50, WS_GROUP});
  c.push_back({kNormal, ControlKind::RadioButton, "Normal", 132, 56, 66, 10, kFirstRadio});
  c.push_back({kFailsafe, ControlKind::RadioButton, "Failsafe", 132, 68, 66, 10, kRadio});
  c.push_back({IDC_STATIC, ControlKind::GroupBox, "Failover mode", 209, 44, 84, 50, WS_GROUP});
  c.push_back({kAutomatic, ControlKind::RadioButton, "Automatic", 216, 56, 70, 10, kFirstRadio});
  c.push_back({kManual, ControlKind::RadioButton, "Manual", 216, 68, 70, 10, kRadio});
  // These three buttons start one more radio group below the mode boxes. The WS_GROUP on the Node
  // edit ends that group.
  c.push_back({kModify, ControlKind::RadioButton, "Modify Settings", 7, 102, 80, 10, kFirstRadio});
  c.push_back({kAddTargets, ControlKind::RadioButton, "Add Targets", 92, 102, 70, 10, kRadio});
  c.push_back({kDeleteTargets, ControlKind::RadioButton, "Delete Targets", 167, 102, 80, 10, kRadio});
  AddStatic(c, IDC_STATIC, "Node:", 7, 122, 24);
  c.push_back({kNode, ControlKind::Edit, "", 33, 120, 50, 12, kEdit | WS_GROUP});
  AddStatic(c, IDC_STATIC, "LUN:", 89, 122, 20);
  c.push_back({kLun, ControlKind::Edit, "", 111, 120, 30, 12, kEdit});
  c.push_back({kAdd, ControlKind::PushButton, ">>", 148, 119, 26, 14, kButton});
  c.push_back({kRemove, ControlKind::PushButton, "<<", 178, 119, 26, 14, kButton});
  c.push_back({kReset, ControlKind::PushButton, "Reset", 239, 119, 54, 14, kButton});
  AddStatic(c, IDC_STATIC, "Target", 9, 140, 80);
  AddStatic(c, IDC_STATIC, "State", 96, 140, 90);
  c.push_back({kTargets, ControlKind::ListBox, "", 7, 150, 226, 82, kListBox});
  c.push_back({kSuspend, ControlKind::PushButton, "Suspend", 239, 150, 54, 14, kButton});
  return page;
}

}  // namespace

void AddVirtualDiskSheetResources(ResourceSet& set) {
  // The elements of an initializer list are const, so each page is first copied into the loop
  // variable, and only that copy is moved into the set. The pages are appended after any dialogs
  // the set already holds.
  for (DialogTemplate page : {VirtualDiskGeneral(), VirtualDiskSettings(), VirtualDiskMembership(), RemoteCopy()}) {
    set.dialogs.push_back(std::move(page));
  }
}

}  // namespace vrel::res
