// The terminal's options of the reply parsers: its extra controller keywords and family
// rule, the units of other controller families, storage sets without concatenation, and the
// fields the terminal leaves alone.
#include <gtest/gtest.h>

#include "model/SubsystemData.h"
#include "tests/model/ParserFixtures.h"

namespace {

using C = CControllerRecord;
using U = CUnitRecord;

// Parses the reply as the "this" controller and dereferences the pointer ParseController returns
// without a check, so every caller depends on a record coming back.
CControllerRecord& ParseThis(CSubsystemData& data, const CString& reply) { return *data.ParseController(reply, "this"); }

// The same reply goes to a terminal-variant parser and to a default one. The terminal stores its
// own keywords as extra fields, while the default parser leaves extra_fields empty and fills the
// remote-copy and cache-UPS fields instead.
TEST(TerminalControllerParser, ReadsItsOwnKeywordsIntoExtraFields) {
  CSubsystemData terminal(ParserVariant::kTerminal);
  const CString reply = Lines({
      "Controller:",
      "        VRC80 VS1 Software V85S-0, Hardware E11",
      "        CI_ARBITRATION = ASYNCHRONOUS",
      "        NOCI_4K_PACKET_CAPABILITY",
      "        Path A is ONLINE",
      "        Path B is OFFLINE, not connected",
      "Host PORT_1:",
      "        PORT_1_PROFILE = PLDA",
      "        PORT_1_TOPOLOGY = FABRIC (fabric up)",
      "Host PORT_2:",
      "        PORT_2_PROFILE = FLAT",
      "        REMOTE_COPY = NODE7",
      "Cache:",
      "        CACHE_UPS",
      "Battery:",
      "        NOUPS",
      "        BATTERY FULLY CHARGED",
  });
  const C& record = ParseThis(terminal, reply);
  const struct {
    const char* key;
    const char* value;
  } expected[] = {
      {C::kCiArbitrationKey, "ASYNCHRONOUS"}, {C::kCi4kPacketKey, "disable"},    {C::kCacheUpsKey, "enable"},
      {C::kPort1ProfileKey, "PLDA"},          {C::kPort2ProfileKey, "FLAT"},     {C::kPathAKey, "ONLINE"},
      {C::kPathBKey, "OFFLINE  not connected"},
  };
  // Each key is looked up among the extra fields. A NO prefix maps to "disable" and a bare keyword
  // to "enable". The comma on the path B line turns into a blank, which leaves two blanks before
  // "not connected".
  for (const auto& field : expected) EXPECT_EQ(record.ExtraField(field.key), field.value) << field.key;
  EXPECT_EQ(record.Value(C::kFamily), "80");
  // The topology keeps only the word before the parenthesised remark: "FABRIC (fabric up)" gives
  // "FABRIC".
  EXPECT_EQ(record.Value(C::kPort1Topology), "FABRIC");
  // No remote copy line, no battery section and no UPS words of its own.
  EXPECT_TRUE(record.Value(C::kRemoteCopyNode).IsEmpty());
  EXPECT_TRUE(record.Value(C::kBatteryCharge).IsEmpty());
  EXPECT_TRUE(record.Value(C::kCacheUps).IsEmpty());

  // A default-constructed CSubsystemData parses the same text. The NOUPS battery line lands in the
  // cache UPS field as typed, not as enable or disable.
  CSubsystemData manager;
  const C& full = ParseThis(manager, reply);
  EXPECT_TRUE(full.extra_fields.empty());
  EXPECT_EQ(full.Value(C::kRemoteCopyNode), "NODE7");
  EXPECT_EQ(full.Value(C::kCacheUps), "NOUPS");
}

// These are the opposite words to the first test. SYNCHRONOUS is kept as typed, the bare
// capability keyword gives enable and NOCACHE_UPS gives disable, even though the lines carry no
// leading blanks.
TEST(TerminalControllerParser, SynchronousArbitrationAndCapabilityOn) {
  CSubsystemData terminal(ParserVariant::kTerminal);
  const C& record = ParseThis(terminal, Lines({"Controller:", "VRC80 VS1 Software V85S-0, Hardware E11",
                                               "CI_ARBITRATION = SYNCHRONOUS", "CI_4K_PACKET_CAPABILITY",
                                               "Cache:", "NOCACHE_UPS"}));
  EXPECT_EQ(record.ExtraField(C::kCiArbitrationKey), "SYNCHRONOUS");
  EXPECT_EQ(record.ExtraField(C::kCi4kPacketKey), "enable");
  EXPECT_EQ(record.ExtraField(C::kCacheUpsKey), "disable");
}

// The terminal sets family "80" for the first two identities and leaves it empty for the third.
// The manager reports "80" for all three, so the table's second column holds only the terminal's
// expectation.
TEST(TerminalControllerParser, FamilyEightyOnlyForItsModels) {
  const struct {
    const char* identity;
    const char* terminal_family;
  } cases[] = {
      {"VRC80 VS1 Software V85S-0, Hardware E11", "80"},
      {"TL7214 VS1 Software V1, Hardware E1", "80"},
      {"VRC70 VS1 Software V7, Hardware E1", ""},
  };
  for (const auto& c : cases) {
    // Fresh parsers for each case keep one identity's family from carrying over into the next.
    CSubsystemData terminal(ParserVariant::kTerminal);
    CSubsystemData manager;
    const CString reply = Lines({"Controller:", c.identity});
    EXPECT_EQ(ParseThis(terminal, reply).Value(C::kFamily), c.terminal_family) << c.identity;
    EXPECT_EQ(ParseThis(manager, reply).Value(C::kFamily), "80") << c.identity;
  }
}

// The terminal takes the identifier 99 from the console LUN line, but the line's "lun 0" wording
// gives it no virtual LUN.
TEST(TerminalControllerParser, ConsoleLunLineWithoutTheLunForm) {
  CSubsystemData terminal(ParserVariant::kTerminal);
  const C& record =
      ParseThis(terminal, Lines({"Controller:", "VRC80 VS1 Software V85S-0, Hardware E11", "a", "b", "c", "d",
                                 "Not configured for dual-redundancy", "Device Port SCSI address 7",
                                 "Tessaly LUN is lun 0 (IDENTIFIER = 99)"}));
  EXPECT_TRUE(record.Value(C::kVirtualLun).IsEmpty());
  EXPECT_EQ(record.Value(C::kIdentifier), "99");
}

TEST(TerminalStoragesetParser, KnowsNoConcatenatedSets) {
  const CString reply = Lines({
      "Name          Storageset                     Uses             Used by",
      "S1            stripeset                      DISK1            D1",
      "C1            concatset                      S1               D2",
  });
  CSubsystemData terminal(ParserVariant::kTerminal);
  CSubsystemData manager;
  // The terminal drops the concatset line and returns one set. The manager keeps both sets and
  // stores the second one's type as "concatstripeset", not the reply's word "concatset".
  ASSERT_EQ(terminal.ParseStoragesets(reply).size(), 1u);
  EXPECT_EQ(terminal.GetRecord()->Storageset(0)->Value(CStoragesetRecord::kType), "stripeset");
  ASSERT_EQ(manager.ParseStoragesets(reply).size(), 2u);
  EXPECT_EQ(manager.GetRecord()->Storageset(1)->Value(CStoragesetRecord::kType), "concatstripeset");
}

// Units of a family other than "80": each starts on its "Switches:" line, or on its
// "State:" line when it has no switches; the line before is its unit line.
TEST(TerminalUnitParser, OtherFamiliesStartUnitsOnSwitchesOrState) {
  CSubsystemData terminal(ParserVariant::kTerminal);
  // The unit parser reads the family from the controller already parsed, so this controller parse
  // has to come before ParseUnits.
  ParseThis(terminal, Lines({"Controller:", "VRC70 VS1 Software V7, Hardware E1"}));
  const CString reply = Lines({
      "    LUN                                      Uses             Used by",
      "  D0                                         DISK100",
      "        Switches:",
      "          RUN                    NOWRITE_PROTECT        READ_CACHE",
      "          READAHEAD_CACHE        WRITEBACK_CACHE",
      "          MAX_READ_CACHED_TRANSFER_SIZE = 64",
      "        State:",
      "          ONLINE to this controller",
      "  D1                                         R1",
      "        State:",
      "          AVAILABLE",
  });
  // D0 starts at its Switches: line. D1 has no switches, so it starts at its State: line. In both
  // cases the name comes from the line above.
  ASSERT_EQ(terminal.ParseUnits(reply).size(), 2u);
  const U& first = *terminal.GetRecord()->Unit(0);
  const U& second = *terminal.GetRecord()->Unit(1);
  EXPECT_EQ(first.Value(U::kNameStart), "D0");
  EXPECT_EQ(first.Value(U::kRunState), "enable");
  EXPECT_EQ(first.Value(U::kWritebackCache), "enable");
  // "ONLINE to this controller" is reduced to its first word in lower case.
  EXPECT_EQ(first.Value(U::kState), "online");
  EXPECT_EQ(second.Value(U::kNameStart), "D1");
  EXPECT_EQ(second.Value(U::kState), "available");
  // Fields of the manager's larger record stay at their defaults.
  EXPECT_TRUE(first.Value(U::kUses).IsEmpty());
  // MAX_READ_CACHED_TRANSFER_SIZE = 64 does appear among D0's switches, and DISK100 on D0's line,
  // yet neither is stored.
  EXPECT_TRUE(first.Value(U::kReadCacheTransfer).IsEmpty());

  CSubsystemData manager;
  ParseThis(manager, Lines({"Controller:", "VRC70 VS1 Software V7, Hardware E1"}));
  // The default parser yields no units at all for this family, so the same reply gives zero.
  EXPECT_EQ(manager.ParseUnits(reply).size(), 0u);
}

// With a family-80 controller the terminal still reads the LUN ID and the maximum cached transfer
// size. It leaves Uses, the write transfer size and volume shadowing empty.
TEST(TerminalUnitParser, FamilyEightyUnitsLeaveTheManagersFieldsAlone) {
  const CString reply = Lines({
      "  D1                                         R1",
      "        LUN ID: 6000-1FE1",
      "        Switches:",
      "          MAX_WRITE_CACHED_TRANSFER_SIZE = 128",
      "          MAXIMUM_CACHED_TRANSFER_SIZE = 32",
      "        State:",
      "          ONLINE to this controller",
      "          Write history log enabled",
      "          Host Based Logical Volume Shadowing: NOT Active",
      "          Snapshot of unit D9",
  });
  CSubsystemData terminal(ParserVariant::kTerminal);
  terminal.ParseController(Family80Controller(), "this");
  ASSERT_EQ(terminal.ParseUnits(reply).size(), 1u);
  const U& unit = *terminal.GetRecord()->Unit(0);
  EXPECT_EQ(unit.Value(U::kLunId), "6000-1FE1");
  // Of the two size lines, only MAXIMUM_CACHED_TRANSFER_SIZE is stored: 32, not the 128 write
  // size.
  EXPECT_EQ(unit.Value(U::kCacheTransfer), "32");
  for (U::Field untouched : {U::kUses, U::kWriteCacheTransfer, U::kVolumeShadowing}) {
    EXPECT_TRUE(unit.Value(untouched).IsEmpty()) << untouched;
  }
  // Write history and snapshot source stay "disable" despite the state lines naming them. No
  // snapshot is counted, although the reply names D9 as a source.
  EXPECT_EQ(unit.Value(U::kWriteHistoryLog), "disable");
  EXPECT_EQ(unit.Value(U::kSnapshotSource), "disable");
  EXPECT_EQ(terminal.GetRecord()->snapshot_count, 0);
}

}  // namespace
