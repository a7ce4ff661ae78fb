/*
 * Builds the templates of the six unit dialogs and appends them to a ResourceSet. Each builder
 * fills a DialogTemplate with DialogControl entries whose ids come from per-dialog namespaces
 * (expand, snapshot, association, rcset). AddListPair lays out the shared pair of available and
 * selected lists with move buttons between them, which the Expand, Create Snapshot and both
 * association dialogs use. Add Association and Association Properties come from one builder,
 * switched by a flag and an id set. AddUnitResources is the only entry point and pushes the
 * templates in a fixed order.
 */
#include "applet/resources/UnitResources.h"

#include "applet/resources/Resource.h"
#include "platform/ui/ResourceStyles.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/WinUi.h"

namespace vrel::res {

namespace {

using namespace style;
using namespace vessaview;

// Two lists with the move buttons between them; the lists are w wide and h high.
void AddListPair(std::vector<DialogControl>& c, int y, int w, int h, const char* left_label, int left,
                 const char* right_label, int right, int add, int remove) {
  // The columns are derived from w: the left list starts at x 7, the buttons 6 units after it, and
  // the right list 36 after the buttons (30 of button plus a 6 gap). With w 144 the buttons are at
  // 157 and the right list at 193, ending at 337 inside a 340-wide dialog.
  const int buttons_x = 7 + w + 6;
  const int right_x = buttons_x + 36;
  c.push_back({IDC_STATIC, ControlKind::Static, left_label, 7, y, w, 8});
  c.push_back({left, ControlKind::ListBox, "", 7, y + 11, w, h, kSortedListBox});
  // The two buttons straddle the lists' vertical middle, 18 above it and 4 below it, leaving an
  // 8-unit gap. With y 7 and h 90 the lists start at 18 and their middle is 63, so >> spans 52 to
  // 66 and << spans 74 to 88. h / 2 is integer division, so an odd h rounds down.
  c.push_back({add, ControlKind::PushButton, ">>", buttons_x, y + 11 + h / 2 - 18, 30, 14, kButton});
  c.push_back({remove, ControlKind::PushButton, "<<", buttons_x, y + 11 + h / 2 + 4, 30, 14, kButton});
  c.push_back({IDC_STATIC, ControlKind::Static, right_label, right_x, y, w, 8});
  c.push_back({right, ControlKind::ListBox, "", right_x, y + 11, w, h, kSortedListBox});
}

DialogTemplate ExpandUnitDialog() {
  using namespace expand;
  DialogTemplate d{static_cast<int>(IDD_EXPAND_UNIT), "Expand unit", 340, 196, {}};
  AddListPair(d.controls, 7, 144, 90, "Available devices:", kAvailable, "Selected devices:", kSelected, kAdd, kRemove);
  d.controls.push_back({IDC_STATIC, ControlKind::Static, "Current devices:", 7, 114, 144, 8});
  // WS_DISABLED lets the user see the unit's current members without selecting them. The list pair
  // above ends at 7 + 11 + 90 = 108, so this label at 114 clears it.
  d.controls.push_back({kCurrent, ControlKind::ListBox, "", 7, 125, 144, 64, kSortedListBox | WS_DISABLED});
  d.controls.push_back({kInfo, ControlKind::Static, "Expand Info", 189, 114, 144, 54});
  // 283 + 50 = 333 keeps the same 7-unit right margin as the lists in the 340-wide dialog.
  d.controls.push_back({IDOK, ControlKind::PushButton, "OK", 228, 175, 50, 14, kDefault});
  d.controls.push_back({IDCANCEL, ControlKind::PushButton, "Cancel", 283, 175, 50, 14, kButton});
  return d;
}

DialogTemplate CreateSnapshotDialog() {
  using namespace snapshot;
  // The two group boxes span y 7 to 39, so the list pair starts at 46. Its lists end at 46 + 11 +
  // 90 = 147, and the info line follows at 154.
  DialogTemplate d{static_cast<int>(IDD_CREATE_SNAPSHOT), "Create Snapshot", 340, 222, {}};
  // This must come before AddListPair, because assigning d.controls would drop anything appended
  // earlier. JBOD carries kFirstRadio and Stripeset kRadio, the same pair of styles used for the
  // first and the following buttons of the other radio sets here.
  d.controls = {
      {IDC_STATIC, ControlKind::GroupBox, "Temporary LUN Information", 7, 7, 144, 32},
      {IDC_STATIC, ControlKind::Static, "LUN id:", 14, 21, 34, 8},
      {kLunId, ControlKind::Edit, "", 50, 19, 44, 12, kEdit},
      {IDC_STATIC, ControlKind::GroupBox, "Raid Level", 189, 7, 144, 32},
      {kJbod, ControlKind::RadioButton, "JBOD", 196, 20, 50, 10, kFirstRadio},
      {kStripeset, ControlKind::RadioButton, "Stripeset", 252, 20, 70, 10, kRadio},
  };
  AddListPair(d.controls, 46, 144, 90, "Available devices:", kAvailable, "Selected devices:", kSelected, kAdd, kRemove);
  d.controls.push_back({kInfo, ControlKind::Static, "Information Line", 7, 154, 326, 40});
  d.controls.push_back({IDOK, ControlKind::PushButton, "OK", 228, 201, 50, 14, kDefault});
  d.controls.push_back({IDCANCEL, ControlKind::PushButton, "Cancel", 283, 201, 50, 14, kButton});
  return d;
}

// The layout the Add Association and Association Properties dialogs share.
DialogTemplate AssociationDialog(UINT id, const char* caption, const association::Ids& ids, bool properties) {
  // Both variants share the size and every coordinate; they differ only in the name field and the
  // Reset button.
  DialogTemplate d{static_cast<int>(id), caption, 340, 226, {}};
  d.controls.push_back({IDC_STATIC, ControlKind::Static, "Association name:", 7, 9, 70, 8});
  // In properties mode the name is fixed text. In add mode it is an edit box placed 2 units
  // higher, so its 12-unit height centres on the 8-unit label: both centres fall at y 13.
  if (properties) d.controls.push_back({ids.name, ControlKind::Static, "", 80, 9, 70, 8});
  else d.controls.push_back({ids.name, ControlKind::Edit, "", 80, 7, 60, 12, kEdit});
  // These lists are narrower (w 114, h 80). The buttons sit at 127 and the right list at 163,
  // ending at 277, which leaves x 283 free for the OK, Cancel and Reset column. The lists end at
  // 26 + 11 + 80 = 117, before the logging group at 124.
  AddListPair(d.controls, 26, 114, 80, "Available RC Sets", ids.available, "Selected RC Sets", ids.selected, ids.add,
              ids.remove);
  d.controls.push_back({IDC_STATIC, ControlKind::GroupBox, "Association Logging", 7, 124, 264, 50});
  d.controls.push_back({ids.logging, ControlKind::CheckBox, "Enable write history logging", 14, 138, 130, 10, kCheck});
  d.controls.push_back({ids.log_unit, ControlKind::ComboBox, "", 150, 136, 110, 80, kDropList});
  d.controls.push_back(
      {ids.order, ControlKind::CheckBox, "Order write history logging for all RC Set members", 14, 156, 240, 10, kCheck});
  d.controls.push_back({IDC_STATIC, ControlKind::GroupBox, "Failover method", 7, 180, 264, 40});
  d.controls.push_back(
      {ids.fail_all, ControlKind::RadioButton, "Fail one, fail all RC Set members", 14, 192, 200, 10, kFirstRadio});
  d.controls.push_back(
      {ids.fail_independently, ControlKind::RadioButton, "Fail RC Set members independently", 14, 205, 200, 10, kRadio});
  d.controls.push_back({IDOK, ControlKind::PushButton, "OK", 283, 7, 50, 14, kDefault});
  d.controls.push_back({IDCANCEL, ControlKind::PushButton, "Cancel", 283, 25, 50, 14, kButton});
  // Reset takes its id from association::kReset, not from ids, and only the properties variant
  // gets the button.
  if (properties) d.controls.push_back({association::kReset, ControlKind::PushButton, "Reset", 283, 43, 50, 14, kButton});
  return d;
}

DialogTemplate AddRemoteCopySetDialog() {
  using namespace rcset;
  // Recovery Synchronous and Automatic carry a trailing false that sets one more DialogControl
  // field, which the other entries leave at its default. The spin button has UDS_SETBUDDYINT, so
  // it writes its position as text into its buddy. It has no UDS_AUTOBUDDY, so this template does
  // not itself pair it with the kOutstanding static that shows the starting 240.
  return {static_cast<int>(IDD_ADD_REMOTE_COPY_SET),
          "Add Remote Copy Set",
          330,
          212,
          {
              {IDC_STATIC, ControlKind::Static, "Remote copy set name:", 7, 9, 84, 8},
              {kName, ControlKind::Edit, "", 94, 7, 60, 12, kEdit},
              {IDC_STATIC, ControlKind::Static, "Local initiator LUN", 7, 26, 84, 8},
              {kInitiators, ControlKind::ListBox, "", 7, 37, 84, 64, kSortedListBox},
              {IDC_STATIC, ControlKind::GroupBox, "Operation mode", 98, 24, 112, 52},
              {kSynchronous, ControlKind::RadioButton, "Synchronous", 105, 36, 100, 10, kFirstRadio},
              {kAsynchronous, ControlKind::RadioButton, "Asynchronous", 105, 48, 100, 10, kRadio},
              {kRecoverySynchronous, ControlKind::RadioButton, "Recovery Synchronous", 105, 60, 100, 10, kRadio, false},
              {IDC_STATIC, ControlKind::GroupBox, "Failover mode", 217, 24, 106, 52},
              {kManual, ControlKind::RadioButton, "Manual", 224, 36, 90, 10, kFirstRadio},
              {kAutomatic, ControlKind::RadioButton, "Automatic", 224, 48, 90, 10, kRadio, false},
              {IDC_STATIC, ControlKind::Static, "Outstand I/O", 98, 86, 52, 8},
              {kOutstanding, ControlKind::Static, "240", 152, 86, 18, 8, SS_RIGHT},
              {kOutstandingSpin, ControlKind::SpinButton, "", 172, 83, 11, 14, UDS_SETBUDDYINT | UDS_ARROWKEYS},
              {IDC_STATIC, ControlKind::GroupBox, "Targets", 7, 106, 316, 78},
              {IDC_STATIC, ControlKind::Static, "Target node name", 14, 118, 66, 8},
              {kTargetNode, ControlKind::Edit, "", 14, 129, 60, 12, kEdit},
              {IDC_STATIC, ControlKind::Static, "Target LUN", 82, 118, 44, 8},
              {kTargetLun, ControlKind::Edit, "", 82, 129, 40, 12, kEdit},
              {kAddTarget, ControlKind::PushButton, ">>", 130, 128, 30, 14, kButton},
              {kRemoveTarget, ControlKind::PushButton, "<<", 130, 146, 30, 14, kButton},
              {IDC_STATIC, ControlKind::Static, "Target node/Target LUN", 168, 118, 140, 8},
              {kTargets, ControlKind::ListBox, "", 168, 129, 148, 48, kSortedListBox},
              {IDOK, ControlKind::PushButton, "OK", 163, 191, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 218, 191, 50, 14, kButton},
              {kClear, ControlKind::PushButton, "Clear", 273, 191, 50, 14, kButton},
          }};
}

DialogTemplate MoveInitiatorDialog() {
  using namespace rcset;
  // The target list uses kListBox, not the kSortedListBox of the other lists in this file. The
  // 18-unit-high prompt leaves room for its text to wrap onto two lines.
  return {static_cast<int>(IDD_MOVE_INITIATOR),
          "Move Initiator",
          250,
          124,
          {
              {IDC_STATIC, ControlKind::Static,
               "Select the target that you wish to be the new initiator of this Remote Copy Set", 7, 7, 236, 18},
              {kMoveTargets, ControlKind::ListBox, "", 7, 29, 236, 66, kListBox},
              {IDOK, ControlKind::PushButton, "OK", 138, 103, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 193, 103, 50, 14, kButton},
          }};
}

}  // namespace

// The order of the pushes sets each dialog's position in set.dialogs. The two association dialogs
// differ in id, caption, control id set (kAdd or kProperties) and the properties flag.
void AddUnitResources(ResourceSet& set) {
  set.dialogs.push_back(ExpandUnitDialog());
  set.dialogs.push_back(CreateSnapshotDialog());
  set.dialogs.push_back(AssociationDialog(IDD_ADD_ASSOCIATION, "Add Association", association::kAdd, false));
  set.dialogs.push_back(
      AssociationDialog(IDD_ASSOCIATION_PROPERTIES, "Association properties", association::kProperties, true));
  set.dialogs.push_back(AddRemoteCopySetDialog());
  set.dialogs.push_back(MoveInitiatorDialog());
}

}  // namespace vrel::res
