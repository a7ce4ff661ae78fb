/*
 * Checks how remote copy set and association replies parse into records. Each set line starts a
 * record, and the indented lines after it fill its LUN ID, switches, initiator and target list
 * until the next set line. Association lines collect member names over continuation lines before
 * their switches. A later parse replaces what an earlier one stored.
 */
#include <gtest/gtest.h>

#include "tests/model/ParserFixtures.h"
#include "model/SubsystemData.h"

namespace {

using R = CRemoteCopySetRecord;
using A = CAssociation;

TEST(RemoteCopyParserTest, SetsTargetsAndSwitches) {
  CSubsystemData data;
  // The unrecognized "garbage line" under Target state adds no target.
  CRemoteCopySetArray& sets = data.ParseRemoteCopySets(Lines({
      "Name                    Uses             Used by",
      "------------------------------------------------------------------------------",
      "RC1                     remote copy      D1              AS1",
      "        Reported LUN ID: 6000-1FE1-0000-0D60-0009-8080-0000-0040",
      "        Switches:",
      "          OPERATION_MODE = SYNCHRONOUS",
      "          ERROR_MODE = NORMAL",
      "          FAILOVER_MODE = MANUAL",
      "          OUTSTANDING_IOS = 20",
      "        Initiator (BUILDING1\\D1) is ONLINE",
      "        Target state:",
      "          BUILDING2\\D1 is NORMAL",
      "          BUILDING3\\D1 is COPYING (50% done)",
      "          garbage line",
      "RC2                     remote copy      D2",
      "        No targets",
  }));
  ASSERT_EQ(sets.size(), 2u);
  const R& first = *sets[0];
  EXPECT_EQ(first.Value(R::kName), "RC1");
  EXPECT_EQ(first.Value(R::kUses), "D1");
  EXPECT_EQ(first.Value(R::kUsedBy), "AS1");
  EXPECT_EQ(first.Value(R::kLunId), "6000-1FE1-0000-0D60-0009-8080-0000-0040");
  EXPECT_EQ(first.Value(R::kOperationMode), "SYNCHRONOUS");
  EXPECT_EQ(first.Value(R::kErrorMode), "NORMAL");
  EXPECT_EQ(first.Value(R::kFailoverMode), "MANUAL");
  EXPECT_EQ(first.Value(R::kOutstandingIo), "20");
  EXPECT_EQ(first.Value(R::kInitiator), "BUILDING1\\D1");
  ASSERT_EQ(first.Value(R::kTargetNum), "2");
  ASSERT_EQ(first.targets.size(), 2u);
  EXPECT_EQ(first.targets[0].name.value, "BUILDING2\\D1");
  EXPECT_EQ(first.targets[0].state.value, "NORMAL");
  // The state keeps only its first word and drops "(50% done)".
  EXPECT_EQ(first.targets[1].state.value, "COPYING");

  // With no used-by entry the field reads "disable", and "No targets" leaves a count of 0.
  EXPECT_EQ(sets[1]->Value(R::kUsedBy), "disable");
  EXPECT_EQ(sets[1]->Value(R::kTargetNum), "0");
  EXPECT_TRUE(sets[1]->targets.empty());
}

TEST(RemoteCopyParserTest, CountsAndEmptyReplies) {
  // A reply starting with "No REMOTE_COPY" counts as zero sets even though it contains "remote
  // copy"; otherwise each occurrence counts once.
  EXPECT_EQ(CSubsystemData::CountRemoteCopySets("No REMOTE_COPY sets, remote copy"), 0);
  EXPECT_EQ(CSubsystemData::CountRemoteCopySets("remote copy remote copy"), 2);
  CSubsystemData data;
  EXPECT_TRUE(data.ParseRemoteCopySets("No REMOTE_COPY sets\r\n").empty());
  // More occurrences than set lines: the surplus records stay empty.
  CRemoteCopySetArray& sets =
      data.ParseRemoteCopySets("RC1 remote copy D1 (remote copy)\r\n");
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[1]->Value(R::kName), "");
}

// Builds an association reply with members RC1 to RC3 spread over continuation lines, with an
// empty line before RC3, followed by three switches.
CString AssociationReply(const char* name) {
  CString text = Lines({"show association full",
                        "Name          Association       Uses              Used by",
                        "------------------------------------------------------------------------------"});
  text += CString(name) + "           association       RC1\r\n";
  text += Lines({"                                RC2", "", "                                RC3",
                 "        Switches:", "          NOFAIL_ALL", "          ORDER_ALL",
                 "          LOG_UNIT = D3"});
  return text;
}

TEST(AssociationParserTest, MembersAndSwitches) {
  CSubsystemData data;
  data.ParseAssociations(AssociationReply("AS1"));
  const CAssociationMap& map = data.GetRecord()->associations;
  ASSERT_EQ(map.GetCount(), 1);
  const A* association = map.Lookup("AS1");
  ASSERT_NE(association, nullptr);
  EXPECT_EQ(association->Value(A::kName), "AS1");
  ASSERT_EQ(association->members.size(), 3u);
  EXPECT_EQ(association->members[2]->name.value, "RC3");
  // Member records hold a name and an empty value.
  EXPECT_EQ(association->members[2]->value.value, "");
  EXPECT_EQ(association->Value(A::kFailAll), "disable");
  EXPECT_EQ(association->Value(A::kOrderAll), "enable");
  EXPECT_EQ(association->Value(A::kLog), "D3");

  // Parsing a second reply replaces the map's contents, so AS1 is gone.
  data.ParseAssociations(AssociationReply("AS2"));
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_EQ(map.Lookup("AS1"), nullptr);
  EXPECT_NE(map.Lookup("AS2"), nullptr);
}

TEST(AssociationParserTest, EndingsAndTheLogSwitch) {
  CSubsystemData data;
  data.ParseAssociations(Lines({"NOFAIL_ALL", "AS1 association RC1", "Switches:", "FAIL_ALL",
                                "NOORDER_ALL", "NOLOG_UNIT", "AS2 association", "AS3 association RC3"}));
  const CAssociationMap& map = data.GetRecord()->associations;
  ASSERT_EQ(map.GetCount(), 1);
  const A* association = map.Lookup("AS1");
  EXPECT_EQ(association->Value(A::kFailAll), "enable");
  EXPECT_EQ(association->Value(A::kOrderAll), "disable");
  // NOLOG_UNIT stores "disable".
  EXPECT_EQ(association->Value(A::kLog), "disable");

  // A reply that starts with "No ASSOCIATIONS" empties the map even when set lines follow.
  data.ParseAssociations("No ASSOCIATIONS\r\nAS1 association RC1\r\n");
  EXPECT_TRUE(map.IsEmpty());
}

}  // namespace
