/*
 * Tests the default unit-list parser on replies where each unit is a name line followed by
 * indented LUN ID, IDENTIFIER, Switches, Access, State, Size and Geometry lines. Each test parses
 * a controller first, because the default parser only builds units once the THIS record has family
 * "80". ParseUnits fills the record's unit array and its snapshot_count, and the counter starts
 * again on every call. Words lets access lists be compared without regard to the blanks between
 * names. The last test feeds generated replies to bound how far an open Access list reaches.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/model/HostileReplies.h"
#include "tests/model/ParserFixtures.h"
#include "model/SubsystemData.h"

namespace {

using U = CUnitRecord;

// The blank-separated words of a text, one blank between each two.
CString Words(const CString& text) {
  CString words;
  int position = 0;
  // Tokenize skips runs of blanks and sets position to -1 once no token is left, so the final
  // empty result is never appended; "A   B" becomes "A B".
  for (CString word = text.Tokenize(" ", position); position >= 0; word = text.Tokenize(" ", position)) {
    // A blank goes in only between two words, so the result has none at either end.
    if (!words.IsEmpty()) words += ' ';
    words += word;
  }
  return words;
}

// Four units: D1 with every section, D7 on a partition with negated switches, D9 as a snapshot of
// D1 used by RC1, and D10 with no IDENTIFIER or Switches line and trailing blanks after its
// snapshot line.
CString UnitReply() {
  return Lines({
      "    LUN                                      Uses             Used by",
      "------------------------------------------------------------------------------",
      "",
      "  D1                                         R1",
      "        LUN ID: 6000-1FE1-0000-0D60-0009-8080-0434-0001",
      "        IDENTIFIER = 1",
      "        Switches:",
      "          RUN                    NOWRITE_PROTECT        READ_CACHE",
      "          READAHEAD_CACHE        NOWRITEBACK_CACHE",
      "          MAXIMUM_CACHED_TRANSFER_SIZE = 32",
      "          MAX_READ_CACHED_TRANSFER_SIZE = 64",
      "          MAX_WRITE_CACHED_TRANSFER_SIZE = 128",
      "        Access:",
      "                !NEWCON00, !NEWCON01",
      "                HOST3",
      "        State:",
      "          ONLINE to this controller",
      "          PREFERRED_PATH = THIS_CONTROLLER",
      "          Host Based Logical Volume Shadowing: NOT Active",
      "        Size:             35546000 blocks",
      "        Geometry (C/H/S): ( 6998 / 20 / 254 )",
      "        Current snapshot of this unit: D9",
      "  D7                                         DISK30300 (partition)",
      "        LUN ID: 6000-1FE1-0000-0D60-0009-8080-0434-0007",
      "        Switches:",
      "          NORUN                  WRITE_PROTECT          NOREAD_CACHE",
      "          NOREADAHEAD_CACHE      WRITEBACK_CACHE",
      "          PARTITION = 2",
      "        State:",
      "          AVAILABLE",
      "          NOPREFERRED_PATH",
      "        Geometry (C/H/S): NOT YET KNOWN",
      "        Write history log in use",
      "  D9                                         S1               RC1",
      "        LUN ID: 6000-1FE1-0000-0D60-0009-8080-0434-0009",
      "        NOIDENTIFIER",
      "        State:",
      "          PREFERRED_PATH = OTHER_CONTROLLER",
      "          Snapshot of unit D1",
      "  D10                                        S2",
      "        LUN ID: 6000-1FE1-0000-0D60-0009-8080-0434-0010",
      "        State:",
      "          Snapshot of unit D1  ",
  });
}

TEST(UnitParserTest, UnitsWithSwitchesAccessStateAndSnapshots) {
  CSubsystemData data;
  data.ParseController(Family80Controller(), "this");
  CUnitArray& units = data.ParseUnits(UnitReply());
  // The header, the dashes and the blank line produce no units; each of the four name lines starts
  // one.
  ASSERT_EQ(units.size(), 4u);

  const U& d1 = *units[0];
  EXPECT_EQ(d1.Value(U::kNameStart), "D1");
  EXPECT_EQ(d1.Value(U::kUses), "R1");
  // A name line without a Used by column gives kUsedBy "disable". A line without "(partition)"
  // gives kPartition "disable".
  EXPECT_EQ(d1.Value(U::kUsedBy), "disable");
  EXPECT_EQ(d1.Value(U::kPartition), "disable");
  EXPECT_EQ(d1.Value(U::kLunId), "6000-1FE1-0000-0D60-0009-8080-0434-0001");
  EXPECT_EQ(d1.Value(U::kIdentifier), "1");
  EXPECT_EQ(d1.Value(U::kRunState), "enable");
  EXPECT_EQ(d1.Value(U::kWriteProtect), "disable");
  EXPECT_EQ(d1.Value(U::kReadCache), "enable");
  EXPECT_EQ(d1.Value(U::kReadaheadCache), "enable");
  EXPECT_EQ(d1.Value(U::kWritebackCache), "disable");
  EXPECT_EQ(d1.Value(U::kCacheTransfer), "32");
  EXPECT_EQ(d1.Value(U::kReadCacheTransfer), "64");
  EXPECT_EQ(d1.Value(U::kWriteCacheTransfer), "128");
  // The access list runs over two lines and its commas are dropped. Words makes the comparison
  // independent of how many blanks the parser leaves between names.
  EXPECT_EQ(Words(d1.Value(U::kHostAccess)), "!NEWCON00 !NEWCON01 HOST3");
  EXPECT_EQ(d1.Value(U::kState), "online");
  // THIS_CONTROLLER maps to "this", OTHER_CONTROLLER to "other" and NOPREFERRED_PATH to "none".
  EXPECT_EQ(d1.Value(U::kPreferredPath), "this");
  EXPECT_EQ(d1.Value(U::kVolumeShadowing), "not active");
  EXPECT_EQ(d1.Value(U::kSize), "35546000");
  // "( 6998 / 20 / 254 )" splits into cylinders 6998, heads 20 and sectors per track 254.
  EXPECT_EQ(d1.Value(U::kNumCyl), "6998");
  EXPECT_EQ(d1.Value(U::kNumHeads), "20");
  EXPECT_EQ(d1.Value(U::kNumSectorsTrack), "254");
  EXPECT_EQ(d1.Value(U::kCurrentSnapshot), "D9");
  EXPECT_EQ(d1.Value(U::kSnapshotSource), "disable");

  const U& d7 = *units[1];
  // The "(partition)" suffix is cut from Uses and sets kPartition to "enable".
  EXPECT_EQ(d7.Value(U::kUses), "DISK30300");
  EXPECT_EQ(d7.Value(U::kPartition), "enable");
  EXPECT_EQ(d7.Value(U::kUsedBy), "disable");
  EXPECT_EQ(d7.Value(U::kLunId), "6000-1FE1-0000-0D60-0009-8080-0434-0007");
  EXPECT_EQ(d7.Value(U::kRunState), "disable");
  EXPECT_EQ(d7.Value(U::kWriteProtect), "enable");
  EXPECT_EQ(d7.Value(U::kReadCache), "disable");
  EXPECT_EQ(d7.Value(U::kReadaheadCache), "disable");
  EXPECT_EQ(d7.Value(U::kWritebackCache), "enable");
  EXPECT_EQ(d7.Value(U::kPartitionNumber), "2");
  EXPECT_EQ(d7.Value(U::kState), "available");
  EXPECT_EQ(d7.Value(U::kPreferredPath), "none");
  // NOT YET KNOWN is copied into the cylinder and sectors-per-track fields alike.
  EXPECT_EQ(d7.Value(U::kNumCyl), "NOT YET KNOWN");
  EXPECT_EQ(d7.Value(U::kNumSectorsTrack), "NOT YET KNOWN");
  // The free-text line "Write history log in use" gives "enable".
  EXPECT_EQ(d7.Value(U::kWriteHistoryLog), "enable");

  const U& d9 = *units[2];
  EXPECT_EQ(d9.Value(U::kUsedBy), "RC1");
  // NOIDENTIFIER gives "none".
  EXPECT_EQ(d9.Value(U::kIdentifier), "none");
  EXPECT_EQ(d9.Value(U::kLunId), "6000-1FE1-0000-0D60-0009-8080-0434-0009");
  EXPECT_EQ(d9.Value(U::kPreferredPath), "other");
  EXPECT_EQ(d9.Value(U::kSnapshotSource), "D1");
  // D10's trailing blanks are trimmed from the source name. Each of the two snapshot lines adds
  // one to snapshot_count.
  EXPECT_EQ(units[3]->Value(U::kSnapshotSource), "D1");
  EXPECT_EQ(data.GetRecord()->snapshot_count, 2);
  // A LUN ID line without IDENTIFIER or Switches after it leaves the ID empty.
  EXPECT_EQ(units[3]->Value(U::kLunId), "");

  // A second parse starts the snapshot counter again.
  data.ParseUnits(UnitReply());
  // Had the counter carried over from the first parse, it would read 4 here.
  EXPECT_EQ(data.GetRecord()->snapshot_count, 2);
}

TEST(UnitParserTest, OnlyTheEightyFamilyHasUnits) {
  CSubsystemData data;
  // Before any controller parse the default THIS record has no family.
  EXPECT_TRUE(data.ParseUnits(UnitReply()).empty());
  // A VRC70 identity gives a family other than "80", so the same reply again yields no units and
  // counts no snapshot lines.
  data.ParseController(Lines({"Controller:", "VRC70 VS1 Firmware V7, Hardware H1", "a", "b", "c",
                              "d", "Not configured for dual-redundancy", "SCSI address 7"}),
                       "this");
  EXPECT_TRUE(data.ParseUnits(UnitReply()).empty());
  EXPECT_EQ(data.GetRecord()->snapshot_count, 0);
}

TEST(UnitParserTest, StateLinesCountOnlyAfterTheSwitches) {
  CSubsystemData data;
  data.ParseController(Family80Controller(), "this");
  // Before any "Switches:" or IDENTIFIER line the first unit has no section yet.
  CUnitArray& units = data.ParseUnits(Lines({"  D1   R1", "        LUN ID: 1", "        State:",
                                             "          ONLINE to this controller",
                                             "        Size: 100 blocks"}));
  ASSERT_EQ(units.size(), 1u);
  // The ONLINE and Size lines fall outside any section, so both fields stay at their empty
  // defaults even though the unit itself exists.
  EXPECT_EQ(units[0]->Value(U::kState), "");
  EXPECT_EQ(units[0]->Value(U::kSize), "");
}

TEST(UnitParserTest, VolumeShadowingWords) {
  struct Case {
    const char* line;
    const char* value;
  } cases[] = {
      {"Host Based Logical Volume Shadowing: NOT Specified", "not specified"},
      {"Host Based Logical Volume Shadowing: NOT Enabled", "not enabled"},
      {"Host Based Logical Volume Shadowing: NOT Active", "not active"},
      {"Host Based Logical Volume Shadowing: Active", "active"},
  };
  // Each phrase after the colon is lower-cased word for word. A fresh CSubsystemData per case
  // keeps one case's unit out of the next.
  for (const Case& c : cases) {
    CSubsystemData data;
    data.ParseController(Family80Controller(), "this");
    CUnitArray& units = data.ParseUnits(
        Lines({"  D1   R1", "        LUN ID: 1", "        Switches:", "        State:", c.line}));
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0]->Value(U::kVolumeShadowing), c.value) << c.line;
  }
}

// Access lists that no "State:" ends before the reply's last line each stop at the next unit,
// and a run of "Access:" lines takes the reply's text only once: the units end as they do in
// a reply of one unit or two lines.
TEST(UnitParserTest, OpenAccessListsStayWithinTheirUnit) {
  // One unit and two thousand units must both give unit i an access list equal to what Numbered
  // builds from "HOST" and i. No list may take in the lines of the unit after it.
  for (const int units : {1, 2000}) {
    CSubsystemData data;
    data.ParseController(Family80Controller(), "this");
    const CUnitArray& parsed = data.ParseUnits(vrel::test::ManyOpenAccessLists(units));
    ASSERT_EQ(parsed.size(), static_cast<std::size_t>(units));
    for (int i = 1; i <= units; ++i) {
      ASSERT_EQ(parsed[static_cast<std::size_t>(i - 1)]->Value(U::kHostAccess),
                vrel::test::Numbered("HOST", i).c_str())
          << units << " " << i;
    }
  }
  for (const int lines : {2, 20000}) {
    CSubsystemData data;
    data.ParseController(Family80Controller(), "this");
    // However many Access: lines repeat, the single unit's access text is the literal "Access:"
    // and its state still reads "online".
    const CUnitArray& parsed = data.ParseUnits(vrel::test::RepeatedAccessLines(lines));
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0]->Value(U::kHostAccess), "Access:") << lines;
    EXPECT_EQ(parsed[0]->Value(U::kState), "online") << lines;
  }
}

}  // namespace
