/*
 * Tests CSourceUnit against a CSubsystemRecord that the fixture builds in memory. Disk, Unit and
 * StripesetUnit fill model_ with devices, sets and units. Each test then calls Initialize(&model_,
 * name), which returns 1 or 0 and may rewrite name. Some tests go on to check the unit's flattened
 * members, IsExpandable, or CanCreateSnapshot. Any message box goes through ui_, where a test must
 * announce it beforehand with ExpectBox.
 */
#include "model/SourceUnit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Lookups.h"
#include "tests/support/ModelBuilder.h"
#include "tests/support/ScriptedUi.h"

namespace vrel::test {
namespace {

using U = CUnitRecord;

// 10 GB in blocks, and sizes that give a few gigabytes.
constexpr const char* k10Gb = "19531250";
// 39062500 blocks is exactly twice k10Gb, so a default disk holds two 10 GB units.
constexpr const char* k20Gb = "39062500";

class SourceUnitTest : public ::testing::Test {
 protected:
  // Every disk is marked "good". A disk given no used_by entries is what the expansion and
  // snapshot cases count as free capacity.
  CDeviceRecord& Disk(const char* name, const char* size = k20Gb, std::initializer_list<const char*> used_by = {}) {
    CDeviceRecord& device = AddDevice(model_, name, size, used_by);
    device.Value(CDeviceRecord::kStatus) = "good";
    return device;
  }
  // A unit on storage, with write-back on and a preferred path, as snapshots need.
  CUnitRecord& Unit(const char* name, const char* uses, const char* size = k10Gb) {
    CUnitRecord& unit = AddUnit(model_, name, uses);
    // Unit_UsedBy and Unit_Partition start at "disable", so the unit is not in use; the expansion
    // test flips fields like these to "enable" to show that any of them blocks growth.
    Set(unit, {{"Unit_Size", size}, {"Unit_UsedBy", "disable"}, {"Unit_Partition", "disable"},
               {"Unit_Writeback_Cache", "enable"}, {"Unit_Preferred_Path", "this"}});
    return unit;
  }
  // Member names in m_members order, so a test can compare the flattened member list against an
  // expected vector.
  static std::vector<std::string> MemberNames(const CSourceUnit& unit) {
    std::vector<std::string> names;
    for (const CMemberEntry& member : unit.m_members) names.emplace_back(member.name.GetString());
    return names;
  }
  // A stripeset unit S1/D1 of n member disks, with free disks besides.
  void StripesetUnit(int members, int free_disks) {
    // The set is added with no members; the loop then appends one entry per disk and fills in
    // kMemberNum so the count matches that list.
    CStoragesetRecord& set = AddSet(model_, "S1", "stripeset", {}, {"D1"});
    for (int i = 0; i < members; ++i) {
      const std::string name = "M" + std::to_string(i);
      Disk(name.c_str(), k20Gb, {"S1"});
      set.members.emplace_back("", name.c_str());
    }
    set.Value(CStoragesetRecord::kMemberNum) = Decimal(static_cast<std::size_t>(members));
    for (int i = 0; i < free_disks; ++i) Disk(("F" + std::to_string(i)).c_str());
    Unit("D1", "S1");
  }

  // ui_ checks every box shown against those announced with ExpectBox, and Boxes() lets a test
  // count how many appeared.
  ScriptedUi ui_;
  CSubsystemRecord model_;
};

TEST_F(SourceUnitTest, TheFirstDisplayPrefixIsRemovedBeforeTheLookup) {
  Disk("DISK1", k20Gb, {"D5"});
  Unit("D5", "DISK1");
  const struct {
    const char* shown;
    const char* looked_up;
  } kCases[] = {{"RcD5", "D5"}, {"tD5", "D5"}, {"lD5", "D5"}, {"sD5", "D5"}, {"D5", "D5"}, {"RctD5", "tD5"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shown);
    CString name = c.shown;
    CSourceUnit unit;
    if (std::string(c.looked_up) == "D5") {
      EXPECT_EQ(unit.Initialize(&model_, name), 1);
    } else {
      ui_.ExpectBox("Unit tD5 not found in sub system.", IDOK, "Initializing Source Unit");
      EXPECT_EQ(unit.Initialize(&model_, name), 0);
    }
    // On both success and failure, name is left holding the stripped form that was looked up.
    EXPECT_EQ(name, c.looked_up);
  }
}

TEST_F(SourceUnitTest, AMissingUnitOrSingleDiskDeviceFailsWithABoxUnlessQuiet) {
  Unit("D9", "DISK9");
  CString name = "D9";
  CSourceUnit unit;
  // D9 uses DISK9, which the model lacks, so the unit is taken as a JBOD whose device is missing.
  ui_.ExpectBox("Unit D9 is a JBOD but device not found.", IDOK, "Initializing Source Unit");
  EXPECT_EQ(unit.Initialize(&model_, name), 0);
  CString missing = "D404";
  // Passing false as the third argument suppresses the box, so the whole test shows exactly one.
  EXPECT_EQ(unit.Initialize(&model_, missing, false), 0);
  EXPECT_EQ(ui_.Boxes().size(), 1u);
}

TEST_F(SourceUnitTest, MembersAreTheDevicesUnderNestedSetsAndSkipWhatTheModelLacks) {
  Disk("A1", k20Gb, {"M1"});
  Disk("A2", k20Gb, {"M1"});
  Disk("B1", k20Gb, {"M2"});
  Disk("B2", k20Gb, {"M2"});
  Disk("J1", k20Gb, {"C2"});
  Disk("J2", k20Gb, {"C2"});
  Disk("J3", k20Gb, {"C2"});
  AddSet(model_, "M1", "mirrorset", {"A1", "A2"}, {"R10"});
  AddSet(model_, "M2", "mirrorset", {"B1", "B2", "GONE"}, {"R10"});
  // GONE and NOSET exist nowhere in the model, so they drop out of the flattened members; D1 ends
  // with A1, A2, B1, B2.
  AddSet(model_, "R10", "raid10", {"M1", "M2", "NOSET"}, {"D1"});
  AddSet(model_, "C2", "concatJBOD", {"J1", "J2", "J3"}, {"D2"});
  Unit("D1", "R10");
  Unit("D2", "C2");
  const struct {
    const char* unit;
    std::vector<std::string> members;
    int type;
  } kCases[] = {{"D1", {"A1", "A2", "B1", "B2"}, StorageType::kRaid10},
                {"D2", {"J1", "J2", "J3"}, StorageType::kConcatJbod}};
  for (const auto& c : kCases) {
    CString name = c.unit;
    CSourceUnit unit;
    ASSERT_EQ(unit.Initialize(&model_, name), 1) << c.unit;
    EXPECT_EQ(MemberNames(unit), c.members) << c.unit;
    EXPECT_EQ(unit.m_memberCount, static_cast<int>(c.members.size()));
    EXPECT_EQ(unit.m_storageType, c.type);
    EXPECT_EQ(unit.IsExpandable(), 0) << "a raid10 or concatenation is never expanded";
  }
}

TEST_F(SourceUnitTest, AStripesetExpandsBelowTwentyFourMembersWithTwoFreeDisks) {
  const struct {
    int members;
    int free_disks;
    int expandable;
  } kCases[] = {{23, 2, 1}, {24, 2, 0}, {2, 1, 0}, {2, 2, 1}};
  for (const auto& c : kCases) {
    // All three lists are cleared so each case starts from an empty model.
    model_.devices.clear();
    model_.storagesets.clear();
    model_.units.clear();
    StripesetUnit(c.members, c.free_disks);
    CString name = "D1";
    CSourceUnit unit;
    ASSERT_EQ(unit.Initialize(&model_, name), 1);
    EXPECT_EQ(unit.IsExpandable(), c.expandable) << c.members << " members, " << c.free_disks << " free";
  }
}

TEST_F(SourceUnitTest, AMirrorsetOrAUnitInUseIsNeverExpanded) {
  Disk("A1", k20Gb, {"M1"});
  Disk("A2", k20Gb, {"M1"});
  for (const char* free : {"F1", "F2", "F3"}) Disk(free);
  AddSet(model_, "M1", "mirrorset", {"A1", "A2"}, {"D1"});
  Unit("D1", "M1");
  Disk("J1", k20Gb, {"D2"});
  CUnitRecord& single = Unit("D2", "J1");
  CString name = "D1";
  CSourceUnit unit;
  ASSERT_EQ(unit.Initialize(&model_, name), 1);
  EXPECT_EQ(unit.IsExpandable(), 0);
  name = "D2";
  ASSERT_EQ(unit.Initialize(&model_, name), 1);
  EXPECT_EQ(unit.IsExpandable(), 1);
  // Setting any one of these fields to "enable" makes the otherwise expandable single-disk unit
  // non-expandable. The old value is restored before the next field is tried.
  for (const U::Field field : {U::kPartition, U::kCurrentSnapshot, U::kWriteHistoryLog}) {
    const CString before = single.Value(field);
    single.Value(field) = "enable";
    name = "D2";
    ASSERT_EQ(unit.Initialize(&model_, name), 1);
    EXPECT_EQ(unit.IsExpandable(), 0) << field;
    single.Value(field) = before;
  }
}

TEST_F(SourceUnitTest, SnapshotsNeedASmallWriteBackUnitWithAPathAndFreeCapacity) {
  Disk("J1", k20Gb, {"D2"});
  Disk("F1", k20Gb);
  CUnitRecord& unit_record = Unit("D2", "J1");
  const struct {
    U::Field field;
    const char* value;
    int can;
  } kCases[] = {
      {U::kSize, k10Gb, 1},
      // 600 GB.
      {U::kSize, "1171875000", 0},
      {U::kPreferredPath, "none", 0},
      {U::kWritebackCache, "disable", 0},
      {U::kSnapshotSource, "D1", 0},
      {U::kCurrentSnapshot, "D3", 0},
      // More than the free disk holds.
      {U::kSize, "58593750", 0},
  };
  // Each case starts again from this copy, so exactly one field differs from the valid k10Gb unit.
  const CUnitRecord start = unit_record;
  for (const auto& c : kCases) {
    unit_record = start;
    unit_record.Value(c.field) = c.value;
    CString name = "D2";
    CSourceUnit unit;
    ASSERT_EQ(unit.Initialize(&model_, name), 1);
    // The last case asks for 58593750 blocks, which is three times k10Gb (30 GB), against the
    // 39062500 blocks of the free disk F1.
    EXPECT_EQ(CanCreateSnapshot(unit), c.can) << c.field << "=" << c.value;
  }
}

}  // namespace
}  // namespace vrel::test
