// The unit commands' dialogs on what vrelsim serves: each one the subsystem enables for a
// user goes through to its last line and is read back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "applet/dialogs/units/AssociationDlgs.h"
#include "applet/dialogs/units/CreateSnapshotDlg.h"
#include "applet/dialogs/units/ExpandUnitDlg.h"
#include "applet/dialogs/units/RemoteCopyDlgs.h"
#include "applet/resources/Resource.h"
#include "model/Lookups.h"
#include "sim/agent/ServedSubsystems.h"
#include "tests/applet/dialogs/units/UnitDialogFixture.h"

namespace vrel::test {
namespace {

using Strings = std::vector<std::string>;

// Runs unit commands on the subsystems vrelsim serves by name, one served subsystem per trial. Its
// helpers fill each dialog and answer its confirmation.
class ServedUnitDialogsTest : public UnitDialogFixture {
 protected:
  // The served subsystem under the fixture's name, read.
  void Serve(const char* choice) {
    sim::SimSubsystem served;
    sim::AgentOptions options;
    // Fails the trial when the choice names no served subsystem; the options filled in are not
    // used.
    ASSERT_TRUE(sim::ServedSubsystem(choice, served, options));
    // The served subsystem takes the fixture's name before it replaces the simulated subsystem
    // whole, so it answers under the name the fixture uses.
    served.name = Sim().name;
    Sim() = served;
    Reread();
  }
  void SnapshotOn(CDialog& d, const Strings& disks, const char* lun) {
    // Chooses the disks for the snapshot's storage, types its LUN and confirms; no box is
    // expected.
    AddRows(d, vessaview::snapshot::kAvailable, vessaview::snapshot::kAdd, disks);
    Type(d, vessaview::snapshot::kLunId, lun);
    Click(d, IDOK);
  }
  void ExpandWith(CDialog& d, const Strings& disks) {
    AddRows(d, vessaview::expand::kAvailable, vessaview::expand::kAdd, disks);
    // The confirmation is queued before OK, which shows it.
    ui_.ExpectBox("Do you wish to proceed expanding this unit?  The the selected devices will be added", IDOK,
                  "Expand Unit");
    Click(d, IDOK);
  }
  void AssociateAs(CDialog& d, const char* name, const Strings& sets) {
    namespace id = vessaview::association;
    // The association dialog's controls are grouped under id::kAdd: the name field, the available
    // list and its add button.
    Type(d, id::kAdd.name, name);
    AddRows(d, id::kAdd.available, id::kAdd.add, sets);
    Click(d, IDOK);
  }
  void CopyTo(CDialog& d, const char* initiator, const char* name, const char* node, const char* lun) {
    namespace id = vessaview::rcset;
    Select(List(d, id::kInitiators), initiator);
    Type(d, id::kName, name);
    Type(d, id::kTargetNode, node);
    Type(d, id::kTargetLun, lun);
    Click(d, id::kAddTarget);
    // Only the start of the question is matched, and it is answered Yes.
    ui_.ExpectBoxContaining("You are about to add a remote copy set", IDYES);
    Click(d, IDOK);
  }
  const CUnitRecord* Unit(const char* name) { return Model().Unit(FindUnitByName(&Model(), name)); }
  const CRemoteCopySetRecord* Copy(const char* name) {
    // A linear search by name; nullptr when no set has it.
    for (int i = 0; i < Model().RemoteCopySetCount(); ++i) {
      if (Model().RemoteCopySet(i)->Value(CRemoteCopySetRecord::kName) == name) return Model().RemoteCopySet(i);
    }
    return nullptr;
  }
  // The node RC1 copies to, as the subsystem reports it.
  std::string SecondNode() {
    const CRemoteCopySetRecord* copy = Copy("RC1");
    // Empty when RC1 is missing or has no target.
    if (!copy || copy->targets.empty()) return "";
    const std::string target = copy->targets[0].name.value.Str();
    // The text before the first backslash, so BLDG2\D1 gives BLDG2; a target without a backslash
    // is returned whole.
    return target.substr(0, target.find('\\'));
  }
};

TEST_F(ServedUnitDialogsTest, EnabledUnitCommandsGoThroughOnTheServedSubsystems) {
  // Each trial names the served subsystem, the dialog the command opens, how to run the command
  // and drive the dialog, the lines expected and a check on the model afterwards.
  const struct {
    const char* choice;
    const char* what;
    UINT dialog;
    std::function<void()> run;
    std::function<void(CDialog&)> drive;
    Strings lines;
    std::function<bool()> done;
  } kTrials[] = {
      {"default", "snapshot of D4 on a new stripeset", vessaview::IDD_CREATE_SNAPSHOT, [] { RunCreateSnapshot("D4"); },
       [&](CDialog& d) { SnapshotOn(d, {"DISK10400", "DISK20400"}, "D13"); },
       {"add st DVGRPT0 DISK10400 DISK20400 ", "init DVGRPT0", "add snapshot_unit D13 DVGRPT0 D4"},
       [&] { return Unit("D13") && Unit("D13")->Value(CUnitRecord::kSnapshotSource) == "D4"; }},
      {"default", "D9 grown by one disk", vessaview::IDD_EXPAND_UNIT, [] { RunExpandUnit("D9"); },
       [&](CDialog& d) { ExpandWith(d, {"DISK30400"}); },
       {"init DISK30400", "add concatset DVGRPC0 DISK50300", "set DVGRPC0 add = DISK30400"},
       [&] { return Unit("D9") && Unit("D9")->Value(CUnitRecord::kUses) == "DVGRPC0"; }},
      {"default", "an association of RC2 and RC3", vessaview::IDD_ADD_ASSOCIATION, [] { RunAddAssociation(); },
       [&](CDialog& d) { AssociateAs(d, "AS2", {"RC2", "RC3"}); }, {"Add Association AS2 RC2", "Set AS2 ADD = RC3"},
       [&] { return Model().associations.Lookup("AS2") != nullptr; }},
      {"default", "a remote copy set of D2 to the second node, chosen among the units no set or log holds",
       vessaview::IDD_ADD_REMOTE_COPY_SET, [] { RunAddRemoteCopySet(); },
       [&](CDialog& d) {
         // On the default subsystem only D2, D4, D5 and D9 are offered as initiators.
         EXPECT_EQ(ListNames(List(d, vessaview::rcset::kInitiators)), (Strings{"D2", "D4", "D5", "D9"}));
         // SecondNode is read from the model when the dialog is driven; the expected line shows it
         // as BLDG2.
         CopyTo(d, "D2", "RC4", SecondNode().c_str(), "D2");
       },
       {"add remote_copy_set RC4 D2  OPERATION_MODE = SYNCHRONOUS  OUTSTANDING_IOS = 240  BLDG2\\D2 "},
       [&] { return IsUnitInRemoteCopySet(&Model(), FindUnitByName(&Model(), "D2")) == 1; }},
      {"default", "RC1's initiator moved to the second node", vessaview::IDD_MOVE_INITIATOR,
       [&] { RunMoveInitiator(FindUnitByName(&Model(), "D1")); },
       [&](CDialog& d) {
         // The one target offered is D1 on the second node.
         EXPECT_EQ(ListNames(List(d, vessaview::rcset::kMoveTargets)), (Strings{SecondNode() + "\\D1"}));
         ui_.ExpectBoxContaining("You are about to move the initiator for this remote copy set.", IDYES);
         Click(d, IDOK);
       },
       {"set RC1 INITIATOR = BLDG2\\D1"},
       [&] { return Copy("RC1") && Copy("RC1")->Value(CRemoteCopySetRecord::kInitiator) == "BLDG2\\D1"; }},
      {"large", "a remote copy set of D187 to the second node", vessaview::IDD_ADD_REMOTE_COPY_SET,
       [] { RunAddRemoteCopySet(); }, [&](CDialog& d) { CopyTo(d, "D187", "RC3", SecondNode().c_str(), "D187"); },
       {"add remote_copy_set RC3 D187  OPERATION_MODE = SYNCHRONOUS  OUTSTANDING_IOS = 240  BLDG2\\D187 "},
       [&] { return IsUnitInRemoteCopySet(&Model(), FindUnitByName(&Model(), "D187")) == 1; }},
      {"large", "an association of RC1 and RC2", vessaview::IDD_ADD_ASSOCIATION, [] { RunAddAssociation(); },
       [&](CDialog& d) { AssociateAs(d, "AS1", {"RC1", "RC2"}); }, {"Add Association AS1 RC1", "Set AS1 ADD = RC2"},
       [&] { return Model().associations.Lookup("AS1") != nullptr; }},
      {"large", "D187 grown by two free disks", vessaview::IDD_EXPAND_UNIT, [] { RunExpandUnit("D187"); },
       [&](CDialog& d) { ExpandWith(d, {"DISK60000", "DISK60100"}); },
       {"add stripeset DVGRPS0 DISK60000 DISK60100 ", "init DVGRPS0", "add concatset DVGRPC0 S29",
        "set DVGRPC0 add = DVGRPS0"},
       [&] { return Unit("D187") && Unit("D187")->Value(CUnitRecord::kUses) == "DVGRPC0"; }},
  };
  // Access is granted once, before the loop, and checked at once.
  GrantModifyAccess();
  ASSERT_EQ(connection_->CheckModifyAccess(), 0);
  for (const auto& trial : kTrials) {
    SCOPED_TRACE(std::string(trial.choice) + ": " + trial.what);
    // Each trial serves its subsystem afresh, so no trial sees what an earlier one changed.
    Serve(trial.choice);
    // The script is registered before the command runs, because the dialog is modal inside run.
    script_.Expect(trial.dialog, trial.drive);
    trial.run();
    EXPECT_EQ(ChangeLines(), trial.lines);
    EXPECT_EQ(ReReads(), 1);
    // done checks the model after the command has returned.
    EXPECT_TRUE(trial.done());
    EXPECT_TRUE(LockFree());
  }
}

}  // namespace
}  // namespace vrel::test
