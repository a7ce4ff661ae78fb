/*
 * Tests the virtual disk property sheet against the simulated controller. Open queues a step and
 * opens a unit's sheet. Show finds a page by template and activates it the way a tab click would.
 * Helpers pick combo items, toggle host lines and read lists, sending the notifications a user's
 * action would. Tests check what each storage kind shows, then apply edits through OK or Apply and
 * compare the exact lines sent, the re-read model and the simulator. In several tests the cases
 * share one simulator, so each case starts from what the earlier ones left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "applet/resources/Resource.h"
#include "applet/dialogs/sheets/VirtualDiskSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "tests/applet/dialogs/sheets/SheetFixture.h"

namespace vrel::test {
namespace {

namespace gen = vessaview::vdisk;
namespace set = vessaview::vdsettings;
namespace mem = vessaview::vdmember;
using S = CStoragesetRecord;
using U = CUnitRecord;
using Strings = std::vector<std::string>;
using Step = std::function<void(CPropertySheet&)>;

class VirtualDiskSheetTest : public SheetFixture {
 protected:
  void Open(const char* unit, const Step& step) {
    script_.ExpectSheet(vessaview::kVirtualDiskGeneralPage, step);
    ShowVirtualDiskProperties(unit);
  }
  // The page built from the template, activated as the user does it.
  static CPropertyPage& Show(CPropertySheet& sheet, int template_id) {
    // Searches by template id because page order differs by unit; D1 has four pages, the others
    // three. A missing page records a failure and returns page 0 so the test can go on.
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      if (sheet.GetPage(i)->GetTemplateId() == static_cast<UINT>(template_id)) {
        SelectTab(sheet, i);
        return *sheet.GetPage(i);
      }
    }
    ADD_FAILURE() << "no page " << template_id;
    return *sheet.GetPage(0);
  }
  static CPropertyPage& General(CPropertySheet& s) { return Show(s, vessaview::kVirtualDiskGeneralPage); }
  static CPropertyPage& Settings(CPropertySheet& s) { return Show(s, vessaview::kVirtualDiskSettingsPage); }
  // The ASSERT returns from this helper if the item is missing. SetCurSel does not notify, so
  // CBN_SELCHANGE is sent by hand.
  static void Choose(CPropertyPage& page, int id, const char* item) {
    auto& combo = Item<CComboBox>(page, id);
    const int index = combo.FindStringExact(-1, item);
    ASSERT_GE(index, 0) << item;
    combo.SetCurSel(index);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.m_hWnd));
  }
  // With no current selection the text stays empty.
  static CString Selected(CPropertyPage& page, int id) {
    auto& combo = Item<CComboBox>(page, id);
    CString text;
    if (combo.GetCurSel() >= 0) combo.GetLBText(combo.GetCurSel(), text);
    return text;
  }
  static Strings Items(CComboBox& combo) {
    Strings items;
    for (int i = 0; i < combo.GetCount(); ++i) {
      CString text;
      combo.GetLBText(i, text);
      items.push_back(text.Str());
    }
    return items;
  }
  // Toggles a host line of the General page as a click in the list does.
  static void ToggleHost(CPropertyPage& page, const char* name) {
    auto& hosts = Item<CListBox>(page, gen::kHosts);
    const int line = hosts.FindStringExact(-1, name);
    ASSERT_GE(line, 0) << name;
    hosts.SetSel(line, hosts.GetSel(line) > 0 ? FALSE : TRUE);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(gen::kHosts, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hosts.m_hWnd));
  }
  static Strings SelectedHosts(CPropertyPage& page) {
    auto& hosts = Item<CListBox>(page, gen::kHosts);
    Strings names;
    for (int i = 0; i < hosts.GetCount(); ++i) {
      CString name;
      hosts.GetText(i, name);
      if (hosts.GetSel(i) > 0) names.push_back(name.Str());
    }
    return names;
  }
  static Strings Column(CListCtrl& list, int column) {
    Strings texts;
    for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetItemText(row, column).Str());
    return texts;
  }
  static bool Shown(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowVisible(); }
  static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled(); }
  static bool Checked(CWnd& page, int id) { return page.IsDlgButtonChecked(id) != 0; }
  // Applies one change on a page through OK, answering the chunk size question with Yes.
  void ApplyEach(const char* unit, const std::function<void(CPropertySheet&)>& edit) {
    Open(unit, [&](CPropertySheet& s) {
      edit(s);
      Press(s, IDOK);
      // A refused value keeps the sheet open, so this check fails for those cases.
      EXPECT_FALSE(s.GetWidget()->isVisible());
    });
  }
};

TEST_F(VirtualDiskSheetTest, ShowsARemoteCopyInitiatorOnFourPages) {
  Open("D1", [&](CPropertySheet& s) {
    EXPECT_EQ(s.GetWidget()->windowTitle().toStdString(), "Virtual Disk D1 Properties");
    // Only the remote copy initiator D1 gets the fourth page.
    ASSERT_EQ(s.GetPageCount(), 4);
    CPropertyPage& general = *s.GetPage(0);
    const struct {
      int id;
      const char* text;
    } kTexts[] = {{gen::kName, "D1"},        {gen::kState, "Good"},
                  {gen::kLunId, "6000-1FE1-0000-0D60-0009-8080-0000-0001"},
                  {gen::kRaidLevel, "RAID3/5"}, {gen::kCapacity, "18.20 GB"},
                  {gen::kShadowing, "N/A"},   {gen::kDeviceGroup, "R1"},
                  {gen::kUsedBy, "RC1 as an initiator."}, {gen::kHostPort, "1"},
                  {gen::kConfiguration, "Not saved"}, {gen::kSnapshot, ""}};
    for (const auto& t : kTexts) EXPECT_EQ(Text(general, t.id), t.text) << t.id;
    EXPECT_EQ(Text(general, gen::kSystem), Sim().name.c_str());
    // A family 80 pair shows no LUN and controller rows.
    EXPECT_FALSE(Shown(general, gen::kLun));
    EXPECT_FALSE(Shown(general, gen::kController));
    EXPECT_TRUE(Checked(general, gen::kAccessSelective));
    EXPECT_EQ(Item<CListBox>(general, gen::kHosts).GetCount(), 5);
    // Three of the five host lines are selected, matching the selective access radio button.
    EXPECT_EQ(SelectedHosts(general), (Strings{"!NEWCON00", "!NEWCON01", "HOST3"}));
    EXPECT_FALSE(s.GetDlgItem(IDHELP)->IsWindowVisible());
    SavePicture(s, "vdisk_general.png");

    CPropertyPage& settings = Settings(s);
    for (int id : {set::kWriteback, set::kReadahead, set::kReadCache, set::kIdentifierEnabled}) {
      EXPECT_TRUE(Checked(settings, id)) << id;
    }
    EXPECT_FALSE(Checked(settings, set::kWriteProtect));
    EXPECT_EQ(Text(settings, set::kIdentifier), "1");
    EXPECT_EQ(Text(settings, set::kTransfer), "32");
    EXPECT_FALSE(Shown(settings, set::kReadTransfer));
    EXPECT_EQ(Text(settings, set::kChunkSize), "256");
    // A raidset shows its reconstruction rate and replacement policy only.
    EXPECT_EQ(Selected(settings, set::kReconstruct), "Normal");
    EXPECT_EQ(Selected(settings, set::kPolicy), "Best Performance");
    EXPECT_FALSE(Shown(settings, set::kCopy));
    EXPECT_FALSE(Shown(settings, set::kReadSource));
    // No preferred path without multibus failover.
    EXPECT_FALSE(Shown(settings, set::kPathThis));
    EXPECT_EQ(Text(settings, set::kHeads), "20");
    SavePicture(s, "vdisk_settings.png");

    CPropertyPage& membership = Show(s, vessaview::kVirtualDiskMembershipPage);
    EXPECT_EQ(Text(membership, mem::kHeading), "Member Devices (3):");
    CListCtrl& members = Item<CListCtrl>(membership, mem::kList);
    EXPECT_EQ(Column(members, 0), (Strings{"DISK10000", "DISK20000", "DISK30000"}));
    // The member list runs in device order, and column 2 holds the positions 1 to 3.
    EXPECT_EQ(Column(members, 2), (Strings{"1", "2", "3"}));
    EXPECT_EQ(Column(members, 4)[0], "9.10 GB");
    SavePicture(s, "vdisk_membership.png");
    Press(s, IDCANCEL);
  });
  EXPECT_TRUE(Sent().empty());
}

TEST_F(VirtualDiskSheetTest, EachStorageKindShowsItsLevelMembersAndPolicies) {
  const struct {
    const char* unit;
    int pages;
    const char* level;
    const char* heading;
    Strings members;
    Strings read_sources;  // empty: the read source is hidden
    bool chunk_size_shown;
    const char* snapshot;
    const char* used_by;  // empty: hidden
  } kCases[] = {
      {"D2", 3, "RAID0", "Member Devices (2):", {"DISK10100", "DISK20100"}, {}, true,
       "Current snapshot of this unit on unit D10", ""},
      // The log of the association AS1.
      {"D3", 3, "RAID1", "Member Devices (2):", {"DISK30100", "DISK40100"},
       {"Round Robin", "Least Busy", "DISK30100", "DISK40100"}, false, "", "AS1 as a target."},
      // A striped mirrorset lists the disks of its mirrorsets and reads its policies from the first.
      {"D4", 3, "RAID0+1", "Member Devices (4):", {"DISK10200", "DISK20200", "DISK30200", "DISK40200"},
       {"Round Robin", "Least Busy"}, true, "", ""},
      {"D5", 3, "concatstripeset", "Member Devices (2):", {"DISK10300", "DISK20300"}, {}, true, "", ""},
      {"D7", 3, "JBOD", "Member Devices (1):", {"DISK30300"}, {}, false, "", ""},
      {"D10", 3, "JBOD", "Member Devices (1):", {"DISK60300"}, {}, false, "This unit is a snapshot of unit D2", ""},
  };
  for (const auto& c : kCases) {
    Open(c.unit, [&](CPropertySheet& s) {
      EXPECT_EQ(s.GetPageCount(), c.pages) << c.unit;
      CPropertyPage& general = *s.GetPage(0);
      EXPECT_EQ(Text(general, gen::kRaidLevel), c.level) << c.unit;
      EXPECT_EQ(Text(general, gen::kSnapshot), c.snapshot) << c.unit;
      // An empty used_by string means the field is hidden, and testing its first character decides
      // which check applies.
      EXPECT_EQ(Shown(general, gen::kUsedBy), *c.used_by != '\0') << c.unit;
      if (*c.used_by) {
        EXPECT_EQ(Text(general, gen::kUsedBy), c.used_by) << c.unit;
      }
      CPropertyPage& settings = Settings(s);
      EXPECT_EQ(Shown(settings, set::kChunkSize), c.chunk_size_shown) << c.unit;
      EXPECT_EQ(Shown(settings, set::kReadSource), !c.read_sources.empty()) << c.unit;
      if (!c.read_sources.empty()) {
        EXPECT_EQ(Items(Item<CComboBox>(settings, set::kReadSource)), c.read_sources) << c.unit;
        // Every mirrored case starts with "Least Busy" as read source and "Normal" as copy rate.
        EXPECT_EQ(Selected(settings, set::kReadSource), "Least Busy") << c.unit;
        EXPECT_EQ(Selected(settings, set::kCopy), "Normal") << c.unit;
      }
      CPropertyPage& membership = Show(s, vessaview::kVirtualDiskMembershipPage);
      EXPECT_EQ(Text(membership, mem::kHeading), c.heading) << c.unit;
      EXPECT_EQ(Column(Item<CListCtrl>(membership, mem::kList), 0), c.members) << c.unit;
      Press(s, IDCANCEL);
    });
  }
  // The partitioned disk keeps its configuration; its unit shows no chunk size to change.
  Open("D7", [&](CPropertySheet& s) {
    EXPECT_EQ(Text(*s.GetPage(0), gen::kConfiguration), "Saved");
    Press(s, IDCANCEL);
  });
}

TEST_F(VirtualDiskSheetTest, EveryUnitOfASubsystemWithFaultsShowsEachPage) {
  Sim() = sim::FaultySubsystem();
  Sim().units[0].state = "failsafe locked";
  // A copy of unit 7 named D100 is added. It is the only unit expected to show host port 2.
  Sim().units.push_back(Sim().units[7]);
  Sim().units.back().name = "D100";
  Reread();
  for (int unit = 0; unit < Model().UnitCount(); ++unit) {
    const CString name = Model().Unit(unit)->Value(U::kNameStart);
    Open(name.GetString(), [&](CPropertySheet& s) {
      // Every tab is selected from the last to the first so that each page fills, which leaves
      // General active.
      for (int page = s.GetPageCount() - 1; page >= 0; --page) SelectTab(s, page);
      CPropertyPage& general = *s.GetPage(0);
      EXPECT_EQ(Text(general, gen::kName), name);
      if (name == "D1") {
        EXPECT_EQ(Text(general, gen::kState), "failsafe locked");
      }
      EXPECT_EQ(Text(general, gen::kHostPort), name == "D100" ? "2" : "1") << name;
      Press(s, IDCANCEL);
    });
  }
  EXPECT_TRUE(Sent().empty());
}

TEST_F(VirtualDiskSheetTest, HostAccessChangesSendOnlyTheDifference) {
  // D2 starts with access for HOST10 only, which sets up the name-within-a-name case.
  Sim().units[1].access = {"HOST10"};
  Reread();
  const struct {
    const char* name;
    const char* unit;
    std::function<void(CPropertyPage&)> edit;
    Lines lines;
    const char* access_after;
  } kCases[] = {
      // HOST1 is part of the name HOST10 but is not listed: choosing it is a change.
      {"name within a name", "D2", [](CPropertyPage& p) { ToggleHost(p, "HOST1"); },
       {"set D2 enable_access = HOST1"}, "HOST10  HOST1"},
      {"all", "D1", [](CPropertyPage& p) { Click(p, gen::kAccessAll); },
       {"set D1 disable_access = !NEWCON00,!NEWCON01,HOST3", "set D1 enable_access = ALL"}, "ALL"},
      // Selective deselects every line; applying none selected records "None".
      {"selective, none chosen", "D3", [](CPropertyPage& p) { Click(p, gen::kAccessSelective); },
       {"set D3 disable_access = ALL"}, "None"},
      {"selective, one chosen", "D3",
       [](CPropertyPage& p) {
         // D3 was left with no access by the previous case. Switching to All and then to Selective
         // clears every line before HOST3 is chosen, so only its enable line goes out.
         Click(p, gen::kAccessAll);
         Click(p, gen::kAccessSelective);
         ToggleHost(p, "HOST3");
       },
       {"set D3 enable_access = HOST3"}, "HOST3"},
      {"all again", "D1", [](CPropertyPage& p) { Click(p, gen::kAccessAll); }, {}, "ALL"},
      {"nothing", "D2", [](CPropertyPage&) {}, {}, "HOST10  HOST1"},
  };
  GrantModifyAccess();
  for (const auto& c : kCases) {
    ApplyEach(c.unit, [&](CPropertySheet& s) { c.edit(General(s)); });
    EXPECT_EQ(ChangeLines(), c.lines) << c.name;
    // The model joins access names with two blanks, as in "HOST10  HOST1".
    EXPECT_EQ(ModelUnit(c.unit).Value(U::kHostAccess), c.access_after) << c.name;
    endpoint_.ClearLines();
  }
}

TEST_F(VirtualDiskSheetTest, NoneTakesEveryHostsAccessAndThePageShowsTheRereadUnit) {
  GrantModifyAccess();
  Open("D3", [&](CPropertySheet& s) {
    CPropertyPage& general = General(s);
    EXPECT_TRUE(Checked(general, gen::kAccessAll));
    EXPECT_FALSE(Enabled(general, gen::kHosts));
    // Under All the host list is disabled but shows all five hosts selected. None clears them all.
    EXPECT_EQ(SelectedHosts(general).size(), 5u);
    Click(general, gen::kAccessNone);
    EXPECT_TRUE(SelectedHosts(general).empty());
    Press(s, ID_APPLY_NOW);
    // The page shows the re-read unit.
    EXPECT_TRUE(Checked(general, gen::kAccessNone));
    EXPECT_FALSE(Checked(general, gen::kAccessAll));
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(ChangeLines(), (Lines{"set D3 disable_access = ALL"}));
}

TEST_F(VirtualDiskSheetTest, SettingsChangesComposeTheirLines) {
  const struct {
    const char* name;
    const char* unit;
    std::function<void(CPropertyPage&)> edit;
    Lines lines;
  } kCases[] = {
      {"writeback off", "D1", [](CPropertyPage& p) { Click(p, set::kWriteback); }, {"set D1 nowriteback_cache "}},
      {"write protect", "D1", [](CPropertyPage& p) { Click(p, set::kWriteProtect); }, {"set D1 write_protect"}},
      {"identifier", "D1", [](CPropertyPage& p) { p.SetDlgItemText(set::kIdentifier, "42"); },
       {"set D1 identifier = 42 "}},
      {"no identifier", "D1", [](CPropertyPage& p) { Click(p, set::kIdentifierEnabled); }, {"set D1 noidentifier"}},
      {"transfer", "D1", [](CPropertyPage& p) { p.SetDlgItemText(set::kTransfer, " 64 "); },
       {"set D1 maximum_cached_transfer=64"}},
      // The reconstruction rate setter runs at both ends of the change.
      {"reconstruct", "D1", [](CPropertyPage& p) { Choose(p, set::kReconstruct, "Fast"); },
       {"set R1 reconstruct=Fast", "set R1 reconstruct=Fast"}},
      {"best fit", "D1", [](CPropertyPage& p) { Choose(p, set::kPolicy, "Best Fit"); }, {"set R1 policy=Best_Fit"}},
      {"no policy", "D1", [](CPropertyPage& p) { Choose(p, set::kPolicy, "None"); }, {"set R1 nopolicy "}},
      {"copy", "D3", [](CPropertyPage& p) { Choose(p, set::kCopy, "Fast"); }, {"set M1 copy=Fast"}},
      {"read source member", "D3", [](CPropertyPage& p) { Choose(p, set::kReadSource, "DISK30100"); },
       {"set M1 read_source=DISK30100"}},
      // A striped mirrorset changes each of its mirrorsets, each stopped and run again.
      {"raid10 read source", "D4", [](CPropertyPage& p) { Choose(p, set::kReadSource, "Round Robin"); },
       {"set M2 norun", "set M2 run", "set M2 read_source=Round_Robin", "set M3 norun", "set M3 run",
        "set M3 read_source=Round_Robin"}},
      {"nothing", "D1", [](CPropertyPage&) {}, {}},
  };
  GrantModifyAccess();
  for (const auto& c : kCases) {
    // Expected lines are compared exactly, trailing blanks included. The transfer case shows that
    // " 64 " is trimmed to 64.
    ApplyEach(c.unit, [&](CPropertySheet& s) { c.edit(Settings(s)); });
    EXPECT_EQ(ChangeLines(), c.lines) << c.name;
    endpoint_.ClearLines();
  }
  // The re-read model shows what the controller carried out.
  EXPECT_EQ(ModelUnit("D1").Value(U::kWritebackCache), "disable");
  EXPECT_EQ(ModelUnit("D1").Value(U::kWriteProtect), "enable");
  // The identifier reads "none" and the policy reads NOPOLICY because later cases undid the
  // identifier and Best Fit changes. These checks take storagesets index 2 as M1 and index 3 as
  // one of D4's mirrorsets.
  EXPECT_EQ(ModelUnit("D1").Value(U::kIdentifier), "none");
  EXPECT_EQ(ModelUnit("D1").Value(U::kCacheTransfer), "64");
  EXPECT_EQ(Sim().storagesets[0].reconstruct, "FAST");
  EXPECT_EQ(Sim().storagesets[0].policy, "NOPOLICY");
  EXPECT_EQ(Sim().storagesets[2].copy, "FAST");
  EXPECT_EQ(Sim().storagesets[2].read_source, "DISK30100");
  EXPECT_EQ(Sim().storagesets[3].read_source, "ROUND_ROBIN");
}

TEST_F(VirtualDiskSheetTest, AChunkSizeChangeAsksAndRecreatesTheStorage) {
  GrantModifyAccess();
  const char* question =
      "Warning:  If you change chunksize you will lose any data on your virtual disk!  If this disk is a partition you "
      "will lose data on similar disks!  Do you want to continue?";
  ui_.ExpectBox(question, IDNO, "Virtual Disk Settings");
  // Answering No sends nothing at all, so the chunk size question comes before any line.
  ApplyEach("D2", [&](CPropertySheet& s) { Settings(s).SetDlgItemText(set::kChunkSize, "64"); });
  EXPECT_TRUE(ChangeLines().empty());
  ui_.ExpectBox(question, IDYES, "Virtual Disk Settings");
  ApplyEach("D2", [&](CPropertySheet& s) {
    CPropertyPage& settings = Settings(s);
    settings.SetDlgItemText(set::kChunkSize, "64");
    // The question is asked once, on Apply. The OK pressed by ApplyEach afterwards sends nothing
    // more, because the page shows the re-read unit.
    Press(s, ID_APPLY_NOW);
    // The unit came back at another place; the page shows it again.
    EXPECT_EQ(Text(settings, set::kChunkSize), "64");
    EXPECT_EQ(Text(*s.GetPage(0), gen::kName), "D2");
  });
  // The unit comes back with the access, identifier and write protection it had.
  EXPECT_EQ(ChangeLines(), (Lines{"delete D2", "initialize S1 chunksize=64",
                                  "add unit D2 S1 writeback_cache readahead_cache enable_access_path=ALL",
                                  "set D2 identifier = 2 ", "set D2 write_protect"}));
  // These checks take storagesets index 1 as S1, now rebuilt with chunk size 64.
  EXPECT_EQ(Sim().storagesets[1].chunksize, 64);
  EXPECT_EQ(ModelUnit("D2").Value(U::kUses), "S1");
  EXPECT_EQ(ModelUnit("D2").Value(U::kWriteProtect), "enable");
  EXPECT_EQ(ModelUnit("D2").Value(U::kIdentifier), "2");
}

// The initiator of a remote copy set is in use: the controller refuses its deletion, and
// the storage under it is not initialized.
TEST_F(VirtualDiskSheetTest, AChunkSizeChangeOfAUnitInUseStopsAtTheRefusedDeletion) {
  GrantModifyAccess();
  ui_.ExpectBox(
      "Warning:  If you change chunksize you will lose any data on your virtual disk!  If this disk is a partition you "
      "will lose data on similar disks!  Do you want to continue?",
      IDYES, "Virtual Disk Settings");
  // CliBox makes the box text from the command and the controller's error. The refusal stops the
  // sequence before initialize, so the chunk size stays 256 and D1 still uses R1.
  ui_.ExpectBox(CliBox("delete D1", "Error 9010: D1 is in use"), IDOK, "Virtual Disk Settings");
  ApplyEach("D1", [&](CPropertySheet& s) { Settings(s).SetDlgItemText(set::kChunkSize, "128"); });
  EXPECT_EQ(ChangeLines(), (Lines{"delete D1"}));
  EXPECT_EQ(Sim().storagesets[0].chunksize, 256);
  EXPECT_EQ(ModelUnit("D1").Value(U::kUses), "R1");
}

TEST_F(VirtualDiskSheetTest, SettingsRefuseWhatCouldNotGoIntoALine) {
  const char* kChunk = "The chunksize must be greater than 1.";
  const char* kTransfer = "Max transfer cache must be between 1 and 2048";
  const char* kCaches = "Writeback cache and/or readahead cache cannot be enabled when read cache is disabled.";
  const struct {
    std::function<void(CPropertyPage&)> edit;
    const char* box;
    const char* caption;
    int focused;  // the edit selected for correction; 0: none
  } kCases[] = {
      {[](CPropertyPage& p) { p.SetDlgItemText(set::kChunkSize, "1"); }, kChunk, "Virtual Disk Settings", set::kChunkSize},
      {[](CPropertyPage& p) { p.SetDlgItemText(set::kChunkSize, "64abc"); }, kChunk, "Virtual Disk Settings",
       set::kChunkSize},
      {[](CPropertyPage& p) { p.SetDlgItemText(set::kChunkSize, "6 4"); }, kChunk, "Virtual Disk Settings",
       set::kChunkSize},
      {[](CPropertyPage& p) { p.SetDlgItemText(set::kTransfer, "64abc"); }, kTransfer, "Error", set::kTransfer},
      {[](CPropertyPage& p) { p.SetDlgItemText(set::kTransfer, "0"); }, kTransfer, "Error", set::kTransfer},
      {[](CPropertyPage& p) { p.SetDlgItemText(set::kTransfer, "2049"); }, kTransfer, "Error", set::kTransfer},
      {[](CPropertyPage& p) { p.SetDlgItemText(set::kIdentifier, "32768"); },
       "Identifier number must be between 0 and 32767", "Error", set::kIdentifier},
      {[](CPropertyPage& p) { Click(p, set::kReadCache); }, kCaches, "Virtual Disk Settings", 0},
      {[](CPropertyPage& p) { Click(p, set::kReadahead); },
       "Writeback cache cannot be enabled without enabling readahead cache. However writeback cache and/or readahead "
       "cache cannot be enabled when read cache is disabled.",
       "Virtual Disk Settings", 0},
  };
  GrantModifyAccess();
  // Each case toggles a host and enters one bad value. OK then shows the box, keeps the sheet open
  // on Settings and focuses the bad field when focused is non-zero. Cancel discards everything, so
  // across all cases nothing is sent. "64abc" and "6 4" are refused as chunk sizes, and 0 and 2049
  // fall outside the transfer range.
  for (const auto& c : kCases) {
    Open("D1", [&](CPropertySheet& s) {
      // A host access change of the same apply is dropped with the refused values.
      ToggleHost(General(s), "HOST1");
      CPropertyPage& settings = Settings(s);
      c.edit(settings);
      ui_.ExpectBox(c.box, IDOK, c.caption);
      Press(s, IDOK);
      EXPECT_TRUE(s.GetWidget()->isVisible()) << c.box;
      EXPECT_EQ(s.GetActivePage(), &settings);
      if (c.focused) {
        EXPECT_EQ(CWnd::GetFocus(), settings.GetDlgItem(c.focused)) << c.box;
      }
      Press(s, IDCANCEL);
    });
  }
  EXPECT_TRUE(ChangeLines().empty());
}

TEST_F(VirtualDiskSheetTest, LaterFirmwareAndMultibusShowTheirFields) {
  // With this firmware and multibus, the single transfer field is hidden in favour of separate
  // read and write fields, and the preferred path buttons are shown.
  Sim().controllers[0].firmware = "V86Z-0";
  Sim().multibus = true;
  Reread();
  const struct {
    const char* name;
    std::function<void(CPropertyPage&)> edit;
    Lines lines;
  } kCases[] = {
      {"read transfer", [](CPropertyPage& p) { p.SetDlgItemText(set::kReadTransfer, "0"); },
       {"set D1 max_read_cached_transfer_size=0"}},
      {"write transfer", [](CPropertyPage& p) { p.SetDlgItemText(set::kWriteTransfer, "128"); },
       {"set D1 max_write_cached_transfer_size=128"}},
      {"other path", [](CPropertyPage& p) { Click(p, set::kPathOther); }, {"set D1 PREFERRED_PATH = other"}},
      {"no path", [](CPropertyPage& p) { Click(p, set::kPathNone); }, {"set D1 NOPREFERRED_PATH"}},
      {"nothing", [](CPropertyPage&) {}, {}},
  };
  GrantModifyAccess();
  for (const auto& c : kCases) {
    ApplyEach("D1", [&](CPropertySheet& s) {
      CPropertyPage& settings = Settings(s);
      EXPECT_FALSE(Shown(settings, set::kTransfer));
      EXPECT_TRUE(Shown(settings, set::kWriteTransfer));
      EXPECT_TRUE(Shown(settings, set::kPathOther));
      c.edit(settings);
    });
    EXPECT_EQ(ChangeLines(), c.lines) << c.name;
    endpoint_.ClearLines();
  }
  EXPECT_EQ(ModelUnit("D1").Value(U::kReadCacheTransfer), "0");
  EXPECT_EQ(ModelUnit("D1").Value(U::kWriteCacheTransfer), "128");
  EXPECT_EQ(ModelUnit("D1").Value(U::kPreferredPath), "none");
  // The reopened sheet reads back the path set to None and the read transfer of 0 from the re-read
  // unit.
  Open("D1", [&](CPropertySheet& s) {
    EXPECT_TRUE(Checked(Settings(s), set::kPathNone));
    EXPECT_EQ(Text(Settings(s), set::kReadTransfer), "0");
    Press(s, IDCANCEL);
  });
}

TEST_F(VirtualDiskSheetTest, TheSettingsPageSendsTheGeneralChangesWhenBothWereVisited) {
  GrantModifyAccess();
  ApplyEach("D2", [&](CPropertySheet& s) {
    Click(General(s), gen::kAccessSelective);
    ToggleHost(General(s), "HOST3");
    Click(Settings(s), set::kWriteProtect);
  });
  // The settings line comes before the two access lines, the order in which this combined apply
  // sends them.
  EXPECT_EQ(ChangeLines(), (Lines{"set D2 nowrite_protect", "set D2 disable_access = ALL", "set D2 enable_access = HOST3"}));
  // The check takes simulated unit index 1 as D2.
  EXPECT_FALSE(Sim().units[1].write_protect);
  EXPECT_EQ(Sim().units[1].access, (std::vector<std::string>{"HOST3"}));
}

TEST_F(VirtualDiskSheetTest, ASnapshotUnitShowsItsSettingsButChangesNothing) {
  // No modify access is granted here, yet no password is queued: the snapshot's access and
  // settings controls are disabled, and OK sends nothing.
  ApplyEach("D10", [&](CPropertySheet& s) {
    CPropertyPage& general = General(s);
    for (int id : {gen::kAccessAll, gen::kAccessNone, gen::kAccessSelective, gen::kHosts}) {
      EXPECT_FALSE(Enabled(general, id)) << id;
    }
    CPropertyPage& settings = Settings(s);
    for (int id : {set::kWriteback, set::kIdentifier, set::kTransfer, set::kIdentifierEnabled}) {
      EXPECT_FALSE(Enabled(settings, id)) << id;
    }
  });
  EXPECT_TRUE(ChangeLines().empty());
}

TEST_F(VirtualDiskSheetTest, WithoutModifyAccessAClickIsUndoneAndNothingIsSent) {
  ui_.ExpectPassword(nullptr);
  ui_.ExpectPassword(nullptr);
  Open("D1", [&](CPropertySheet& s) {
    CPropertyPage& general = General(s);
    Click(general, gen::kAccessAll);
    // With access refused, the click on All is undone, leaving Selective checked with its three
    // hosts.
    EXPECT_TRUE(Checked(general, gen::kAccessSelective));
    EXPECT_FALSE(Checked(general, gen::kAccessAll));
    EXPECT_EQ(SelectedHosts(general).size(), 3u);
    Press(s, IDOK);
  });
  EXPECT_TRUE(Sent().empty());
}

TEST_F(VirtualDiskSheetTest, AnUnknownUnitOpensNothing) {
  ui_.ExpectBox("Unknown Virtual Disk.", IDOK, "Virtual Disk Properties");
  // D99 names no unit, so only the exclamation box appears and no sheet opens.
  ShowVirtualDiskProperties("D99");
  EXPECT_EQ(ui_.Boxes().back().type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
}

}  // namespace
}  // namespace vrel::test
