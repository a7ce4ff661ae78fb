// The add-virtual-disk wizard driven page by page as a user would, from the frame's command
// over the simulated agent: the lines each RAID level sends, the refusals of each page, the
// lock and the lost connection, and a picture of each page.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "applet/resources/Resource.h"
#include "applet/resources/WizardResources.h"
#include "applet/shell/MainFrm.h"
#include "applet/view/AppletView.h"
#include "applet/view/ViewUpdater.h"
#include "applet/dialogs/wizard/AddVirtualDiskSheet.h"
#include "applet/dialogs/wizard/CapacityPage.h"
#include "applet/dialogs/wizard/ConfirmPage.h"
#include "applet/dialogs/wizard/OptionsPage.h"
#include "applet/dialogs/wizard/SelectDevicesPage.h"
#include "platform/ui/HelpRoute.h"
#include "platform/ui/TestHooks.h"
#include "tests/support/applet/AppletFixture.h"
#include "tests/support/ui/DialogLayout.h"

namespace vrel::test {
namespace {

using Lines = std::vector<std::string>;
using Sheet = CAddVirtualDiskSheet;
namespace opt = res::options;

// The agent is started with this password, and Run expects the prompt for it, answered with it.
constexpr const char* kPassword = "secret";
constexpr const char* kOptionsCaption = "Add Virtual Disk Options";
constexpr const char* kCapacityCaption = "Add Virtual Disk Capacity";

// The device page, found by its index in the sheet whichever page is active.
CAvdSelectDevices& Devices(CPropertySheet& sheet) { return *dynamic_cast<CAvdSelectDevices*>(sheet.GetPage(Sheet::kDevicesPage)); }
CPropertyPage& Active(CPropertySheet& sheet) { return *sheet.GetActivePage(); }

std::string Text(CWnd& window, int id) {
  CString text;
  window.GetDlgItemText(id, text);
  return text.Str();
}

// Selects one row of a list and clicks it.
void ClickRow(CPropertyPage& page, CListCtrl& list, int id, int row) {
  list.SetItemState(-1, 0, LVIS_SELECTED);
  list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  NMITEMACTIVATE click{};
  click.hdr = NMHDR{list.GetSafeHwnd(), static_cast<UINT_PTR>(id), NM_CLICK};
  click.iItem = row;
  page.SendMessage(WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&click));
}

// The first row whose name column matches and, when target is given, whose target column matches
// too; -1 when none does.
int FindRow(const CListCtrl& list, const std::string& name, const char* target = nullptr) {
  for (int row = 0; row < list.GetItemCount(); ++row) {
    if (list.GetItemText(row, CAvdSelectDevices::kName).Str() == name &&
        (!target || list.GetItemText(row, CAvdSelectDevices::kTarget).Str() == target)) {
      return row;
    }
  }
  return -1;
}

// Moves the named items from the available list to the selected one.
void Add(CPropertySheet& sheet, std::initializer_list<const char*> names, const char* target = nullptr) {
  CAvdSelectDevices& page = Devices(sheet);
  for (const char* name : names) {
    const int row = FindRow(page.m_available, name, target);
    // A missing name ends Add here, since the ASSERT returns from this helper, and the later names
    // are not clicked.
    ASSERT_GE(row, 0) << name << " is not offered";
    ClickRow(page, page.m_available, res::devices::kAvailable, row);
  }
}

void Retype(CWnd& page, int id, const char* text) {
  // The field is emptied before typing.
  page.GetDlgItem(id)->SetWindowText("");
  Type(page, id, text);
}

class AddVirtualDiskWizard : public AppletFixture {
 protected:
  void SetUp() override {
    AppletFixture::SetUp();
    // vrelsim's subsystem: DISK10400 ... DISK60400 are free for the new virtual disks.
    controller_.Config() = VrelsimSubsystem();
    sim::AgentOptions options;
    options.password = kPassword;
    StartAgent(options);
    frame_ = CreateFrame();
    ASSERT_NE(frame_, nullptr);
    // Connects the frame to the simulated host's subsystem; every test starts with this
    // connection.
    ASSERT_NE(frame_->ConnectSubsystem(2, kHost, kSubsystem, "", "", "0", 0, 0, 0, 0), nullptr);
  }

  // Runs the frame's command; step drives the wizard.
  void Run(ModalScript::SheetStep step, bool asks_password = true) {
    // The password is expected only when asked for; the loops pass true only for their first case.
    if (asks_password) ui_.ExpectPassword(kPassword);
    // The script lives on the stack for the whole command, which returns when the wizard closes.
    ModalScript script;
    script.ExpectSheet(res::kWizardRaidLevelPage, std::move(step));
    // Messages before this index belong to earlier commands, and Sent and ReReads leave them out.
    sent_from_ = AgentMessages().size();
    frame_->SendMessage(WM_COMMAND, vessaview::ID_ADD_VIRTUAL_DISK);
  }

  // The configuration lines sent to the controller since the wizard started (reads left out).
  Lines Sent() const {
    Lines lines;
    const std::string prefix = std::string("200|") + kSubsystem + "|";
    const Lines messages = AgentMessages();
    for (std::size_t i = sent_from_; i < messages.size(); ++i) {
      // Messages without the prefix are skipped. For example, 200|<subsystem>|add st DvGrpS0
      // DISK10400 DISK20400 |\r\n becomes add st DvGrpS0 DISK10400 DISK20400 with its trailing
      // space kept, since only trailing pipes, CRs and LFs are stripped.
      if (messages[i].rfind(prefix, 0) != 0) continue;
      std::string line = messages[i].substr(prefix.size());
      while (!line.empty() && (line.back() == '|' || line.back() == '\r' || line.back() == '\n')) line.pop_back();
      // Reads and clear_errors lines are dropped so that only configuration lines remain.
      if (line.rfind("sho", 0) == 0 || line.rfind("clear_errors", 0) == 0) continue;
      lines.push_back(line);
    }
    return lines;
  }

  // Full acquisitions since the wizard started.
  int ReReads() const {
    const std::string read = std::string("200|") + kSubsystem + "|sho connection full";
    const Lines messages = AgentMessages();
    // Counts from sent_from_; a message counts when it begins with the read.
    return static_cast<int>(std::count_if(messages.begin() + static_cast<long>(sent_from_), messages.end(),
                                          [&](const std::string& m) { return m.rfind(read, 0) == 0; }));
  }

  // Chooses the RAID level and goes on to the device page.
  static void Level(CPropertySheet& sheet, int radio) {
    // Clicks the radio on the active page, which is the RAID level page wherever Level is called.
    Click(Active(sheet), radio);
    Press(sheet, ID_WIZNEXT);
  }
  // From the device page through the capacity page (megabytes typed when given) to the
  // options page, where the unit's name is typed.
  static void Through(CPropertySheet& sheet, const char* name, const char* megabytes = nullptr) {
    // When a page refuses to move, the ASSERTs end only this helper, and the caller's next checks
    // then fail.
    Press(sheet, ID_WIZNEXT);
    ASSERT_EQ(sheet.GetActiveIndex(), Sheet::kCapacityPage);
    // Without megabytes the capacity page's own value is kept.
    if (megabytes) Retype(Active(sheet), res::capacity::kEntered, megabytes);
    Press(sheet, ID_WIZNEXT);
    ASSERT_EQ(sheet.GetActiveIndex(), Sheet::kOptionsPage);
    Retype(Active(sheet), opt::kName, name);
  }

  std::vector<std::string> ListedUnits() {
    // Empty when the active view is not the applet view; otherwise the first column of each row of
    // its virtual disk list.
    auto* view = dynamic_cast<CAppletView*>(frame_->GetActiveView());
    std::vector<std::string> units;
    if (!view) return units;
    const CListCtrl& list = view->VirtualDiskList();
    for (int row = 0; row < list.GetItemCount(); ++row) units.push_back(list.GetItemText(row, 0).Str());
    return units;
  }

  // The simulated subsystem as it started, read again: the next case finds the disks free.
  void ResetSubsystem() {
    // The controller's configuration is replaced and the connection rescanned, so the disks an
    // earlier case used are free again.
    controller_.Config() = VrelsimSubsystem();
    ASSERT_NE(frame_->GetConnection()->Rescan(), nullptr);
  }

  CMainFrame* frame_ = nullptr;
  // The index into the agent's messages at the start of the last Run.
  std::size_t sent_from_ = 0;
};

TEST_F(AddVirtualDiskWizard, Raid0OfTwoDisksSendsTheCreationLinesAndShowsTheNewDisk) {
  Run([](CPropertySheet& sheet) {
    Level(sheet, res::raidlevel::kRaid0);
    Add(sheet, {"DISK10400", "DISK20400"});
    // The page counts the two selected devices.
    EXPECT_EQ(Text(Active(sheet), res::devices::kSelectedCount), "2");
    Through(sheet, "D20");
    // Write protect is on, so the unit line carries WRITE_PROTECT, where the other tests send
    // NOWRITE_PROTECT.
    Click(Active(sheet), opt::kWriteProtect);
    Press(sheet, ID_WIZNEXT);
    ASSERT_EQ(sheet.GetActiveIndex(), Sheet::kConfirmPage);
    CWnd& confirm = Active(sheet);
    EXPECT_EQ(Text(confirm, res::confirm::kName), "D20");
    EXPECT_EQ(Text(confirm, res::confirm::kRaidLevel), "0 (striped device)");
    EXPECT_EQ(Text(confirm, res::confirm::kMemberCount), "2");
    EXPECT_EQ(Text(confirm, res::confirm::kStripSize), "DEFAULT");
    EXPECT_EQ(Text(confirm, res::confirm::kWriteProtect), "ON");
    Press(sheet, ID_WIZFINISH);
  });
  // RAID 0 binds the disks as stripeset DvGrpS0, initialises it with the default chunk size and
  // adds unit D20 on it with the cache options.
  EXPECT_EQ(Sent(), (Lines{"add st DvGrpS0 DISK10400 DISK20400 ",
                           "initialize DvGrpS0 chunksize=DEFAULT NOSAVE_CONFIGURATION",
                           "add unit D20 DvGrpS0 WRITEBACK max=32 READAHEAD READ_CACHE WRITE_PROTECT "
                           "enable_access_path=ALL "}));
  const std::vector<std::string> units = ListedUnits();
  EXPECT_NE(std::find(units.begin(), units.end(), "D20"), units.end());
  // Some status box titled Please wait... must have shown Configuring Subsystem as its progress.
  bool configuring = false;
  for (const StatusBoxRecord& box : ui_.StatusBoxes()) {
    configuring = configuring || (box.titles == Lines{"Please wait..."} && box.progress == Lines{"Configuring Subsystem"});
  }
  EXPECT_TRUE(configuring);
}


// vrelsim's large subsystem offers its free disks and the free areas of its partitioned
// sets, and the first free name takes a new virtual disk.
TEST_F(AddVirtualDiskWizard, TheLargeSubsystemTakesANewVirtualDisk) {
  // The large subsystem replaces the configuration under kSubsystem's name, and the rescan reads
  // it.
  controller_.Config() = sim::LargeSubsystem();
  controller_.Config().name = kSubsystem;
  ASSERT_NE(frame_->GetConnection()->Rescan(), nullptr);
  Run([](CPropertySheet& sheet) {
    Level(sheet, res::raidlevel::kRaid0);
    const CListCtrl& available = dynamic_cast<CAvdSelectDevices&>(Active(sheet)).m_available;
    int partitions = 0;
    // A comparison gives 0 or 1, so this counts the rows whose second column reads (Partition).
    for (int row = 0; row < available.GetItemCount(); ++row) partitions += available.GetItemText(row, 1) == "(Partition)";
    // The remaining rows are the 16 free disks.
    EXPECT_EQ(available.GetItemCount() - partitions, 16) << "free disks";
    EXPECT_GT(partitions, 0) << "free areas";
    Add(sheet, {"DISK60000", "DISK60100"});
    Through(sheet, "D190");
    Press(sheet, ID_WIZNEXT);
    ASSERT_EQ(sheet.GetActiveIndex(), Sheet::kConfirmPage);
    Press(sheet, ID_WIZFINISH);
  });
  const Lines sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), "add st DvGrpS0 DISK60000 DISK60100 ");
  // rfind at position 0 is a prefix test: the last line adds unit D190 on the new stripeset, with
  // options after it.
  EXPECT_EQ(sent.back().rfind("add unit D190 DvGrpS0 ", 0), 0u) << sent.back();
  const std::vector<std::string> units = ListedUnits();
  EXPECT_NE(std::find(units.begin(), units.end(), "D190"), units.end());
}

// Each level from free disks: the lines sent, and the unit the controller then holds.
TEST_F(AddVirtualDiskWizard, EachLevelSendsItsLines) {
  // RAID 0+1 pairs the disks in order into mirrorsets mirr_0 and mirr_1, so three disks leave
  // mirr_1 with one. RAID 1 initialises without a chunk size. JBOD with 1000 typed initialises the
  // disk, partitions it to 1953125 blocks and adds the unit on partition 1.
  const struct {
    const char* label;
    int radio;
    std::vector<const char*> disks;
    const char* megabytes;  // null: the capacity offered
    const char* name;
    Lines lines;
  } kCases[] = {
      {"RAID 5 of four", res::raidlevel::kRaid5, {"DISK10400", "DISK20400", "DISK30400", "DISK40400"}, nullptr, "D21",
       {"add raidset DvGrpR0 DISK10400 DISK20400 DISK30400 DISK40400 policy=BEST_PERFORMANCE reconstruct=NORMAL",
        "initialize DvGrpR0 chunksize=DEFAULT NOSAVE_CONFIGURATION",
        "add unit D21 DvGrpR0 WRITEBACK max=32 READAHEAD READ_CACHE NOWRITE_PROTECT enable_access_path=ALL "}},
      {"RAID 0+1 of four", res::raidlevel::kRaid10, {"DISK10400", "DISK20400", "DISK30400", "DISK40400"}, nullptr,
       "D22",
       {"add mirrorset mirr_0 DISK10400 DISK20400  policy=BEST_PERFORMANCE copy=NORMAL read_source=LEAST_BUSY",
        "add mirrorset mirr_1 DISK30400 DISK40400  policy=BEST_PERFORMANCE copy=NORMAL read_source=LEAST_BUSY",
        "add stripeset DvGrpSM0 mirr_0 mirr_1 ", "initialize DvGrpSM0 chunksize=DEFAULT NOSAVE_CONFIGURATION",
        "add unit D22 DvGrpSM0 WRITEBACK max=32 READAHEAD READ_CACHE NOWRITE_PROTECT enable_access_path=ALL "}},
      {"RAID 0+1 of three", res::raidlevel::kRaid10, {"DISK10400", "DISK20400", "DISK30400"}, nullptr, "D23",
       {"add mirrorset mirr_0 DISK10400 DISK20400  policy=BEST_PERFORMANCE copy=NORMAL read_source=LEAST_BUSY",
        "add mirrorset mirr_1 DISK30400  policy=BEST_PERFORMANCE copy=NORMAL read_source=LEAST_BUSY",
        "add stripeset DvGrpSM0 mirr_0 mirr_1 ", "initialize DvGrpSM0 chunksize=DEFAULT NOSAVE_CONFIGURATION",
        "add unit D23 DvGrpSM0 WRITEBACK max=32 READAHEAD READ_CACHE NOWRITE_PROTECT enable_access_path=ALL "}},
      {"RAID 1 of two", res::raidlevel::kRaid1, {"DISK50400", "DISK60400"}, nullptr, "D24",
       {"add mirrorset DvGrpM0 DISK50400 DISK60400  policy=BEST_PERFORMANCE copy=NORMAL read_source=LEAST_BUSY",
        "initialize DvGrpM0 NOSAVE_CONFIGURATION",
        "add unit D24 DvGrpM0 WRITEBACK max=32 READAHEAD READ_CACHE NOWRITE_PROTECT enable_access_path=ALL "}},
      {"JBOD on a partition", res::raidlevel::kJbod, {"DISK60400"}, "1000", "D25",
       {"initialize DISK60400 NOSAVE_CONFIGURATION", "create_partition DISK60400 blocks=1953125",
        "add unit D25 DISK60400 partition=1 WRITEBACK max=32 READAHEAD READ_CACHE NOWRITE_PROTECT "
        "enable_access_path=ALL "}},
  };
  // Each case starts from the subsystem as first read, since ResetSubsystem ends every pass.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    // Only the odd RAID 0+1 case raises the even-number box, and it is queued before the wizard
    // runs.
    if (std::string(c.label) == "RAID 0+1 of three") {
      ui_.ExpectBox("Selection of even number of devices will ensure full protection of data", IDOK,
                    "Add Virtual Disk Select Devices");
    }
    Run(
        [&](CPropertySheet& sheet) {
          Level(sheet, c.radio);
          // Disks are added one call at a time, in the order listed.
          for (const char* disk : c.disks) Add(sheet, {disk});
          Through(sheet, c.name, c.megabytes);
          Press(sheet, ID_WIZNEXT);
          ASSERT_EQ(sheet.GetActiveIndex(), Sheet::kConfirmPage);
          Press(sheet, ID_WIZFINISH);
        },
        &c == &kCases[0]);
    EXPECT_EQ(Sent(), c.lines);
    const std::vector<std::string> units = ListedUnits();
    EXPECT_NE(std::find(units.begin(), units.end(), c.name), units.end());
    // Frees the disks again for the next case.
    ResetSubsystem();
  }
}

TEST_F(AddVirtualDiskWizard, BackKeepsTheChoicesAndAnotherLevelEmptiesTheSelection) {
  Run([](CPropertySheet& sheet) {
    Level(sheet, res::raidlevel::kRaid5);
    Add(sheet, {"DISK10400", "DISK20400", "DISK30400"});
    Through(sheet, "D21");
    // Two Backs from the options page lead to the device page.
    Press(sheet, ID_WIZBACK);
    Press(sheet, ID_WIZBACK);
    ASSERT_EQ(sheet.GetActiveIndex(), Sheet::kDevicesPage);
    // Back to the level page and Next again without choosing another level; the three devices stay
    // selected.
    Press(sheet, ID_WIZBACK);
    Press(sheet, ID_WIZNEXT);
    EXPECT_EQ(Devices(sheet).SelectedCount(), 3);
    Press(sheet, ID_WIZNEXT);
    Press(sheet, ID_WIZNEXT);
    ASSERT_EQ(sheet.GetActiveIndex(), Sheet::kOptionsPage);
    // The name typed earlier is still on the options page.
    EXPECT_EQ(Text(Active(sheet), opt::kName), "D21");
    for (int i = 0; i < 3; ++i) Press(sheet, ID_WIZBACK);
    ASSERT_EQ(sheet.GetActiveIndex(), Sheet::kRaidLevelPage);
    // Choosing RAID 0 after RAID 5 empties the selection.
    Level(sheet, res::raidlevel::kRaid0);
    EXPECT_EQ(Devices(sheet).SelectedCount(), 0);
    // Stripesets nothing uses would be offered now; raidsets never.
    EXPECT_LT(FindRow(Devices(sheet).m_available, "R1"), 0);
    EXPECT_GE(FindRow(Devices(sheet).m_available, "DISK10400"), 0);
    Press(sheet, IDCANCEL);
  });
  // Cancel sends no configuration line.
  EXPECT_TRUE(Sent().empty());
}

// A device line the controller refuses leaves the device where it was, with the refusal.
TEST_F(AddVirtualDiskWizard, RefusedDeviceLinesKeepTheDeviceAvailable) {
  const struct {
    const char* label;
    void (*prepare)(sim::SimDevice&);
    std::vector<std::string> words;
    const char* question;
    const char* line;
  } kCases[] = {
      {"transportable", [](sim::SimDevice& d) { d.transportable = true; }, {"set", "disk10400", "notransportable"},
       "Device is currently set TRANSPORTABLE. It cannot be used to create a Virtual Disk.\n Would you like to set the "
       "device to disable transportability now?",
       "set DISK10400 NOTRANSPORTABLE"},
      {"no metadata", [](sim::SimDevice& d) { d.size_known = false; }, {"initialize", "disk10400"},
       "DISK10400 currently has no metadata. It cannot be used to create a Virtual Disk.\n Would you like to initialize "
       "the device now?",
       "initialize DISK10400"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    // Each case starts from a fresh subsystem, with DISK10400 changed as the case says and then
    // read again.
    ResetSubsystem();
    for (sim::SimDevice& device : controller_.Config().devices) {
      if (device.name == "DISK10400") c.prepare(device);
    }
    ASSERT_NE(frame_->GetConnection()->Rescan(), nullptr);
    // The controller answers the case's command with an error.
    controller_.AddCommand({c.words, [](sim::SimController&, const std::vector<std::string>&) {
                              return std::string("Error 9999: not now\r\n");
                            }});
    Run(
        [&](CPropertySheet& sheet) {
          Level(sheet, res::raidlevel::kRaid0);
          // The question is answered Yes, so the device line is sent; the error box that follows
          // quotes it.
          ui_.ExpectBox(c.question, IDYES, "Add Virtual Disk Select Devices");
          ui_.ExpectBoxContaining(std::string("CLI command: ") + c.line + "\n Error 9999: not now");
          Add(sheet, {"DISK10400"});
          // The refused device is not selected and stays in the available list.
          EXPECT_EQ(Devices(sheet).SelectedCount(), 0);
          EXPECT_GE(FindRow(Devices(sheet).m_available, "DISK10400"), 0);
          Press(sheet, IDCANCEL);
        },
        &c == &kCases[0]);
    // The refused line is the only configuration line sent.
    EXPECT_EQ(Sent(), Lines{c.line});
  }
}

// A device line the controller took is shown even when the wizard is cancelled.
TEST_F(AddVirtualDiskWizard, AnAcceptedDeviceLineIsReadBackAfterCancel) {
  for (sim::SimDevice& device : controller_.Config().devices) {
    if (device.name == "DISK10400") device.transportable = true;
  }
  ASSERT_NE(frame_->GetConnection()->Rescan(), nullptr);
  Run([&](CPropertySheet& sheet) {
    Level(sheet, res::raidlevel::kRaid0);
    // Answering Yes sends the NOTRANSPORTABLE line, which the controller takes, so the disk is
    // selected.
    ui_.ExpectBoxContaining("Device is currently set TRANSPORTABLE.", IDYES);
    Add(sheet, {"DISK10400"});
    EXPECT_EQ(Devices(sheet).SelectedCount(), 1);
    Press(sheet, IDCANCEL);
  });
  EXPECT_EQ(Sent(), Lines{"set DISK10400 NOTRANSPORTABLE"});
  // One re-read picks up the changed disk even though Cancel follows.
  EXPECT_EQ(ReReads(), 1);
}

// After Back, the confirm page shows the capacity that Finish sends.
TEST_F(AddVirtualDiskWizard, ConfirmShowsTheCapacityOfTheLastPass) {
  Run([&](CPropertySheet& sheet) {
    Level(sheet, res::raidlevel::kRaid0);
    Add(sheet, {"DISK10400", "DISK20400"});
    Through(sheet, "D21");
    Press(sheet, ID_WIZNEXT);
    // The capacity shown for the full maximum, before any Back.
    const std::string full = Text(Active(sheet), res::confirm::kCapacity);
    const struct {
      const char* megabytes;  // null: the maximum offered
      std::string shown;
    } kPasses[] = {{"1000", CViewUpdater::FormatCapacity("1953125").Str()}, {nullptr, full}};
    for (const auto& pass : kPasses) {
      Press(sheet, ID_WIZBACK);
      Press(sheet, ID_WIZBACK);
      ASSERT_EQ(sheet.GetActiveIndex(), Sheet::kCapacityPage);
      CWnd& capacity = Active(sheet);
      // In the maximum pass, the page's own maximum text is typed back.
      const std::string megabytes = pass.megabytes ? pass.megabytes : Text(capacity, res::capacity::kMaximum);
      Retype(capacity, res::capacity::kEntered, megabytes.c_str());
      Press(sheet, ID_WIZNEXT);
      Press(sheet, ID_WIZNEXT);
      ASSERT_EQ(sheet.GetActiveIndex(), Sheet::kConfirmPage);
      EXPECT_EQ(Text(Active(sheet), res::confirm::kCapacity), pass.shown) << megabytes;
    }
    Press(sheet, ID_WIZFINISH);
  });
  // The full capacity: no partition.
  EXPECT_EQ(Sent(), (Lines{"add st DvGrpS0 DISK10400 DISK20400 ",
                           "initialize DvGrpS0 chunksize=DEFAULT NOSAVE_CONFIGURATION",
                           "add unit D21 DvGrpS0 WRITEBACK max=32 READAHEAD READ_CACHE NOWRITE_PROTECT "
                           "enable_access_path=ALL "}));
}

// The options page refuses a bad name or strip size with its box and stays.
TEST_F(AddVirtualDiskWizard, OptionsRefuseBadNamesAndStripSizes) {
  // d1 in lower case is refused as conflicting with an existing unit, not for its letter. D200 is
  // one past the D0 to D199 range, and 15 is one below the strip sizes allowed.
  const struct {
    const char* name;
    const char* strip_size;
    const char* box;
  } kCases[] = {
      {"D", "DEFAULT",
       "Names can not be blank, have spaces, or lack a number.  Please enter a valid Name (i.e.D0-D199)."},
      {"E7", "DEFAULT", "Invalid character in Name.  Please enter a valid Name (i.e.D0-D199)."},
      {"17", "DEFAULT", "The Name's first letter must be a 'D'.  Please enter a valid Name (i.e.D0-D199)."},
      {"D05", "DEFAULT", "The Name can not have any leading 0s (zeros).  Please enter a valid Name (i.e.D0-D199)."},
      {"D200", "DEFAULT", "Invalid virtual disk Name. Please enter a valid Name (i.e.D0-D199)."},
      {"DD1", "DEFAULT", "Invalid virtual disk Name. Please enter a valid Name (i.e.D0-D199)."},
      {"d1", "DEFAULT",
       "Conflicting Name has been entered for virtual disk.  Please enter a Name that does not conflict with "
       "existing units."},
      {"D21", "64 norun", "The strip size must be either 'DEFAULT' or between 16 and 32768 inclusive."},
      {"D21", "15", "The strip size must be either 'DEFAULT' or between 16 and 32768 inclusive."},
  };
  Run([&](CPropertySheet& sheet) {
    Level(sheet, res::raidlevel::kRaid0);
    Add(sheet, {"DISK10400", "DISK20400"});
    Through(sheet, "D21");
    // Each bad pair is typed over the last one and its box queued before Next; the page stays.
    for (const auto& c : kCases) {
      Retype(Active(sheet), opt::kName, c.name);
      Retype(Active(sheet), opt::kStripSize, c.strip_size);
      ui_.ExpectBox(c.box, IDOK, kOptionsCaption);
      Press(sheet, ID_WIZNEXT);
      EXPECT_EQ(sheet.GetActiveIndex(), Sheet::kOptionsPage) << c.name << " " << c.strip_size;
    }
    // With the last name typed, D21, and a strip size of 2048, the page moves on.
    Retype(Active(sheet), opt::kStripSize, "2048");
    Press(sheet, ID_WIZNEXT);
    EXPECT_EQ(sheet.GetActiveIndex(), Sheet::kConfirmPage);
    Press(sheet, IDCANCEL);
  });
  EXPECT_TRUE(Sent().empty());
}

// The capacity text is checked whole; 0 is no capacity; more than offered is refused.
TEST_F(AddVirtualDiskWizard, CapacityRefusesWhatIsNotAUsableNumber) {
  Run([&](CPropertySheet& sheet) {
    Level(sheet, res::raidlevel::kRaid0);
    Add(sheet, {"DISK10400", "DISK20400"});
    Press(sheet, ID_WIZNEXT);
    CWnd& page = Active(sheet);
    ui_.ExpectBox("Please enter NUMERIC values only.", IDOK, kCapacityCaption);
    // The numeric box appears as soon as the text is set, and the field is left empty.
    page.GetDlgItem(res::capacity::kEntered)->SetWindowText("12a3");
    EXPECT_EQ(Text(page, res::capacity::kEntered), "");
    Retype(page, res::capacity::kEntered, "0");
    ui_.ExpectBox("Capacity must be greater or equal to 1MB.", IDOK, kCapacityCaption);
    Press(sheet, ID_WIZNEXT);
    // A fraction below one is refused the same way as 0.
    Retype(page, res::capacity::kEntered, "0.99");
    ui_.ExpectBox("Capacity must be greater or equal to 1MB.", IDOK, kCapacityCaption);
    Press(sheet, ID_WIZNEXT);
    // More than the selected disks offer is refused, and the page stays.
    Retype(page, res::capacity::kEntered, "99999999");
    ui_.ExpectBox("Capacity cannot be greater than selected amount.", IDOK, kCapacityCaption);
    Press(sheet, ID_WIZNEXT);
    EXPECT_EQ(sheet.GetActiveIndex(), Sheet::kCapacityPage);
    Retype(page, res::capacity::kEntered, "1");
    Press(sheet, ID_WIZNEXT);
    EXPECT_EQ(sheet.GetActiveIndex(), Sheet::kOptionsPage);
    // One megabyte is kept as 1953 blocks.
    EXPECT_EQ(dynamic_cast<CAvdCapacity&>(page).m_chosenBlocks.Str(), "1953");
    Press(sheet, IDCANCEL);
  });
  EXPECT_TRUE(Sent().empty());
}

// A refused lock sends nothing; a failed storage set sends no unit; the lock is given back.
TEST_F(AddVirtualDiskWizard, RefusedLockOrFailedSetStopsBeforeTheUnit) {
  using Fault = sim::AgentFault;
  // The refused lock replaces the lock reply with an error, so no line is sent and nothing is
  // read. The failed set replaces the reply to the stripeset line with an error, after which one
  // read follows.
  const struct {
    const char* label;
    std::vector<Fault> faults;
    const char* box;
    Lines lines;
    bool locked;  // the agent granted the lock whose reply was refused
    int rereads;
  } kCases[] = {
      {"refused lock",
       {{Fault::Kind::kReplace, {}, std::string("Error: locked") + sim::AgentServer::kEnd, 0}},
       "Subsystem currently locked by another client",
       {},
       true,
       0},
      // The views show what the controller holds after the refusal.
      {"failed set",
       {{Fault::Kind::kSplit, {}, "", 0}, {Fault::Kind::kReplace, {}, std::string("Error 9999: not made\r\n") + sim::AgentServer::kEnd, 0}},
       "CLI command: add st DvGrpS0 DISK10400 DISK20400 ",
       {"add st DvGrpS0 DISK10400 DISK20400 "},
       false,
       1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    Run(
        [&](CPropertySheet& sheet) {
          Level(sheet, res::raidlevel::kRaid0);
          Add(sheet, {"DISK10400", "DISK20400"});
          Through(sheet, "D21");
          Press(sheet, ID_WIZNEXT);
          // Faults are queued only once the confirm page is reached, so they act on the messages
          // Finish sends.
          for (const Fault& fault : c.faults) agent_->QueueFault(fault);
          ui_.ExpectBoxContaining(c.box);
          Press(sheet, ID_WIZFINISH);
        },
        &c == &kCases[0]);
    EXPECT_EQ(Sent(), c.lines);
    EXPECT_EQ(ReReads(), c.rereads);
    // Only the failed set is expected to leave the lock free.
    if (!c.locked) {
      EXPECT_EQ(agent_->LockHolder(kSubsystem), 0);
    }
  }
  // Neither case leaves D21 in the virtual disk list.
  const std::vector<std::string> units = ListedUnits();
  EXPECT_EQ(std::find(units.begin(), units.end(), "D21"), units.end());
}

// A connection lost while the disk is made ends the program once, its window gone.
TEST_F(AddVirtualDiskWizard, LostConnectionEndsTheProgram) {
  try {
    Run([this](CPropertySheet& sheet) {
      Level(sheet, res::raidlevel::kRaid0);
      Add(sheet, {"DISK10400", "DISK20400"});
      Through(sheet, "D21");
      Press(sheet, ID_WIZNEXT);
      // Both faults are queued right before Finish, so they act on the messages it sends.
      agent_->QueueFault({sim::AgentFault::Kind::kSplit, {}, "", 0});
      agent_->QueueFault({sim::AgentFault::Kind::kReset, {}, "", 0});
      ui_.ExpectBoxContaining("WILL NOW TERMINATE!!!");
      Press(sheet, ID_WIZFINISH);
    });
    // Reached only if Run returns instead of throwing ProcessExit.
    ADD_FAILURE() << "the program went on";
  } catch (const ProcessExit& exit) {
    // The exit code is 0.
    EXPECT_EQ(exit.code, 0);
  }
  // The main window pointer has been cleared.
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
  // The process would have ended inside the frame's destroy handler; the stand-in's exit
  // unwinds out of it instead, so the frame it leaves goes here.
  delete frame_;
}

// A picture of each page of a RAID 5 of four disks, each laid out clean, and the help of
// each page.
TEST_F(AddVirtualDiskWizard, PicturesOfARaid5OfFourDisks) {
  // The help directory variable points at the test's folder, where a file named tessraid.hlp is
  // written; the variable is removed after the run.
  setenv("VREL_HELP_DIR", folder_.Path().c_str(), 1);
  std::ofstream(folder_.File("tessraid.hlp")) << "help";
  Run([](CPropertySheet& sheet) {
    auto picture = [&sheet](const char* name) {
      // Pending messages are processed first, so the page is laid out before it is checked and
      // saved.
      ui::PumpMessages();
      EXPECT_EQ(DialogLayoutFaults(sheet.GetActivePage()->GetWidget()), std::vector<std::string>{}) << name;
      EXPECT_TRUE(SaveDialogPicture(sheet.GetWidget(), QDir(VREL_WIZARD_PICTURE_DIR).filePath(name).toStdString()));
      // One help request per page, so five are recorded, in page order.
      ui::RequestHelp(sheet);
    };
    Click(Active(sheet), res::raidlevel::kRaid5);
    picture("1-raid-level.png");
    Press(sheet, ID_WIZNEXT);
    Add(sheet, {"DISK10400", "DISK20400", "DISK30400", "DISK40400"});
    picture("2-devices.png");
    Press(sheet, ID_WIZNEXT);
    picture("3-capacity.png");
    Press(sheet, ID_WIZNEXT);
    Retype(Active(sheet), opt::kName, "D21");
    picture("4-options.png");
    Press(sheet, ID_WIZNEXT);
    picture("5-confirm.png");
    Press(sheet, IDCANCEL);
  });
  unsetenv("VREL_HELP_DIR");
  std::vector<DWORD> contexts;
  for (const HelpRecord& help : ui_.HelpShown()) contexts.push_back(help.context);
  // The help contexts shown, one per page from the RAID level page to the confirm page.
  EXPECT_EQ(contexts, (std::vector<DWORD>{136, 157, 2039, 152, 131}));
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace vrel::test
