/*
 * Builds the five page templates of the add-virtual-disk wizard, from the RAID level choice
 * through devices, capacity and options to a confirmation summary. All pages share one size, and
 * two helpers lay out the repeated label and value rows and the label and input rows.
 * AddWizardResources appends the pages to a resource set in step order. The control ids come from
 * the per-page namespaces in WizardResources.h.
 */
#include "applet/resources/WizardResources.h"

#include "platform/ui/ListCtrl.h"
#include "platform/ui/ResourceStyles.h"
#include "platform/ui/WinUi.h"

namespace vrel::res {

namespace {

using namespace style;
// Edits and drop lists that end the radio group before them.
constexpr DWORD kGroupDropList = kDropList | WS_GROUP;
// AddField gives every edit and combo box one of these two styles, so each input ends the group
// before it.
constexpr DWORD kGroupEdit = kEdit | WS_GROUP;
// LVS_SHOWSELALWAYS keeps the selected rows highlighted while the list lacks focus.
constexpr DWORD kReport = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
// Every page has the size of the largest, so the wizard keeps its size from step to step.
constexpr int kPageWidth = 360;
// Each page builder passes these two values rather than a size of its own.
constexpr int kPageHeight = 196;

// A label and its value on one row.
void AddRow(std::vector<DialogControl>& controls, int label_id, const char* label, int value_id, int x, int y,
            int label_width, int value_width) {
  controls.push_back({label_id, ControlKind::Static, label, x, y, label_width, 8});
  // The value starts 3 units right of the label. For example, on the Capacity page, x 7 with a
  // label width of 150 puts the value at x 160, and a width of 190 ends it at 350, inside the
  // 360-unit page.
  controls.push_back({value_id, ControlKind::Static, "", x + label_width + 3, y, value_width, 8});
}

// A label before an edit or combo box on one row.
void AddField(std::vector<DialogControl>& controls, int label_id, const char* label, int id, ControlKind kind, int x,
              int y, int label_width, int width, std::vector<const char*> items = {}) {
  // The label drops 2 units so that its text lines up with the taller input beside it.
  controls.push_back({label_id, ControlKind::Static, label, x, y + 2, label_width, 8});
  const bool combo = kind == ControlKind::ComboBox;
  // A combo gets a height of 60 for its dropped-down list, and any other input gets 12. The items
  // are moved into the control, so the vector passed in is left empty.
  controls.push_back({id, kind, "", x + label_width + 3, y, width, combo ? 60 : 12, combo ? kGroupDropList : kGroupEdit, true,
                      std::move(items)});
}

DialogTemplate RaidLevel() {
  using namespace raidlevel;
  // The five buttons form one radio group in this push order, from RAID 0 to JBOD. The group
  // follows this order, not the order of the id values.
  return {kWizardRaidLevelPage,
          "Add Virtual Disk Wizard - Step 1 of 5",
          kPageWidth,
          kPageHeight,
          {
              {IDC_STATIC, ControlKind::Static, "Choose the RAID level of the new virtual disk.", 7, 7, 346, 8},
              {IDC_STATIC, ControlKind::GroupBox, "RAID level", 7, 21, 346, 88},
              {kRaid0, ControlKind::RadioButton, "&Striped device group (RAID 0)", 17, 35, 230, 10, kFirstRadio},
              {kRaid1, ControlKind::RadioButton, "&Mirrored device group (RAID 1)", 17, 49, 230, 10, kRadio},
              {kRaid10, ControlKind::RadioButton, "S&triped mirrored device group (RAID 0+1)", 17, 63, 230, 10, kRadio},
              {kRaid5, ControlKind::RadioButton, "Striped pa&rity device group (RAID 3/5)", 17, 77, 230, 10, kRadio},
              {kJbod, ControlKind::RadioButton, "&Individual device (JBOD)", 17, 91, 230, 10, kRadio},
              {kDescription, ControlKind::Static, "", 7, 119, 346, 20},
          }};
}

DialogTemplate Devices() {
  using namespace devices;
  // The two report lists are stacked, each 62 units high. The count fields sit beside their
  // headings.
  return {kWizardDevicesPage,
          "Add Virtual Disk Wizard - Step 2 of 5",
          kPageWidth,
          kPageHeight,
          {
              {kHint, ControlKind::Static, "", 7, 5, 346, 18},
              {IDC_STATIC, ControlKind::Static, "Available storage:", 7, 27, 76, 8},
              {kAvailableCount, ControlKind::Static, "", 86, 27, 40, 8},
              {kAvailable, ControlKind::ListCtrl, "", 7, 37, 346, 62, kReport},
              {IDC_STATIC, ControlKind::Static, "Selected storage:", 7, 105, 76, 8},
              {kSelectedCount, ControlKind::Static, "", 86, 105, 40, 8},
              {kSelected, ControlKind::ListCtrl, "", 7, 115, 346, 62, kReport},
              {IDC_STATIC, ControlKind::Static, "Click an item to move it to the other list.", 7, 183, 346, 8},
          }};
}

DialogTemplate Capacity() {
  using namespace capacity;
  DialogTemplate page{kWizardCapacityPage, "Add Virtual Disk Wizard - Step 3 of 5", kPageWidth, kPageHeight, {}};
  AddRow(page.controls, IDC_STATIC, "RAID level:", kRaidLevel, 7, 9, 150, 190);
  AddRow(page.controls, IDC_STATIC, "Largest capacity offered (MB):", kMaximum, 7, 25, 150, 190);
  // The edit lands at x 160, under the value column of the two rows above, because all three use
  // the same label width.
  AddField(page.controls, IDC_STATIC, "&Capacity of the virtual disk (MB):", kEntered, ControlKind::Edit, 7, 39, 150, 80);
  page.controls.push_back({IDC_STATIC, ControlKind::Static,
                           "Keep the capacity offered to use all of it, or enter less to make a partition of "
                           "that size.",
                           7, 61, 346, 18});
  return page;
}

DialogTemplate Options() {
  using namespace options;
  DialogTemplate page{kWizardOptionsPage, "Add Virtual Disk Wizard - Step 4 of 5", kPageWidth, kPageHeight, {}};
  auto& c = page.controls;
  AddField(c, IDC_STATIC, "&Virtual Disk Name:", kName, ControlKind::Edit, 7, 7, 80, 40);
  // WS_GROUP starts a new group here, so the checkboxes do not join the group of the name edit.
  c.push_back({kWriteback, ControlKind::CheckBox, "Enable writeback cache", 7, 25, 160, 10, kCheck | WS_GROUP});
  c.push_back({kReadahead, ControlKind::CheckBox, "Enable readahead cache", 7, 37, 160, 10, kCheck});
  c.push_back({kReadCache, ControlKind::CheckBox, "Enable read cache", 7, 49, 160, 10, kCheck});
  c.push_back({kWriteProtect, ControlKind::CheckBox, "Enable writeprotect", 7, 61, 160, 10, kCheck});
  // Unlike the other fields, the three transfer labels carry ids of their own, and these rows are
  // 16 units apart.
  AddField(c, kTransferLabel, "Max cached transfer:", kTransfer, ControlKind::Edit, 7, 77, 112, 40);
  AddField(c, kReadTransferLabel, "Max read cached transfer:", kReadTransfer, ControlKind::Edit, 7, 93, 112, 40);
  AddField(c, kWriteTransferLabel, "Max write cached transfer:", kWriteTransfer, ControlKind::Edit, 7, 109, 112, 40);
  AddField(c, IDC_STATIC, "&Strip size:", kStripSize, ControlKind::Edit, 7, 125, 112, 40);
  c.push_back({kSaveConfiguration, ControlKind::CheckBox, "Save controller configuration to virtual disk", 7, 145,
               170, 10, kCheck | WS_GROUP});
  // The combos form a right-hand column: an 80-wide label at x 181, and a box at 264 that is 89
  // wide and ends at 353.
  AddField(c, IDC_STATIC, "Copy speed:", kCopySpeed, ControlKind::ComboBox, 181, 7, 80, 89, {"NORMAL", "FAST"});
  AddField(c, IDC_STATIC, "Read source:", kReadSource, ControlKind::ComboBox, 181, 23, 80, 89,
           {"LEAST_BUSY", "ROUND_ROBIN"});
  AddField(c, IDC_STATIC, "Reconstruction rate:", kReconstruct, ControlKind::ComboBox, 181, 39, 80, 89,
           {"NORMAL", "FAST"});
  AddField(c, IDC_STATIC, "Replacement policy:", kPolicy, ControlKind::ComboBox, 181, 55, 80, 89,
           {"NOPOLICY", "BEST_FIT", "BEST_PERFORMANCE"});
  c.push_back({IDC_STATIC, ControlKind::GroupBox, "Host access", 185, 73, 168, 74});
  c.push_back({kAccessAll, ControlKind::RadioButton, "All", 193, 86, 42, 10, kFirstRadio});
  c.push_back({kAccessNone, ControlKind::RadioButton, "None", 238, 86, 46, 10, kRadio});
  c.push_back({kAccessSelective, ControlKind::RadioButton, "Selective", 287, 86, 60, 10, kRadio});
  // WS_GROUP on the list closes the radio group of the three access buttons.
  c.push_back({kHosts, ControlKind::ListBox, "", 193, 100, 152, 42,
               LBS_MULTIPLESEL | kListBox | WS_GROUP});
  c.push_back({kPathGroup, ControlKind::GroupBox, "Preferred Path", 185, 151, 168, 40});
  // On this page the radio order is This Controller, None, Other Controller, which differs from
  // the order on the Settings page of the sheet.
  c.push_back({kPathThis, ControlKind::RadioButton, "This Controller", 193, 163, 84, 10, kFirstRadio});
  c.push_back({kPathNone, ControlKind::RadioButton, "None", 282, 163, 60, 10, kRadio});
  c.push_back({kPathOther, ControlKind::RadioButton, "Other Controller", 193, 176, 90, 10, kRadio});
  return page;
}

DialogTemplate Confirm() {
  using namespace confirm;
  DialogTemplate page{kWizardConfirmPage, "Add Virtual Disk Wizard - Step 5 of 5", kPageWidth, kPageHeight, {}};
  auto& c = page.controls;
  // The top row spans both columns: its value starts at 104 and is 249 wide, so it ends at 353.
  AddRow(c, IDC_STATIC, "RAID level:", kRaidLevel, 7, 7, 94, 249);
  const struct {
    int label_id;
    const char* label;
    int id;
  } left[] = {{IDC_STATIC, "Virtual Disk Name:", kName},
              {IDC_STATIC, "Capacity:", kCapacity},
              {IDC_STATIC, "Member devices:", kMemberCount},
              {kStripSizeLabel, "Strip size:", kStripSize},
              {kTransferLabel, "Max cached transfer:", kTransfer},
              {IDC_STATIC, "Save configuration:", kSaveConfiguration},
              {kPathLabel, "Preferred path:", kPathValue}},
    right[] = {{IDC_STATIC, "Write-back cache:", kWriteback},
               {IDC_STATIC, "Readahead cache:", kReadahead},
               {IDC_STATIC, "Read cache:", kReadCache},
               {IDC_STATIC, "Write protect", kWriteProtect},
               {kCopySpeedLabel, "Copy speed:", kCopySpeed},
               {kReadSourceLabel, "Read source:", kReadSource},
               {kPolicyLabel, "Replacement policy:", kPolicy},
               {kReconstructLabel, "Reconstruction rate:", kReconstruct}};
  // The left column holds 7 rows from y 21 to 93, with values from x 104 to 196.
  int y = 21;
  for (const auto& row : left) {
    AddRow(c, row.label_id, row.label, row.id, 7, y, 94, 92);
    y += 12;
  }
  // The right column restarts at y 21 and holds 8 rows, down to 105. Its values run from x 283 to
  // 353, and the last row ends at 113, just above the lists at 121.
  y = 21;
  for (const auto& row : right) {
    AddRow(c, row.label_id, row.label, row.id, 200, y, 80, 70);
    y += 12;
  }
  c.push_back({IDC_STATIC, ControlKind::Static, "Devices:", 7, 121, 100, 8});
  c.push_back({kMembers, ControlKind::ListCtrl, "", 7, 131, 258, 58, kReport});
  c.push_back({IDC_STATIC, ControlKind::Static, "Host access:", 272, 121, 81, 8});
  c.push_back({kHostAccess, ControlKind::ListBox, "", 272, 131, 81, 58, kListBox});
  return page;
}

}  // namespace

void AddWizardResources(ResourceSet& set) {
  // The pages are built and appended in step order, 1 to 5. A pointer to a plain function is
  // enough, since every builder takes no arguments.
  for (DialogTemplate (*page)() : {RaidLevel, Devices, Capacity, Options, Confirm}) set.dialogs.push_back(page());
}

}  // namespace vrel::res
