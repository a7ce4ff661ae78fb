/*
 * Tests the add-association and association-properties dialogs against a simulated subsystem. Each
 * test registers a callback for a dialog resource id with script_, and the callback drives that
 * dialog's controls once it opens. The test then calls the run or show entry point and checks the
 * command lines sent, the reread count, the association read back into the model and that the lock
 * is free. SetUp fills the simulator first and then rereads, so every dialog opens on the same
 * model.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applet/resources/Resource.h"
#include "applet/dialogs/units/AssociationDlgs.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "tests/applet/dialogs/units/UnitDialogFixture.h"

namespace vrel::test {
namespace {

namespace id = vessaview::association;
using Strings = std::vector<std::string>;

// RC2 and RC3 copy D20 and D21 and belong to no association; D30 on a mirrorset may hold a
// log. The default subsystem's AS1 holds RC1 with the log D3 and ordered logging.
class AssociationDlgsTest : public UnitDialogFixture {
 protected:
  void SetUp() override {
    UnitDialogFixture::SetUp();
    // The sets below name these disks DISK10600 to DISK11100.
    for (int target : {6, 7, 8, 9, 10, 11}) AddDisk(1, target);
    AddSet("S20", "stripeset", {"DISK10600", "DISK10700"}, "D20");
    AddSet("S21", "stripeset", {"DISK10800", "DISK10900"}, "D21");
    AddSet("M9", "mirrorset", {"DISK11000", "DISK11100"}, "D30");
    // back() is taken right after the mirrorset is added, so these settings go to the last unit in
    // the list, the one the class comment calls D30.
    sim::SimUnit& log = Sim().units.back();
    log.writeback = false;
    log.access = {"None"};
    for (const char* name : {"RC2", "RC3"}) {
      sim::SimRemoteCopy copy;
      copy.name = name;
      // name is a const char*, so it is wrapped in std::string to compare text rather than
      // pointers.
      copy.unit = name == std::string("RC2") ? "D20" : "D21";
      copy.initiator = "BLDG1\\" + copy.unit;
      copy.targets = {{"BLDG2\\" + copy.unit, "NORMAL"}};
      // Marks the copied unit as used by its remote copy, as the simulator would report it.
      for (sim::SimUnit& unit : Sim().units) {
        if (unit.name == copy.unit) unit.used_by = name;
      }
      Sim().remote_copies.push_back(copy);
    }
    // The model only sees simulator edits after a reread; modify access lets dialogs send lines
    // without a password prompt.
    Reread();
    GrantModifyAccess();
  }
  // Moves each named row from the available list to the selected list with the dialog's add
  // button.
  void Choose(CDialog& d, const id::Ids& ids, const Strings& sets) { AddRows(d, ids.available, ids.add, sets); }
  const CAssociation* Association(const char* name) { return Model().associations.Lookup(name); }
};

// fail_all starts disabled and is enabled once two sets are chosen. Logging picks the first log
// unit, index 0, which is D30 here.
TEST_F(AssociationDlgsTest, AddSendsTheAssociationItsSetsAndTheChosenSwitches) {
  script_.Expect(vessaview::IDD_ADD_ASSOCIATION, [&](CDialog& d) {
    EXPECT_EQ(ListNames(List(d, id::kAdd.available)), (Strings{"RC2", "RC3"}));
    EXPECT_FALSE(d.GetDlgItem(id::kAdd.fail_all)->IsWindowEnabled());
    Type(d, id::kAdd.name, "AS2");
    Choose(d, id::kAdd, {"RC2", "RC3"});
    EXPECT_TRUE(d.GetDlgItem(id::kAdd.fail_all)->IsWindowEnabled());
    EXPECT_TRUE(d.GetDlgItem(id::kAdd.order)->IsWindowEnabled());
    Click(d, id::kAdd.logging);
    EXPECT_EQ(Item<CComboBox>(d, id::kAdd.log_unit).GetCurSel(), 0);
    Click(d, id::kAdd.fail_all);
    Click(d, id::kAdd.order);
    SavePicture(d, "add_association.png");
    Click(d, IDOK);
  });
  RunAddAssociation();
  // The first set goes in the Add Association line and each further set goes in its own ADD line.
  // Log, FAIL_ALL and ORDER_ALL follow in that order.
  EXPECT_EQ(ChangeLines(), (Strings{"Add Association AS2 RC2", "Set AS2 ADD = RC3", "Set AS2 LOG = D30",
                                    "Set AS2 FAIL_ALL", "Set AS2 ORDER_ALL"}));
  EXPECT_EQ(ReReads(), 1);
  const CAssociation* added = Association("AS2");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Value(CAssociation::kLog), "D30");
  EXPECT_EQ(added->Value(CAssociation::kFailAll), "enable");
  EXPECT_TRUE(LockFree());
}

// Removing RC3 leaves a single set, which clears order and moves failover back to independently. A
// nine-character name then fails before any line is sent.
TEST_F(AssociationDlgsTest, OneSetTurnsTheSwitchesForSeveralOffAndANineCharacterNameIsRefused) {
  script_.Expect(vessaview::IDD_ADD_ASSOCIATION, [&](CDialog& d) {
    Type(d, id::kAdd.name, "ASSOCIAT9");
    Choose(d, id::kAdd, {"RC2", "RC3"});
    Click(d, id::kAdd.fail_all);
    Click(d, id::kAdd.order);
    Select(List(d, id::kAdd.selected), "RC3");
    Click(d, id::kAdd.remove);
    EXPECT_EQ(Item<CButton>(d, id::kAdd.order).GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Item<CButton>(d, id::kAdd.fail_independently).GetCheck(), BST_CHECKED);
    ui_.ExpectBoxContaining("ASSOCIAT9 is invalid.", IDOK);
    Click(d, IDOK);
    EXPECT_TRUE(ChangeLines().empty()) << "the name is refused before anything is sent";
    Type(d, id::kAdd.name, "AS2");
    Click(d, IDOK);
  });
  RunAddAssociation();
  // The switches were turned off, so a single line is sent.
  EXPECT_EQ(ChangeLines(), (Strings{"Add Association AS2 RC2"}));
}

// Only the second line fails. The first still created AS2, so the model is reread once, the dialog
// stays open and its lists are rebuilt from what was read.
TEST_F(AssociationDlgsTest, AFailedLineStillReadsBackTheHalfBuiltAssociation) {
  endpoint_.Inject("Set AS2 ADD", "Error 9010: RC3 is in use\r\n");
  script_.Expect(vessaview::IDD_ADD_ASSOCIATION, [&](CDialog& d) {
    Type(d, id::kAdd.name, "AS2");
    Choose(d, id::kAdd, {"RC2", "RC3"});
    ui_.ExpectBoxContaining("Error 9010", IDOK);
    Click(d, IDOK);
    EXPECT_EQ(ReReads(), 1);
    EXPECT_NE(Association("AS2"), nullptr);
    // RC2 belongs to the new association now; only RC3 may still join one.
    EXPECT_EQ(ListNames(List(d, id::kAdd.available)), (Strings{"RC3"}));
    EXPECT_TRUE(ListNames(List(d, id::kAdd.selected)).empty());
    Click(d, IDCANCEL);
  });
  RunAddAssociation();
  EXPECT_EQ(ChangeLines(), (Strings{"Add Association AS2 RC2", "Set AS2 ADD = RC3"}));
  EXPECT_TRUE(LockFree());
}

TEST_F(AssociationDlgsTest, PropertiesSendOnlyWhatChanged) {
  const struct {
    const char* name;
    std::function<void(CDialog&)> edit;
    Strings lines;
  } kCases[] = {
      {"log unit", [&](CDialog& d) { Item<CComboBox>(d, id::kProperties.log_unit).SetCurSel(0); },
       {"Set AS1  LOG = D30"}},
      {"log off", [&](CDialog& d) { Click(d, id::kProperties.logging); }, {"Set AS1  NOLOG "}},
      {"members",
       [&](CDialog& d) {
         Choose(d, id::kProperties, {"RC2"});
         Select(List(d, id::kProperties.selected), "RC1");
         Click(d, id::kProperties.remove);
       },
       {"Set AS1 Remove = RC1", "Set AS1 Add = RC2"}},
      {"order and failover",
       [&](CDialog& d) {
         Choose(d, id::kProperties, {"RC2"});
         Click(d, id::kProperties.order);
         Click(d, id::kProperties.fail_all);
       },
       {"Set AS1 Add = RC2", "Set AS1 FAIL_ALL", "Set AS1 NOORDER_ALL"}},
  };
  // Each case starts from this copy so no case sees another's edits. The expected strings are
  // compared exactly, spacing included.
  const sim::SimSubsystem start = Sim();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Sim() = start;
    Reread();
    script_.Expect(vessaview::IDD_ASSOCIATION_PROPERTIES, [&](CDialog& d) {
      EXPECT_EQ(Text(d, id::kProperties.name), "AS1");
      EXPECT_EQ(ListNames(List(d, id::kProperties.selected)), (Strings{"RC1"}));
      EXPECT_EQ(Item<CButton>(d, id::kProperties.order).GetCheck(), BST_CHECKED);
      // OK is enabled only once the properties differ from what was read.
      EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled()) << "nothing changed yet";
      c.edit(d);
      // The combo box tells its dialog of a choice the user makes.
      CComboBox& log_units = Item<CComboBox>(d, id::kProperties.log_unit);
      // SetCurSel does not send CBN_SELCHANGE, so every case sends it by hand, including cases
      // that never touch the combo box.
      d.SendMessage(WM_COMMAND, MAKEWPARAM(id::kProperties.log_unit, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(log_units.m_hWnd));
      EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
      if (std::string(c.name) == "log unit") SavePicture(d, "association_properties.png");
      Click(d, IDOK);
    });
    ShowAssociationProperties("AS1");
    EXPECT_EQ(ChangeLines(), c.lines);
    EXPECT_EQ(ReReads(), 1);
    EXPECT_TRUE(LockFree());
    // Read back, the unit that holds the log is used by the association, and no other unit.
    const CAssociation* association = Association("AS1");
    ASSERT_NE(association, nullptr);
    // For example, in the log off case no unit may be used by AS1, and in the log unit case only
    // D30 may be.
    for (int u = 0; u < Model().UnitCount(); ++u) {
      const CString& unit = Model().Unit(u)->Value(CUnitRecord::kNameStart);
      EXPECT_EQ(Model().Unit(u)->Value(CUnitRecord::kUsedBy) == "AS1", association->Value(CAssociation::kLog) == unit)
          << unit.Str();
    }
  }
}

// Reset drops both edits and disables OK again. Asking for AS9, which the subsystem lacks, shows a
// box and sends nothing.
TEST_F(AssociationDlgsTest, ResetRestoresTheAssociationAndAVanishedOneIsNotShown) {
  script_.Expect(vessaview::IDD_ASSOCIATION_PROPERTIES, [&](CDialog& d) {
    Choose(d, id::kProperties, {"RC2"});
    Click(d, id::kProperties.logging);
    Click(d, id::kReset);
    EXPECT_EQ(ListNames(List(d, id::kProperties.selected)), (Strings{"RC1"}));
    EXPECT_EQ(Item<CButton>(d, id::kProperties.logging).GetCheck(), BST_CHECKED);
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
    Click(d, IDCANCEL);
  });
  ShowAssociationProperties("AS1");
  ui_.ExpectBox("Association AS9 is no longer in the subsystem.", IDOK, "Association properties");
  ShowAssociationProperties("AS9");
  EXPECT_TRUE(ChangeLines().empty());
}

}  // namespace
}  // namespace vrel::test
