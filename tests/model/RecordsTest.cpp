/*
 * Checks the records' fixed field tables, their default values, the bounded list readers and the
 * association map's replace rule. Each record exposes its fields both by position and by key, and
 * FieldAt answers null outside 0 to kFieldTotal minus 1.
 */
#include <gtest/gtest.h>

#include "model/SubsystemData.h"
#include "model/VirtualDiskRecord.h"

namespace {

TEST(RecordsTest, FieldsSitAtTheirPositionsWithTheirKeys) {
  CControllerRecord controller;
  EXPECT_EQ(CControllerRecord::kFieldTotal, 65);
  EXPECT_EQ(controller.FieldAt(7)->name, "Controller_Harware");
  EXPECT_EQ(controller.FieldAt(CControllerRecord::kRemoteCopyNode)->name,
            "Controller_Remote_Copy_Node");
  // Some positions in the table hold a field with no key.
  EXPECT_EQ(controller.FieldAt(CControllerRecord::kNodeWord5)->name, "");
  EXPECT_EQ(controller.Value(CControllerRecord::kStatus), "good");
  // IndexOf compares keys ignoring case.
  EXPECT_EQ(controller.IndexOf("controller_harware"), 7);
  // An empty key finds no field.
  EXPECT_EQ(controller.FindField(""), nullptr);
  EXPECT_EQ(controller.FieldAt(65), nullptr);
  EXPECT_EQ(controller.FieldAt(-1), nullptr);

  EXPECT_EQ(CDeviceRecord::kFieldTotal, 13);
  EXPECT_EQ(CDeviceRecord().IndexOf("Device_Save_Config"), 12);
  EXPECT_EQ(CStoragesetRecord::kFieldTotal, 14);
  EXPECT_EQ(CStoragesetRecord().IndexOf("Set_Members_Present"), 13);
  EXPECT_EQ(CUnitRecord::kFieldTotal, 29);
  EXPECT_EQ(CUnitRecord().IndexOf("Host_Access"), 25);
  EXPECT_EQ(CHostConnectionRecord::kFieldTotal, 10);
  EXPECT_EQ(CHostConnectionRecord().IndexOf("Port_ID"), 9);
  EXPECT_EQ(CRemoteCopySetRecord::kFieldTotal, 14);
  EXPECT_EQ(CRemoteCopySetRecord().IndexOf("RC_Outstanding_IO"), 13);
  EXPECT_EQ(CAssociation().IndexOf("Assoc_Order_All"), 3);
}

TEST(RecordsTest, DefaultsOfUnitsAndTheRoot) {
  CUnitRecord unit;
  EXPECT_EQ(unit.Value(CUnitRecord::kStatus), "good");
  for (auto field : {CUnitRecord::kWriteHistoryLog, CUnitRecord::kCurrentSnapshot,
                     CUnitRecord::kSnapshotSource}) {
    EXPECT_EQ(unit.Value(field), "disable");
  }
  CSubsystemData data;
  const CSubsystemRecord* root = data.GetRecord();
  EXPECT_EQ(root->status.name, "status");
  EXPECT_EQ(root->status.value, "good");
  EXPECT_EQ(root->controller_count, 0);
  EXPECT_TRUE(root->controllers.empty());
  EXPECT_EQ(root->Controller(0), nullptr);
  EXPECT_EQ(root->Unit(5), nullptr);
  EXPECT_TRUE(root->associations.IsEmpty());

  CVirtualDiskRecord disk;
  EXPECT_EQ(disk.storageset->Value(CStoragesetRecord::kStatus), "good");
  EXPECT_EQ(disk.unit->Value(CUnitRecord::kSnapshotSource), "disable");
}

TEST(RecordsTest, ListReadersAreBoundedByTheEntriesHeld) {
  CFieldPair count("Set_Member_Num", "7");
  CPairList list(2);
  // ListCount takes the smaller of the count value and the entries held, so a count of 7 over two
  // entries gives 2; a negative count gives 0.
  EXPECT_EQ(ListCount(count, list), 2);
  count.value = "-3";
  EXPECT_EQ(ListCount(count, list), 0);
  // Reading past the end yields an empty string.
  EXPECT_EQ(ListEntry(list, 5), "");
}

TEST(RecordsTest, ReplacingAnAssociationFreesTheOldOne) {
  CAssociationMap map;
  map.SetAt("AS1", std::make_unique<CAssociation>());
  auto second = std::make_unique<CAssociation>();
  second->AddMember("RC2");
  // SetAt returns the stored pointer; the map still holds one entry under AS1, now the second
  // association.
  CAssociation* kept = map.SetAt("AS1", std::move(second));
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_EQ(map.Lookup("AS1"), kept);
  ASSERT_EQ(kept->members.size(), 1u);
  EXPECT_EQ(kept->members[0]->name.value, "RC2");
  EXPECT_EQ(map.Lookup("AS2"), nullptr);
}

}  // namespace
