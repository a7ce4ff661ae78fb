/*
 * Checks the CConfigCmd storage commands against the simulated controller of ControllerFixture.
 * cmd_ issues CLI lines, endpoint_ records them for Sent() and can give chosen lines an injected
 * reply, and ui_ holds the message boxes each call is expected to show. Sim() and Model() expose
 * the simulated state and the model read from it, and Reread() refreshes the model. Each test
 * registers its expected boxes before the call that shows them. It then checks the returned code
 * (1 when the lines went through, 0 when there was nothing to send, -1 for a refused or unsent
 * line, with DeleteRemoteCopySet returning 0 on a refusal), the exact lines sent and, where it
 * matters, the simulated state afterward.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/commands/ControllerFixture.h"
#include "tests/support/ModelBuilder.h"
#include "model/Lookups.h"
#include "commands/RestoreCommands.h"
#include "sim/controller/CliWords.h"

namespace vrel::test {
namespace {

using D = CDeviceRecord;
using U = CUnitRecord;
using sim::cli::ByName;

using StorageCommands = ControllerFixture;

TEST_F(StorageCommands, NameAndValueSettersComposeOneLineUnderTheirCaption) {
  using Setter = int (CConfigCmd::*)(const CString&, const CString&);
  // Each row gives a setter by member pointer, the target and value passed to it, the one line it
  // must send with spacing and case included, and the caption of the error box. For example,
  // "NoPolicy" becomes "nopolicy " with a trailing space and "THIS" becomes "= this".
  const struct {
    Setter setter;
    const char* target;
    const char* value;
    const char* line;
    const char* caption;
  } kCases[] = {
      {&CConfigCmd::SetTransferRate, "DISK10500", "10MHZ", "Set DISK10500 transfer_rate_requested=10MHZ", "Controller settings"},
      {&CConfigCmd::SetDeviceTransportable, "DISK10500", "Enable", "Set DISK10500 transportable", "Controller settings"},
      {&CConfigCmd::SetDeviceTransportable, "DISK10500", "disable", "Set DISK10500 notransportable", "Controller settings"},
      {&CConfigCmd::SetCopySpeed, "M1", "FAST", "set M1 copy=FAST", "Controller settings"},
      {&CConfigCmd::SetReplacementPolicy, "M1", "NoPolicy", "set M1 nopolicy ", "Controller settings"},
      {&CConfigCmd::SetReplacementPolicy, "M1", "BEST_FIT", "set M1 policy=BEST_FIT", "Controller settings"},
      {&CConfigCmd::SetReconstructRate, "R1", "FAST", "set R1 reconstruct=FAST", "Virtual Disk Settings"},
      {&CConfigCmd::SetReadSource, "M1", "LEAST_BUSY", "set M1 read_source=LEAST_BUSY", "Virtual Disk Settings"},
      {&CConfigCmd::SetMaxCachedTransfer, "D3", "64", "set D3 maximum_cached_transfer=64", "Virtual Disk Settings"},
      {&CConfigCmd::SetMaxReadCachedTransfer, "D3", "64", "set D3 max_read_cached_transfer_size=64", "Virtual Disk Settings"},
      {&CConfigCmd::SetMaxWriteCachedTransfer, "D3", "64", "set D3 max_write_cached_transfer_size=64", "Virtual Disk Settings"},
      {&CConfigCmd::SetPreferredPath, "D3", "THIS", "set D3 PREFERRED_PATH = this", "Virtual Disk Settings"},
      {&CConfigCmd::SetUnitWriteProtect, "D3", "enable", "set D3 write_protect", "Configure Write Protect"},
      {&CConfigCmd::SetUnitIdentifier, "D3", "12", "set D3 identifier = 12 ", "Virtual Disk Settings"},
  };
  for (const auto& c : kCases) {
    endpoint_.ClearLines();
    // Calls the setter through its member pointer; a good target and value send exactly one line
    // and return 1.
    EXPECT_EQ(((*cmd_).*c.setter)(c.target, c.value), 1) << c.line;
    // An empty target or an empty value returns 0 and sends nothing, which the next check proves:
    // after three calls only one line was sent.
    EXPECT_EQ(((*cmd_).*c.setter)("", c.value), 0) << c.line;
    EXPECT_EQ(((*cmd_).*c.setter)(c.target, ""), 0) << c.line;
    EXPECT_EQ(Sent(), Lines{c.line});
    // From here the controller answers this exact line with an error, so the fourth call shows the
    // CLI box under the row's caption and returns -1.
    endpoint_.Inject(c.line, "Error 4100: no\r\n");
    ui_.ExpectBox(CliBox(c.line, "Error 4100: no"), IDOK, c.caption);
    EXPECT_EQ(((*cmd_).*c.setter)(c.target, c.value), -1) << c.line;
  }
  // Index 17 of the simulated devices holds DISK10500, and its rate of 10 shows the "10MHZ" line
  // was taken by the controller, not only recorded.
  EXPECT_EQ(Sim().devices[17].name, "DISK10500");
  EXPECT_EQ(Sim().devices[17].transfer_mhz, 10);
}

TEST_F(StorageCommands, DeviceSettingsSendWhatChanged) {
  // A copy of the model's record, so the edits below touch only this device value; emptied fields
  // count as nothing to send.
  CDeviceRecord device = *Model().Device(FindDeviceByName(&Model(), "DISK10500"));
  device.Value(D::kTransfer).Empty();
  device.Value(D::kTransportable).Empty();
  // With both fields empty nothing is sent and 0 comes back.
  EXPECT_EQ(cmd_->ApplyDeviceSettings(device), 0);
  EXPECT_TRUE(Sent().empty());
  device.Value(D::kTransportable) = "enable";
  EXPECT_EQ(cmd_->ApplyDeviceSettings(device), 1);
  device.Value(D::kTransfer) = "7MHZ";
  // No reply is injected: the simulated controller refuses 7MHZ by itself, and its error text
  // fills the box.
  ui_.ExpectBox(CliBox("Set DISK10500 transfer_rate_requested=7MHZ", "Error 1041: Invalid transfer rate 7MHZ"));
  EXPECT_EQ(cmd_->ApplyDeviceSettings(device), -1);
  // The third call sends only the refused rate line; the transportable line from the second call
  // is not repeated.
  EXPECT_EQ(Sent(), (Lines{"Set DISK10500 transportable", "Set DISK10500 transfer_rate_requested=7MHZ"}));
}

// A saved device's requested rate is the number that the device parser keeps ("20" of
// "20MHZ"); the restore sends it as the device sheet does, which the controller takes.
TEST_F(StorageCommands, TheRestoreSendsASavedRateAsTheDeviceSheetDoes) {
  // Each row gives the device's simulated rate before the restore, the saved value, the value the
  // rate line must carry and the rate afterward. A bare number such as "20" gets MHZ added, " 5 "
  // is trimmed to "5MHZ", and "asynchronous" is sent as it is and leaves a rate of 0.
  const struct {
    const char* device;
    int mhz_before;
    const char* saved;
    const char* sent;
    int mhz_after;
  } kCases[] = {{"DISK10500", 10, "20", "20MHZ", 20},
                {"DISK20500", 20, "10", "10MHZ", 10},
                {"DISK30500", 20, " 5 ", "5MHZ", 5},
                {"DISK40500", 20, "asynchronous", "asynchronous", 0}};
  CSubsystemRecord saved;
  Lines expected;
  for (const auto& c : kCases) {
    // Every rate before differs from the one after, so each row proves the controller took its
    // line.
    ByName(Sim().devices, c.device)->transfer_mhz = c.mhz_before;
    AddDevice(saved, c.device).Value(D::kTransfer) = c.saved;
    expected.push_back(std::string("Set ") + c.device + " transfer_rate_requested=" + c.sent);
  }
  RestoreSavedConfiguration(*cmd_, saved, 1);
  Lines rates;
  // The restore sends more than rate lines; only these are compared, and equality also fixes their
  // order to the order the devices were added.
  for (const std::string& line : Sent()) {
    if (line.find("transfer_rate_requested") != std::string::npos) rates.push_back(line);
  }
  EXPECT_EQ(rates, expected);
  for (const auto& c : kCases) EXPECT_EQ(ByName(Sim().devices, c.device)->transfer_mhz, c.mhz_after) << c.device;
}

TEST_F(StorageCommands, SparesAreMadeOnlyOfFreeDevicesAndRemovedOnlyFromTheSpareset) {
  EXPECT_EQ(cmd_->AddSpare("DISK99900"), -1);  // not in the model: no box
  // DISK10000 is used in a configuration, so making it a spare is refused with a box and -1.
  ui_.ExpectBox("DISK10000 is already used in a configuration.", IDOK, "Make Spare");
  EXPECT_EQ(cmd_->AddSpare("DISK10000"), -1);
  EXPECT_EQ(cmd_->AddSpare("DISK60500"), 1);
  ui_.ExpectBox("DISK10000 is not configured as a spare.", IDOK, "Remove Spare");
  EXPECT_EQ(cmd_->DeleteSpare("DISK10000"), -1);
  ui_.ExpectBox("DISK50500 is not configured as a spare.", IDOK, "Remove Spare");
  EXPECT_EQ(cmd_->DeleteSpare("DISK50500"), -1);
  // Only a device in the spareset can be removed; DISK10000 and DISK50500 are not, and each
  // refusal shows a box and sends nothing.
  EXPECT_EQ(cmd_->DeleteSpare("DISK40300"), 1);
  EXPECT_EQ(Sent(), (Lines{"add spare DISK60500", "delete spare DISK40300"}));
  Reread();
  // After a re-read, the first entry of the new spare's used_by list names the spareset.
  EXPECT_EQ(ListEntry(Model().Device(FindDeviceByName(&Model(), "DISK60500"))->used_by, 0), "SPARESET");
}

// The lists are compared name by name: HOST1 and HOST10 are different connections.
TEST_F(StorageCommands, HostAccessDisablesAndEnablesExactlyTheChangedNames) {
  Sim().units[2].access = {"HOST10"};  // D3
  Sim().units[1].access = {"None"};    // D2
  Reread();
  // Every row is compared with the lists read by the Reread above, not with what earlier rows
  // sent. D1 starts with !NEWCON00, !NEWCON01 and HOST3, so row two sends nothing although row one
  // removed !NEWCON00. Disables go before enables, and "None" means no connection, as D2 shows.
  const struct {
    const char* unit;
    const char* access;
    Lines lines;
  } kCases[] = {
      {"D1", "!NEWCON01 HOST3", {"set D1 disable_access = !NEWCON00"}},
      {"D1", "!NEWCON00 !NEWCON01 HOST3", {}},
      {"D1", "None", {"set D1 disable_access = !NEWCON00,!NEWCON01,HOST3"}},
      {"D1", "HOST1 HOST3 HOST10", {"set D1 disable_access = !NEWCON00,!NEWCON01", "set D1 enable_access = HOST1,HOST10"}},
      {"D3", "HOST1", {"set D3 disable_access = HOST10", "set D3 enable_access = HOST1"}},
      {"D2", "HOST3", {"set D2 enable_access = HOST3"}},
  };
  for (const auto& c : kCases) {
    endpoint_.ClearLines();
    EXPECT_EQ(cmd_->SetHostAccess(c.access, c.unit), 1) << c.access;
    EXPECT_EQ(Sent(), c.lines) << c.access;
  }
  // D3 now holds only HOST1 in the simulation, which the failing case below starts from.
  EXPECT_EQ(Sim().units[2].access, std::vector<std::string>{"HOST1"});
  // An empty access list or an empty unit name returns 0.
  EXPECT_EQ(cmd_->SetHostAccess("", "D1"), 0);
  EXPECT_EQ(cmd_->SetHostAccess("HOST1", ""), 0);

  // A failed disable leaves the enable unsent.
  Reread();
  // The reply is given to any line starting with this text; after the re-read D3's list is HOST1,
  // so the change to HOST3 must first disable HOST1.
  endpoint_.Inject("set D3 disable_access", "Error 4200: no\r\n");
  ui_.ExpectBox(CliBox("set D3 disable_access = HOST1", "Error 4200: no"), IDOK, "Host Access");
  EXPECT_EQ(cmd_->SetHostAccess("HOST3", "D3"), -1);
  EXPECT_EQ(Sent(), (Lines{"set D3 disable_access = HOST1"}));
}

TEST_F(StorageCommands, RunInitAccessIdAndRemoteCopyDeletion) {
  // Setting a unit running sends norun and then run, as the expected lines below show.
  EXPECT_EQ(cmd_->SetUnitRun("D9"), 1);
  EXPECT_EQ(cmd_->SetUnitRun(""), 0);
  EXPECT_EQ(cmd_->SetUnitAccessId("D9", "ABC"), 1);
  // ENABLE or disable, in either case, chooses SAVE_CONFIGURATION or NOSAVE_CONFIGURATION on the
  // init line.
  EXPECT_EQ(cmd_->InitNoDestroy("DISK10500", "ENABLE"), 1);
  EXPECT_EQ(cmd_->InitNoDestroy("DISK20500", "disable"), 1);
  // An index of -1 and the unit D3 return 0 and send nothing; only D1 leads to a delete line, for
  // RC1.
  EXPECT_EQ(cmd_->DeleteRemoteCopySet(-1), 0);
  EXPECT_EQ(cmd_->DeleteRemoteCopySet(FindUnitByName(&Model(), "D3")), 0);
  EXPECT_EQ(cmd_->DeleteRemoteCopySet(FindUnitByName(&Model(), "D1")), 1);
  EXPECT_EQ(Sent(), (Lines{"set D9 norun", "set D9 run", "set D9 access_id=ABC",
                           "init DISK10500 nodestroy SAVE_CONFIGURATION",
                           "init DISK20500 nodestroy NOSAVE_CONFIGURATION", "delete RC1"}));
  EXPECT_TRUE(Sim().remote_copies.empty());
  // The short check passes whatever a reply says, but not an empty one.
  endpoint_.ClearLines();
  endpoint_.Inject("set D9 norun", "Error 4300: no\r\n");
  EXPECT_EQ(cmd_->SetUnitRun("D9"), 1);
  // RC1 is already gone from the simulation, so the controller itself refuses this delete; the box
  // shows, yet the call returns 0, not -1.
  ui_.ExpectBox(CliBox("delete RC1", "Error 1050: RC1 does not exist"), IDOK, "Delete Remote Copy Set");
  EXPECT_EQ(cmd_->DeleteRemoteCopySet(FindUnitByName(&Model(), "D1")), 0);
}

TEST_F(StorageCommands, TheFullCheckFailsSilentlyOnLostManagementAccess) {
  // The warning answers the write-protect line, which starts with "set D3".
  endpoint_.Inject("set D3", "WARNING: Management access lost\r\n");
  ui_.ExpectBoxContaining("The host management access to this connection has been lost.");
  EXPECT_EQ(cmd_->SetUnitWriteProtect("D3", "enable"), -1);
  // Only the lost-access box shows; no CLI error box follows it.
  EXPECT_EQ(ui_.Boxes().size(), 1u);
}

// Values that would carry a line end or another control character into a CLI line are
// refused before anything is sent.
TEST_F(StorageCommands, ValuesWithControlCharactersAreRefused) {
  const std::string refused =
      "The CLI command was not sent: a value in it holds a carriage return, a line feed, another control character "
      "or a '|'.";
  // Each record carries one control character in a field that ends up in a CLI line: a carriage
  // return in the controller identifier, a line feed in the unit name and a tab in the set's
  // member.
  CControllerRecord self, other;
  self.Value(CControllerRecord::kIdentifier) = "5\rrestart this";
  std::array<CHostConnectionRecord, CConfigCmd::kHostRecordCount> hosts;
  CUnitRecord unit;
  unit.Value(U::kUses) = "D40";
  unit.Value(U::kNameStart) = "DISK10500\n";
  CStoragesetRecord set;
  set.Value(CStoragesetRecord::kType) = "stripeset";
  set.Value(CStoragesetRecord::kMemberNum) = "1";
  set.members = {CFieldPair("", "DISK10500\tx")};
  const struct {
    const char* caption;
    std::function<int()> run;
  } kCases[] = {
      {"Configure Write Protect", [&] { return cmd_->SetUnitWriteProtect("D3\r\nrestart this", "enable"); }},
      {"Host Access", [&] { return cmd_->SetHostAccess("HOST3\nrestart", "D1"); }},
      {"Make Spare", [&] { return cmd_->AddSpare("DISK60500\x1b"); }},
      {"Configure Controller", [&] { return cmd_->ApplyControllerSettings(self, other, "", hosts); }},
      {"Add Unit", [&] { return cmd_->AddUnit(unit, "stripeset"); }},
      {"Add Virtual Disk", [&] { return cmd_->CreateVirtualDisk(set, "NOSAVE_CONFIGURATION", 1); }},
      {"Virtual Disk Settings", [&] { return cmd_->InitializeStorageset("S1\n", "64"); }},
      {"Virtual Disk Settings", [&] { return cmd_->ApplyVirtualDiskSettings(set, unit); }},
      {"Delete Virtual Disk", [&] { return cmd_->DeleteVirtualDisk("D9\rrestart this"); }},
      {"Virtual Disk Settings", [&] { return cmd_->SetUnitRun("M1\n"); }},
  };
  for (const auto& c : kCases) {
    // Make Spare is the only row that shows no box, though its call still returns -1.
    if (std::string(c.caption) != "Make Spare") ui_.ExpectBox(refused, IDOK, c.caption);
    EXPECT_EQ(c.run(), -1) << c.caption;
  }
  // No row sent anything: each value is refused before any line goes out.
  EXPECT_TRUE(Sent().empty());

  // The remote copy node goes nowhere either, and no countdown runs.
  Sim().release = "V85P";
  Reread();
  // Status boxes are counted before the call, so an unchanged count afterward shows no countdown
  // box opened.
  const std::size_t boxes = ui_.StatusBoxes().size();
  // A fresh record, so the remote copy node is its only field with a control character.
  self = CControllerRecord();
  self.Value(CControllerRecord::kRemoteCopyNode) = "B2\nrestart this";
  ui_.ExpectBox(refused, IDOK, "Controller Settings");
  EXPECT_EQ(cmd_->ApplyMirroredCacheAndRemoteCopy(self), -1);
  EXPECT_EQ(ui_.StatusBoxes().size(), boxes);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace vrel::test
