/*
 * Tests CSubsystemData::ParseStoragesets, which turns tabular listing lines into CStoragesetRecord
 * entries. Each set starts on a line giving its name, type, first member and first user. Indented
 * lines below it add members and users, and Switches, State, Size and Partitions blocks fill the
 * remaining fields. A later pass retypes sets by what they use: a stripeset over mirrorsets
 * becomes raid10, and a concatset takes a name from its member's type. Matching of members and
 * states is by whole name, checked both on short inputs and on generated lists of thousands of
 * entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/model/HostileReplies.h"
#include "tests/model/ParserFixtures.h"
#include "model/SubsystemData.h"

namespace {

using S = CStoragesetRecord;

// Returns nullptr when no set bears that name. Tests that dereference the result directly rely on
// the set having been parsed.
const S* FindSet(CSubsystemData& data, const char* name) {
  for (const auto& set : data.GetRecord()->storagesets) {
    if (set->Value(S::kNameStart) == name) return set.get();
  }
  return nullptr;
}

TEST(StoragesetParserTest, RaidsetWithSwitchesStateAndMembers) {
  CSubsystemData data;
  // DISK30000 sits on a continuation line with no user, so R1 has three members but only two
  // users.
  data.ParseStoragesets(Lines({
      "Name          Storageset                     Uses             Used by",
      "------------------------------------------------------------------------------",
      "R1            raidset                        DISK10000        D1",
      "                                             DISK20000        D2",
      "                                             DISK30000",
      "        Switches:",
      "          POLICY (for replacement) = BEST_PERFORMANCE",
      "          RECONSTRUCT (priority) = NORMAL",
      "          CHUNKSIZE = 256 blocks",
      "        State:",
      "          RECONSTRUCTING",
      "          DISK10000 (member    0) is NORMAL",
      "          DISK20000 (member    1) is RECONSTRUCTING",
      "        Size:             35546000 blocks",
      "M1            mirrorset                      DISK40000        D3",
      "                                             DISK50000",
      "        Switches:",
      "          NOPOLICY",
      "          COPY (priority) = FAST",
      "          READ_SOURCE = LEAST_BUSY",
      "          MEMBERSHIP = 2, 2 members present",
      "FAILEDSET     failedset",
      "        Switches:",
      "          NOAUTOSPARE",
  }));
  const S* raid = FindSet(data, "R1");
  ASSERT_NE(raid, nullptr);
  EXPECT_EQ(raid->Value(S::kType), "raidset");
  ASSERT_EQ(raid->Value(S::kMemberNum), "3");
  EXPECT_EQ(raid->members[2].value, "DISK30000");
  EXPECT_EQ(raid->member_states[0].value, "NORMAL");
  EXPECT_EQ(raid->member_states[1].value, "RECONSTRUCTING");
  // A member with no state line gets an empty state rather than a missing entry.
  EXPECT_EQ(raid->member_states[2].value, "");
  ASSERT_EQ(raid->Value(S::kUsedByNum), "2");
  EXPECT_EQ(raid->used_by[1].value, "D2");
  EXPECT_EQ(raid->Value(S::kPolicy), "BEST_PERFORMANCE");
  EXPECT_EQ(raid->Value(S::kReconstruct), "NORMAL");
  // "256 blocks" keeps only the number.
  EXPECT_EQ(raid->Value(S::kChunksize), "256");
  EXPECT_EQ(raid->Value(S::kState), "RECONSTRUCTING");
  EXPECT_EQ(raid->Value(S::kSize), "35546000");

  const S* mirror = FindSet(data, "M1");
  ASSERT_NE(mirror, nullptr);
  // A negated switch is stored as its whole word in the policy field.
  EXPECT_EQ(mirror->Value(S::kPolicy), "NOPOLICY");
  EXPECT_EQ(mirror->Value(S::kCopy), "FAST");
  EXPECT_EQ(mirror->Value(S::kReadSource), "LEAST_BUSY");
  // "MEMBERSHIP = 2, 2 members present" yields the present count "2".
  EXPECT_EQ(mirror->Value(S::kMembersPresent), "2");

  const S* failed = FindSet(data, "FAILEDSET");
  ASSERT_NE(failed, nullptr);
  // NOAUTOSPARE is stored as "disable" rather than as the raw word.
  EXPECT_EQ(failed->Value(S::kAutospare), "disable");
}

TEST(StoragesetParserTest, MemberStatesGoToTheWholeName) {
  CSubsystemData data;
  data.ParseStoragesets(Lines({
      "S1            stripeset                      DISK1            D5",
      "                                             DISK10",
      "        Switches:",
      "        State:",
      "          NORMAL",
      "          DISK10 (member    1) is FAILED",
      "          DISK1 (member    0) is NORMAL",
  }));
  const S* set = FindSet(data, "S1");
  ASSERT_NE(set, nullptr);
  // The state lines come out of member order, and DISK1 is a prefix of DISK10, yet each state
  // lands on the member whose whole name matches.
  EXPECT_EQ(set->member_states[0].value, "NORMAL");
  EXPECT_EQ(set->member_states[1].value, "FAILED");
}

TEST(StoragesetParserTest, Raid10AndConcatenatedTypes) {
  CSubsystemData data;
  data.ParseStoragesets(Lines({
      "M1            mirrorset                      DISK1            S2",
      "M10           mirrorset                      DISK2            S2",
      "S1            stripeset                      DISK3            C1",
      "S10           stripeset                      DISK4            C3",
      "                                             DISK5",
      "R1            raidset                        DISK6            C2",
      "S2            stripeset                      M1               D1",
      "                                             M10",
      "S3            stripeset                      M                D2",
      "C1            concatset                      S1               D3",
      "        State:",
      "          NORMAL",
      "          S1 (member    0) is NORMAL",
      "C2            concatset                      R1               D4",
      "C3            concatset                      DISK7            D6",
      "C4            concatset",
  }));
  // Both of S2's members, M1 and M10, are mirrorsets, so S2 is retyped raid10.
  EXPECT_EQ(FindSet(data, "S2")->Value(S::kType), "raid10");
  // A member name inside a mirrorset's name is no match.
  EXPECT_EQ(FindSet(data, "S3")->Value(S::kType), "stripeset");
  EXPECT_EQ(FindSet(data, "S1")->Value(S::kType), "stripeset");
  // A concatset is named after its member: a stripeset gives concatstripeset, a raidset
  // concatraidset, and a disk or no member at all concatJBOD.
  EXPECT_EQ(FindSet(data, "C1")->Value(S::kType), "concatstripeset");
  // State lines under a concatset still fill member_states.
  EXPECT_EQ(FindSet(data, "C1")->member_states[0].value, "NORMAL");
  EXPECT_EQ(FindSet(data, "C2")->Value(S::kType), "concatraidset");
  EXPECT_EQ(FindSet(data, "C3")->Value(S::kType), "concatJBOD");
  EXPECT_EQ(FindSet(data, "C4")->Value(S::kType), "concatJBOD");
}

TEST(StoragesetParserTest, ConcatenationMatchesItsMemberByWholeName) {
  CSubsystemData data;
  data.ParseStoragesets(Lines({
      "S10           stripeset                      DISK1            C1",
      "C1            concatset                      S1               D3",
  }));
  // Only S10 exists, and S1 is not matched to it by prefix, so C1 has no stripeset member and
  // stays concatJBOD.
  EXPECT_EQ(FindSet(data, "C1")->Value(S::kType), "concatJBOD");
}

TEST(StoragesetParserTest, ListCompletionAndPartitions) {
  CSubsystemData data;
  data.ParseStoragesets(Lines({
      "SPARESET      spareset",
      "R1            raidset                        DISK1            D1",
      "                                             DISK2            D2",
      "        Switches:",
      "        State:",
      "          NORMAL",
      "        Size:             8000000 blocks",
      "        Partitions:",
      "            1              4000000 (   2048.00 MB)           0          D2",
      "            2              4000000 (   2048.00 MB)     4000001          D1",
  }));
  const S* spare = FindSet(data, "SPARESET");
  ASSERT_NE(spare, nullptr);
  // The counts are "0", yet the loop below expects every list to hold a single empty entry rather
  // than be empty.
  EXPECT_EQ(spare->Value(S::kMemberNum), "0");
  EXPECT_EQ(spare->Value(S::kUsedByNum), "0");
  for (const CPairList* list : {&spare->used_by, &spare->partition_numbers, &spare->partition_sizes,
                                &spare->members, &spare->member_states}) {
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].value, "");
  }
  const S* raid = FindSet(data, "R1");
  // The partition numbers come out in the reverse of the order they were listed.
  EXPECT_EQ(raid->partition_numbers[0].value, "2");
  EXPECT_EQ(raid->partition_numbers[1].value, "1");
  EXPECT_EQ(raid->partition_sizes[1].value, "4000000");
}

// Thousands of stripesets and mirrorsets: each stripeset whose member is a mirrorset is a
// raid10, as with four of each.
TEST(StoragesetParserTest, Raid10PassOverManySets) {
  // The same expectations hold at 4 pairs and at 3000, so the type pass must not lose or mismatch
  // sets in a long list.
  for (const int pairs : {4, 3000}) {
    CSubsystemData data;
    const CStoragesetArray& sets =
        data.ParseStoragesets(vrel::test::ManyStripesetsAndMirrorsets(pairs));
    // The result holds every stripeset first, then every mirrorset. In this fixture the
    // even-numbered stripesets are those expected to be raid10.
    ASSERT_EQ(sets.size(), static_cast<std::size_t>(2 * pairs));
    for (int i = 1; i <= pairs; ++i) {
      const S& stripe = *sets[static_cast<std::size_t>(i - 1)];
      ASSERT_EQ(stripe.Value(S::kType), i % 2 == 0 ? "raid10" : "stripeset") << pairs << " " << i;
      ASSERT_EQ(sets[static_cast<std::size_t>(pairs + i - 1)]->Value(S::kType), "mirrorset");
    }
  }
}

// A set whose type names both a stripeset and a mirrorset is a mirrorset to the sets before it
// and, once it has become a raid10, no longer to the sets after it.
TEST(StoragesetParserTest, Raid10SetsInTheirOrder) {
  CSubsystemData data;
  data.ParseStoragesets(Lines({
      "A             stripeset                      X",
      "X             stripeset,mirrorset            M1",
      "B             stripeset                      X",
      "Y             stripeset,mirrorset            DISK1",
      "C             stripeset                      Y",
      "M1            mirrorset                      DISK2",
  }));
  // A comes before X and sees X as a mirrorset, so A becomes raid10. X uses M1 and becomes raid10
  // itself, so B, which comes after, stays a stripeset. Y uses only a disk, so it keeps both type
  // words with the comma turned into a space, and C sees it as a mirrorset.
  EXPECT_EQ(FindSet(data, "A")->Value(S::kType), "raid10");
  EXPECT_EQ(FindSet(data, "X")->Value(S::kType), "raid10");
  EXPECT_EQ(FindSet(data, "B")->Value(S::kType), "stripeset");
  EXPECT_EQ(FindSet(data, "Y")->Value(S::kType), "stripeset mirrorset");
  EXPECT_EQ(FindSet(data, "C")->Value(S::kType), "raid10");
}

// A long member list with one state line per member: each member gets the state of its own
// line, as with three members.
TEST(StoragesetParserTest, MemberStateLinesFindTheirMembersInALongList) {
  // At both 3 and 4000 members, even-numbered members are expected FAILED and odd-numbered ones
  // NORMAL.
  for (const int members : {3, 4000}) {
    CSubsystemData data;
    data.ParseStoragesets(vrel::test::ManyMemberStateLines(members));
    const S* set = FindSet(data, "R1");
    ASSERT_NE(set, nullptr);
    // The member count is stored as a decimal string, so it is compared against the formatted
    // number.
    ASSERT_EQ(set->Value(S::kMemberNum), std::to_string(members).c_str());
    EXPECT_EQ(set->Value(S::kState), "NORMAL");
    for (int k = 1; k <= members; ++k) {
      ASSERT_EQ(set->member_states[static_cast<std::size_t>(k - 1)].value,
                k % 2 == 0 ? "FAILED" : "NORMAL")
          << members << " " << k;
    }
  }
}

}  // namespace
