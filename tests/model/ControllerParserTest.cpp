/*
 * Drives CSubsystemData::ParseController and ParseReleaseVersion with scripted controller replies
 * and checks the fields they store. Lines joins strings into reply text. ParseController takes
 * that text plus an object name, fills the matching controller record and returns it: "this" fills
 * Controller(0) and "other" fills Controller(1), and each treats the other record as its partner.
 * Replies are split into sections by header lines such as Controller:, Host port:, Host PORT_1:,
 * Cache:, Mirrored Cache: and Battery:, and each test checks the values drawn from one kind of
 * section. ScriptedUi records message boxes, so a rejected identity line can be observed without a
 * real dialog.
 */
#include <gtest/gtest.h>

#include "tests/support/ScriptedUi.h"
#include "tests/model/ParserFixtures.h"
#include "model/SubsystemData.h"

namespace {

using C = CControllerRecord;

// Builds a Controller: section with the identity, NODE_ID, ALLOCATION_CLASS, SCSI_VERSION and
// redundancy lines in that order. Each `after` line is then appended with a trailing newline.
CString ControllerSection(const char* identity, const char* redundancy,
                          std::initializer_list<const char*> after) {
  // The trailing comma on the NODE_ID line is not kept, so the stored node id is
  // 5000-1FE1-0000-0D60.
  CString text = Lines({"Controller:", identity, "NODE_ID          = 5000-1FE1-0000-0D60,",
                        "ALLOCATION_CLASS = 0", "SCSI_VERSION     = SCSI-3", redundancy});
  for (const char* line : after) text += CString(line) + "\n";
  return text;
}

TEST(ControllerParserTest, IdentityLineForms) {
  struct Case {
    const char* line;
    const char* name;
    const char* vendor;
    const char* serial;
    const char* firmware;
    const char* hardware;
  } cases[] = {
      {"VRC80 VS80200291 Software V85S-0, Hardware E11", "VRC80", "", "VS80200291", "V85S-0", "E11"},
      {"VRC80 VS1 Firmware V87F-2, Hardware A01", "VRC80", "", "VS1", "V87F-2", "A01"},
      {"VRC80 (C) VREL VS2 Software V85S, Hardware E12", "VRC80", "VREL", "VS2", "V85S", "E12"},
      {"VRC80 (C) VREL VS3 Firmware V86, Hardware E13", "VRC80", "VREL", "VS3", "V86", "E13"},
  };
  // Each identity line says either Software or Firmware and may carry "(C) vendor" before the
  // serial. Without it the vendor stays empty. The firmware word drops its trailing comma, and
  // VRC80 yields family 80 in every form.
  for (const Case& c : cases) {
    CSubsystemData data;
    C* record = data.ParseController(Lines({"Controller:", c.line}), "this");
    EXPECT_EQ(record->Value(C::kNameStart), c.name) << c.line;
    EXPECT_EQ(record->Value(C::kVendor), c.vendor) << c.line;
    EXPECT_EQ(record->Value(C::kSerialNumber), c.serial) << c.line;
    EXPECT_EQ(record->Value(C::kFirmware), c.firmware) << c.line;
    EXPECT_EQ(record->Value(C::kHarware), c.hardware) << c.line;
    EXPECT_EQ(record->Value(C::kFamily), "80") << c.line;
    // kObject stores the object name passed to ParseController.
    EXPECT_EQ(record->Value(C::kObject), "this");
  }
}

TEST(ControllerParserTest, ABadIdentityLineShowsTheBoxAndEndsTheParse) {
  for (const char* line : {"VRC80 Hardware", "VRC80 (C) VREL VS1 Software V1 Hardware",
                           "Hardware"}) {
    vrel::test::ScriptedUi ui;
    ui.ExpectBox("Invalid fields in Controller CLI Info");
    CSubsystemData data;
    // The bad identity line comes after NODE_ID. NODE_ID is kept as 1, but ALLOCATION_CLASS after
    // the bad line stays empty because the parse stops there.
    C* record = data.ParseController(
        Lines({"Controller:", "NODE_ID = 1", line, "ALLOCATION_CLASS = 3"}), "other");
    // Exactly one box is expected per bad line, with the OK button and the exclamation icon.
    ASSERT_EQ(ui.Boxes().size(), 1u) << line;
    EXPECT_EQ(ui.Boxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    // An "other" parse returns Controller(1) even when it ends early.
    EXPECT_EQ(record, data.GetRecord()->Controller(1));
    EXPECT_EQ(record->Value(C::kNodeId), "1");
    EXPECT_EQ(record->Value(C::kAllocationClass), "");
  }
}

TEST(ControllerParserTest, SingleControllerWithRuleR) {
  CSubsystemData data;
  // "Not configured for dual-redundancy" gives single and a controller_count of 1. The battery
  // line stored as the controller string goes with Controller(1) being marked bad.
  C* record = data.ParseController(
      ControllerSection("VRC80 VS1 Software V85S-0, Hardware E11",
                        "Not configured for dual-redundancy",
                        {"Battery backup check failed", "Device Port SCSI address 7",
                         "Time: 10-MAR-2025 12:00:00", "Tessaly LUN is disabled"}),
      "this");
  const CSubsystemRecord* root = data.GetRecord();
  EXPECT_EQ(record->Value(C::kRedundancy), "single");
  // The SCSI id 7 comes from the Device Port SCSI address line, and the time from the text after
  // "Time: ".
  EXPECT_EQ(record->Value(C::kScsiId), "7");
  EXPECT_EQ(root->controller_count, 1);
  EXPECT_EQ(record->Value(C::kNodeId), "5000-1FE1-0000-0D60");
  EXPECT_EQ(record->Value(C::kString), "Battery backup check failed");
  EXPECT_EQ(root->Controller(1)->Value(C::kStatus), "bad");
  EXPECT_EQ(record->Value(C::kTime), "10-MAR-2025 12:00:00");
  // "Tessaly LUN is disabled" sets both the virtual target and the virtual LUN to disable and the
  // identifier to none.
  EXPECT_EQ(record->Value(C::kVirtualTarget), "disable");
  EXPECT_EQ(record->Value(C::kVirtualLun), "disable");
  EXPECT_EQ(record->Value(C::kIdentifier), "none");
}

TEST(ControllerParserTest, DualControllersWithRuleR) {
  struct Case {
    const char* redundancy_text;
    const char* own_string;
    const char* partner_string;
    const char* partner_status;
  } cases[] = {
      {"In dual-redundant configuration", "In dual-redundant configuration. ", "", "good"},
      {"Other controller not responding", ". ", "Other controller not responding", "bad"},
      {"In dual-redundant configuration -- other restarting", ". ",
       "In dual-redundant configuration -- other restarting", "bad"},
  };
  // Only the plain "In dual-redundant configuration" text stays in this controller's string, with
  // ". " appended, and leaves the partner good. The other two texts go to the partner's string and
  // mark the partner bad, leaving ". " as this controller's string.
  for (const Case& c : cases) {
    CSubsystemData data;
    // This first parse fills Controller(0) with serial VS9, which the following "other" parse
    // treats as its partner.
    data.ParseController(Lines({"Controller:", "VRC80 VS9 Software V1, Hardware E1"}), "this");
    C* record = data.ParseController(
        ControllerSection("VRC80 VS1 Software V85S-0, Hardware E11",
                          "Configured for dual-redundancy with VS9",
                          {c.redundancy_text, "Device Port SCSI address 6",
                           "Tessaly LUN is lun 0 (IDENTIFIER = 99)"}),
        "other");
    const CSubsystemRecord* root = data.GetRecord();
    const C* partner = root->Controller(0);
    EXPECT_EQ(record->Value(C::kRedundancy), "dual");
    EXPECT_EQ(root->controller_count, 2);
    EXPECT_EQ(record->Value(C::kString), c.own_string) << c.redundancy_text;
    EXPECT_EQ(partner->Value(C::kString), c.partner_string) << c.redundancy_text;
    EXPECT_EQ(partner->Value(C::kStatus), c.partner_status) << c.redundancy_text;
    EXPECT_EQ(partner->Value(C::kSerialNumber), "VS9");
    EXPECT_EQ(record->Value(C::kScsiId), "6");
    // "lun 0 (IDENTIFIER = 99)" gives virtual LUN 0 and identifier 99, while the virtual target
    // stays empty.
    EXPECT_EQ(record->Value(C::kVirtualLun), "0");
    EXPECT_EQ(record->Value(C::kVirtualTarget), "");
    EXPECT_EQ(record->Value(C::kIdentifier), "99");
  }
}

TEST(ControllerParserTest, MultibusAndOlderFamilies) {
  CSubsystemData data;
  // MULTIBUS_FAILOVER gives redundancy multibus and counts two controllers. The VRC70 name gives
  // family 40, and a plain SCSI address line still sets the SCSI id.
  C* record = data.ParseController(
      Lines({"Controller:", "VRC70 VS1 Firmware V7, Hardware H1",
             "Configured for MULTIBUS_FAILOVER with VS2", "a", "b", "c",
             "SCSI address 7"}),
      "this");
  EXPECT_EQ(record->Value(C::kRedundancy), "multibus");
  EXPECT_EQ(record->Value(C::kFamily), "40");
  EXPECT_EQ(record->Value(C::kScsiId), "7");
  EXPECT_EQ(data.GetRecord()->controller_count, 2);
}

TEST(ControllerParserTest, ScsiHostPortSection) {
  CSubsystemData data;
  // The target list "(0, 1, 2)" yields count 3 and entries 0 to 2. The requested rate 20MHZ is
  // stored as 20. Each Host Functionality Mode line adds one entry, giving count 2 with B second.
  C* record = data.ParseController(
      Lines({"Host port:", "SCSI target(s) (0, 1, 2), Preferred target(s) (1)",
             "TRANSFER_RATE_REQUESTED = 20MHZ", "Host Functionality Mode = A",
             "Host Functionality Mode for target 1 = B",
             "Tessaly LUN is target 0, lun 3", "Node name: N1 x y z N5 N6", "System ID 42",
             "Host path is ON", "TKestp allocation class 5", "Kestp allocation class 4",
             "MAXIMUM_HOSTS = 32", "prompt> show"}),
      "this");
  // The counts are asserted first so that a short list is never indexed.
  ASSERT_EQ(record->Value(C::kScsiTargetNum), "3");
  EXPECT_EQ(record->scsi_targets[2].value, "2");
  ASSERT_EQ(record->Value(C::kPrefTargetNum), "1");
  EXPECT_EQ(record->pref_targets[0].value, "1");
  EXPECT_EQ(record->Value(C::kTransferRate), "20");
  ASSERT_EQ(record->Value(C::kHostFunctionalityNum), "2");
  EXPECT_EQ(record->host_functions[1].value, "B");
  EXPECT_EQ(record->Value(C::kVirtualTarget), "0");
  EXPECT_EQ(record->Value(C::kVirtualLun), "3");
  // The node name line stores its first, fifth and sixth words, the fifth in two fields. Words two
  // to four are not checked.
  EXPECT_EQ(record->Value(C::kNodeWord1), "N1");
  EXPECT_EQ(record->Value(C::kNodeWord5), "N5");
  EXPECT_EQ(record->Value(C::kNodeWord5Copy), "N5");
  EXPECT_EQ(record->Value(C::kNodeWord6), "N6");
  EXPECT_EQ(record->Value(C::kSystemId), "42");
  // "Host path is ON" maps to enable. The TKestp line feeds the tape allocation class and the
  // Kestp line the disk class. The prompt is the text before ">".
  EXPECT_EQ(record->Value(C::kHostPath), "enable");
  EXPECT_EQ(record->Value(C::kTapeAllocationClass), "5");
  EXPECT_EQ(record->Value(C::kDiskAllocationClass), "4");
  EXPECT_EQ(record->Value(C::kMaximumHosts), "32");
  EXPECT_EQ(record->Value(C::kPrompt), "prompt");
}

TEST(ControllerParserTest, TargetListsHoldAtMostEightWords) {
  CSubsystemData data;
  // Eleven targets are cut to the first eight, so the last stored is 7. The empty "Preferred
  // target(s) ()" gives count 0 and no entries.
  C* record = data.ParseController(
      Lines({"Host port:", "SCSI target(s) (0 1 2 3 4 5 6 7 8 9 10), No preferred targets",
             "Preferred target(s) ()"}),
      "this");
  EXPECT_EQ(record->Value(C::kScsiTargetNum), "8");
  EXPECT_EQ(record->scsi_targets.size(), 8u);
  EXPECT_EQ(record->scsi_targets[7].value, "7");
  EXPECT_EQ(record->Value(C::kPrefTargetNum), "0");
  EXPECT_TRUE(record->pref_targets.empty());
}

TEST(ControllerParserTest, HostPortAlPaStatesAndTheRemoteCopyNode) {
  struct Case {
    const char* topology;
    const char* al_pa;
    const char* value;
    const char* state;
  } cases[] = {
      {"PORT_1_TOPOLOGY = FABRIC (fabric up)", "PORT_1_AL_PA = 71 (71 negotiated)", "71", "71"},
      {"PORT_1_TOPOLOGY = FABRIC (fabric up)", "PORT_1_AL_PA = 71 (not yet negotiated)", "71",
       "Not yet known"},
      {"PORT_1_TOPOLOGY = LOOP_SOFT (loop up)", "PORT_1_AL_PA = 72 (01 negotiated)", "72", "72"},
  };
  // The AL_PA value is the word after "=". Its state copies that value when the parenthesis says
  // negotiated and reads Not yet known when it says not yet negotiated, so "72 (01 negotiated)"
  // stores 72 for both.
  for (const Case& c : cases) {
    CSubsystemData data;
    C* record = data.ParseController(
        Lines({"Host PORT_1:", "Reported PORT_ID = 5000-1FE1-0000-0D61", c.topology, c.al_pa}),
        "this");
    EXPECT_EQ(record->Value(C::kPort1PortId), "5000-1FE1-0000-0D61");
    EXPECT_EQ(record->Value(C::kPort1AlPa), c.value) << c.al_pa;
    EXPECT_EQ(record->Value(C::kPort1AlPaState), c.state) << c.al_pa;
  }
  CSubsystemData data;
  C* record = data.ParseController(
      Lines({"Host PORT_2:", "Reported PORT_ID = 5000-2", "PORT_2_TOPOLOGY = FABRIC (fabric up)",
             "REMOTE_COPY = BUILDING1"}),
      "this");
  // The topology line splits into its word, FABRIC, and the parenthesised state, fabric up.
  EXPECT_EQ(record->Value(C::kPort2Topology), "FABRIC");
  EXPECT_EQ(record->Value(C::kPort2TopState), "fabric up");
  EXPECT_EQ(record->Value(C::kRemoteCopyNode), "BUILDING1");
  // With REMOTE_COPY before the topology line the node stays none; with it after, as above,
  // BUILDING1 is kept.
  record = data.ParseController(
      Lines({"Host PORT_2:", "REMOTE_COPY = BUILDING1", "PORT_2_TOPOLOGY = FABRIC (up)"}), "this");
  EXPECT_EQ(record->Value(C::kRemoteCopyNode), "none");
  record = data.ParseController(Lines({"Host PORT_2:", "NOREMOTE_COPY"}), "this");
  EXPECT_EQ(record->Value(C::kRemoteCopyNode), "none");
  // A bare REMOTE_COPY line with no value stores "no =".
  record = data.ParseController(Lines({"Host PORT_2:", "REMOTE_COPY"}), "this");
  EXPECT_EQ(record->Value(C::kRemoteCopyNode), "no =");
}

TEST(ControllerParserTest, CacheMirroredCacheAndBattery) {
  CSubsystemData data;
  // Size, type and version come from the "512 megabyte write cache, version 0022" line. "Unflushed
  // data in cache" gives Yes, and the flush timer takes the seconds inside DEFAULT (10 seconds).
  C* record = data.ParseController(
      Lines({"Cache:", "512 megabyte write cache, version 0022", "Cache is GOOD",
             "Battery is LOW", "Unflushed data in cache",
             "CACHE_FLUSH_TIMER = DEFAULT (10 seconds)", "CACHE_POLICY = A",
             "Mirrored Cache:", "512 megabyte write cache, version 0022", "Cache is GOOD",
             "Battery is GOOD", "Battery:", "FULLY CHARGED", "Expires:   12-MAR-2027",
             "UPS = NODE_ONLY"}),
      "this");
  EXPECT_EQ(record->Value(C::kCacheSize), "512");
  EXPECT_EQ(record->Value(C::kCacheType), "write");
  EXPECT_EQ(record->Value(C::kCacheVersion), "0022");
  EXPECT_EQ(record->Value(C::kCacheState), "GOOD");
  EXPECT_EQ(record->Value(C::kCacheBattery), "LOW");
  EXPECT_EQ(record->Value(C::kCacheData), "Yes");
  EXPECT_EQ(record->Value(C::kCacheTimer), "10");
  EXPECT_EQ(record->Value(C::kCachePolicy), "A");
  // A Mirrored Cache: section sets the mirror cache to enable and takes its own cache and battery
  // states.
  EXPECT_EQ(record->Value(C::kMirrorCache), "enable");
  EXPECT_EQ(record->Value(C::kMirrorCacheState), "GOOD");
  EXPECT_EQ(record->Value(C::kMirrorCacheBattery), "GOOD");
  EXPECT_EQ(record->Value(C::kBatteryCharge), "FULLY CHARGED");
  EXPECT_EQ(record->Value(C::kBatteryExpiration), "12-MAR-2027");
  EXPECT_EQ(record->Value(C::kCacheUps), "NODE_ONLY");

  // The same "this" record is parsed again, so values set by this reply replace the first reply's
  // values.
  record = data.ParseController(
      Lines({"Cache:", "No unflushed data in cache", "CACHE_FLUSH_TIMER = 20 (seconds)",
             "Battery:", "BATTERY BAD", "WARNING: battery low", "DANGER: replace", "NOUPS",
             "Mirrored Cache:", "Cache is GOOD"}),
      "this");
  EXPECT_EQ(record->Value(C::kCacheData), "No");
  EXPECT_EQ(record->Value(C::kCacheTimer), "20");
  // BATTERY BAD is stored as FAILED. Of the two warning lines the later one wins and is kept whole
  // with its DANGER: prefix, whereas a WARNING: line below is stored without its prefix.
  EXPECT_EQ(record->Value(C::kBatteryCharge), "FAILED");
  EXPECT_EQ(record->Value(C::kBatteryWarning), "DANGER: replace");
  EXPECT_EQ(record->Value(C::kCacheUps), "NOUPS");
  // The reply ended inside the mirrored cache section.
  EXPECT_EQ(record->Value(C::kMirrorCache), "disable");

  record = data.ParseController(Lines({"Battery:", "WARNING: battery low", "UPS = OTHER"}), "this");
  EXPECT_EQ(record->Value(C::kBatteryWarning), "battery low");
  // UPS = OTHER is stored as DATACENTER_WIDE, while NODE_ONLY and NOUPS above are kept as read.
  EXPECT_EQ(record->Value(C::kCacheUps), "DATACENTER_WIDE");
}

TEST(ControllerParserTest, HeadersAreMatchedOnTheCleanedLine) {
  // Header matching ignores case, non-printing bytes before or after the header, and a trailing
  // comma. Each form still reads the identity and NODE_ID lines.
  for (const char* header : {"Controller:", "CONTROLLER:", "Controller:\x07", "\xff" "Controller:",
                             "Controller:,"}) {
    CSubsystemData data;
    C* record = data.ParseController(
        Lines({header, "VRC80 VS1 Software V85S-0, Hardware E11", "NODE_ID = 5000"}), "this");
    EXPECT_EQ(record->Value(C::kSerialNumber), "VS1") << header;
    EXPECT_EQ(record->Value(C::kNodeId), "5000") << header;
  }
  CSubsystemData data;
  // The same cleaning applies to the Host PORT_2: header.
  C* record = data.ParseController(Lines({"\x01" "Host PORT_2:", "NOREMOTE_COPY"}), "this");
  EXPECT_EQ(record->Value(C::kRemoteCopyNode), "none");
}

TEST(ControllerParserTest, ParsingThisAgainLeavesOtherAlone) {
  CSubsystemData data;
  // Controller(1) is filled as "other" first. Neither the "THIS" parse nor the repeated "this"
  // parse changes its serial or object name.
  data.ParseController(Lines({"Controller:", "VRC80 VS2 Software V1, Hardware E1"}), "other");
  data.ParseController(Lines({"Controller:", "VRC80 VS1 Software V1, Hardware E1"}), "THIS");
  C* again = data.ParseController(Lines({"Controller:", "VRC80 VS3 Software V1, Hardware E1"}), "this");
  EXPECT_EQ(again->Value(C::kSerialNumber), "VS3");
  EXPECT_EQ(data.GetRecord()->Controller(1)->Value(C::kSerialNumber), "VS2");
  EXPECT_EQ(data.GetRecord()->Controller(1)->Value(C::kObject), "other");
}

TEST(ReleaseVersionTest, FillsThisAndADualPartner) {
  CSubsystemData data;
  // Before any controller parse the two default records take the value.
  data.ParseReleaseVersion("\r\nshow release_version\r\nRelease V85S-0, more\r\n");
  // The release text ends at the comma, so V85S-0 is stored for Controller(0) while Controller(1)
  // stays empty.
  EXPECT_EQ(data.GetRecord()->Controller(0)->Value(C::kReleaseVersion), "V85S-0");
  EXPECT_EQ(data.GetRecord()->Controller(1)->Value(C::kReleaseVersion), "");

  data.ParseController(Lines({"Controller:", "VRC80 VS1 Software V1, Hardware E1", "a", "b", "c",
                              "Configured for dual-redundancy with VS2"}),
                       "this");
  // After a dual-redundancy parse the partner, Controller(1), also takes the release. A line with
  // no comma keeps the whole word V87.
  data.ParseReleaseVersion("Release V87\n");
  EXPECT_EQ(data.GetRecord()->Controller(1)->Value(C::kReleaseVersion), "V87");
  // A reply with no Release line empties Controller(0)'s release but leaves the partner's V87 in
  // place.
  data.ParseReleaseVersion("nothing here\n");
  EXPECT_EQ(data.GetRecord()->Controller(0)->Value(C::kReleaseVersion), "");
  EXPECT_EQ(data.GetRecord()->Controller(1)->Value(C::kReleaseVersion), "V87");
}

}  // namespace
