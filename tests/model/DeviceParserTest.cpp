/*
 * Checks how CSubsystemData::ParseDevices turns a device listing reply into device records. Header
 * and blank lines give no device, and each line starting with a name begins one. The indented
 * lines below that line add used-by names, information text, switches, size and partition rows.
 * Each record exposes its fields through Value with the D constants. It also keeps three lists,
 * used_by, partition_numbers and partition_sizes, which the tests expect to stay the same length
 * and index for index in step, including for replies with thousands of users.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/model/HostileReplies.h"
#include "tests/model/ParserFixtures.h"
#include "model/SubsystemData.h"

namespace {

using D = CDeviceRecord;

// The first device lists D1 and D2 on two lines, so its used-by count is "2". Switch words come
// back as "enable" or "disable", and the requested rate comes back as its number or as
// "asynchronous". A "Misconfigured device" line sets status "bad" and becomes the information
// text.
TEST(DeviceParserTest, DeviceLineDescriptionAndSwitches) {
  CSubsystemData data;
  CDeviceArray& devices = data.ParseDevices(Lines({
      "Name          Type          Port Targ  Lun                     Used by",
      "------------------------------------------------------------------------------",
      "",
      "DISK10000     disk             1    0    0                     D1",
      "                                                               D2",
      "        VREL     BD009122C6 3B05",
      "        Switches:",
      "          TRANSPORTABLE",
      "          TRANSFER_RATE_REQUESTED = 20MHZ (synchronous 20.00 MHZ negotiated)",
      "        Size: 17773524 blocks",
      "DISK20000     disk             2    0    0",
      "        Switches:",
      "          NOTRANSPORTABLE",
      "          TRANSFER_RATE_REQUESTED = ASYNCHRONOUS",
      "TAPE30000     passthrough tape 3    0    0",
      "DISK40000     disk             4    0    0",
      "        Misconfigured device: label mismatch",
  }));
  ASSERT_EQ(devices.size(), 4u);
  const D& first = *devices[0];
  EXPECT_EQ(first.Value(D::kNameStart), "DISK10000");
  EXPECT_EQ(first.Value(D::kType), "disk");
  EXPECT_EQ(first.Value(D::kPort), "1");
  EXPECT_EQ(first.Value(D::kTarget), "0");
  EXPECT_EQ(first.Value(D::kLun), "0");
  EXPECT_EQ(first.Value(D::kUsedByNum), "2");
  ASSERT_EQ(first.used_by.size(), 2u);
  EXPECT_EQ(first.used_by[1].value, "D2");
  // Both partition lists are expected to match used_by in length even though this device has no
  // Partitions section.
  EXPECT_EQ(first.partition_numbers.size(), 2u);
  EXPECT_EQ(first.partition_sizes.size(), 2u);
  EXPECT_EQ(first.Value(D::kInformation), "VREL     BD009122C6 3B05");
  EXPECT_EQ(first.Value(D::kTransportable), "enable");
  // "20MHZ (synchronous 20.00 MHZ negotiated)" is expected to reduce to the bare "20".
  EXPECT_EQ(first.Value(D::kTransfer), "20");
  EXPECT_EQ(first.Value(D::kSize), "17773524");

  const D& second = *devices[1];
  EXPECT_EQ(second.Value(D::kUsedByNum), "0");
  EXPECT_TRUE(second.used_by.empty());
  EXPECT_EQ(second.Value(D::kTransportable), "disable");
  EXPECT_EQ(second.Value(D::kTransfer), "asynchronous");

  // The two-word type "passthrough tape" yields "tape", and the port is still read as "3".
  EXPECT_EQ(devices[2]->Value(D::kType), "tape");
  EXPECT_EQ(devices[2]->Value(D::kPort), "3");

  EXPECT_EQ(devices[3]->Value(D::kStatus), "bad");
  EXPECT_EQ(devices[3]->Value(D::kInformation), "Misconfigured device: label mismatch");
}

// Row 1 names D1, which must land on used_by[1] and not on D10, whose name begins with "D1". Row 3
// names no user and adds "unassigned", and the row ending in "free" adds "free", so the count
// rises from 2 to 4. The free row has no number, so its partition number is "".
TEST(DeviceParserTest, PartitionRowsTieToTheirUsersByWholeName) {
  CSubsystemData data;
  CDeviceArray& devices = data.ParseDevices(Lines({
      "DISK10000     disk             1    0    0                     D10",
      "                                                               D1",
      "        Switches:",
      "        Size: 17773524 blocks",
      "        Configuration being backed up on this container",
      "        Partitions:",
      "          Partition number        Size               Starting Block     Used by",
      "          ---------------------------------------------------------------------",
      "            1              4000000 (   2048.00 MB)           0          D1",
      "            2              4000000 (   2048.00 MB)     4000001          D10",
      "            3              4000000 (   2048.00 MB)     8000002",
      "                           5773521 (   2955.98 MB)    12000003          free",
      "        Configuration being backed up on this container",
  }));
  ASSERT_EQ(devices.size(), 1u);
  const D& d = *devices[0];
  ASSERT_EQ(d.Value(D::kUsedByNum), "4");
  const char* users[] = {"D10", "D1", "unassigned", "free"};
  const char* numbers[] = {"2", "1", "3", ""};
  const char* sizes[] = {"4000000", "4000000", "4000000", "5773521"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(d.used_by[i].value, users[i]) << i;
    EXPECT_EQ(d.partition_numbers[i].value, numbers[i]) << i;
    EXPECT_EQ(d.partition_sizes[i].value, sizes[i]) << i;
  }
  // The section ends with the "Configuration being backed up" line, so saved configuration is
  // "enable"; the next test reverses this.
  EXPECT_EQ(d.Value(D::kSaveConfig), "enable");
}

// The backup line is followed by "Partitions:", and the result is "disable", so only the section's
// last line decides.
TEST(DeviceParserTest, TheLastLineOfTheSizeSectionDecidesTheSavedConfiguration) {
  CSubsystemData data;
  CDeviceArray& devices = data.ParseDevices(Lines({
      "DISK10000     disk             1    0    0",
      "        Switches:",
      "        Size: 100 blocks",
      "        Configuration being backed up on this container",
      "        Partitions:",
  }));
  EXPECT_EQ(devices[0]->Value(D::kSaveConfig), "disable");
}

// 20000 users arrive one per line, and the single partition row names D20000. Its number and size
// must land at index 19999, while index 0 keeps an empty number and all three lists stay 20000
// long.
TEST(DeviceParserTest, ALongUsedByListKeepsItsParallelListsInStep) {
  constexpr int kUsers = 20000;
  CString reply = "DISK10000     disk             1    0    0                     D1\n";
  for (int i = 2; i <= kUsers; ++i) reply += CString("D") + std::to_string(i).c_str() + "\n";
  reply += Lines({"        Switches:", "        Size: 100 blocks", "        Partitions:",
                  "            7              50 (   2048.00 MB)           0          D20000"});
  CSubsystemData data;
  CDeviceArray& devices = data.ParseDevices(reply);
  ASSERT_EQ(devices.size(), 1u);
  const D& d = *devices[0];
  EXPECT_EQ(d.Value(D::kUsedByNum), "20000");
  ASSERT_EQ(d.used_by.size(), static_cast<std::size_t>(kUsers));
  ASSERT_EQ(d.partition_numbers.size(), static_cast<std::size_t>(kUsers));
  ASSERT_EQ(d.partition_sizes.size(), static_cast<std::size_t>(kUsers));
  EXPECT_EQ(d.used_by[kUsers - 1].value, "D20000");
  EXPECT_EQ(d.partition_numbers[kUsers - 1].value, "7");
  EXPECT_EQ(d.partition_sizes[kUsers - 1].value, "50");
  EXPECT_EQ(d.partition_numbers[0].value, "");
}

// Each row names a user near the end of a long used-by list; every user still gets its own row,
// as with three users.
TEST(DeviceParserTest, PartitionRowsFindTheirUsersInALongList) {
  // The sizes 3 and 3000 run the same checks, so a long list must give the same pairing as a short
  // one.
  for (const int users : {3, 3000}) {
    CSubsystemData data;
    CDeviceArray& devices = data.ParseDevices(vrel::test::ManyPartitionRows(users));
    ASSERT_EQ(devices.size(), 1u);
    const D& d = *devices[0];
    ASSERT_EQ(d.Value(D::kUsedByNum), std::to_string(users).c_str());
    for (int j = 1; j <= users; ++j) {
      const auto at = static_cast<std::size_t>(j - 1);
      // User Dj is named by row users+1-j. For example, with 3 users and j = 1 that is row 3, so
      // D1 gets number "3" and size "1003".
      const int row = users + 1 - j;
      ASSERT_EQ(d.used_by[at].value, vrel::test::Numbered("D", j).c_str());
      ASSERT_EQ(d.partition_numbers[at].value, std::to_string(row).c_str()) << users << ' ' << j;
      ASSERT_EQ(d.partition_sizes[at].value, std::to_string(1000 + row).c_str()) << j;
    }
  }
}

// Rows of a free area and of an unassigned partition add entries that later rows can name.
TEST(DeviceParserTest, PartitionRowsNameTheEntriesEarlierRowsAdded) {
  // Trace: row 3 names no one and adds an "unassigned" entry. The "free" row adds a "free" entry,
  // and row 5 adds a second "unassigned". The row starting "free" names the free entry, giving it
  // number "free" and size "7". Row 8 names the first "unassigned", overwriting 3/40 with 8/80,
  // and row 9 names D1.
  CSubsystemData data;
  CDeviceArray& devices = data.ParseDevices(Lines({
      "DISK10000     disk             1    0    0                     D1",
      "        Switches:",
      "        Size: 100 blocks",
      "        Partitions:",
      "            3              40 (   1.00 MB)     8000002",
      "                           50 (   1.00 MB)    12000003          free",
      "            5              60 (   1.00 MB)     8000002",
      "free 7 70 ( 1.00 MB) 0",
      "            8              80 (   1.00 MB)       0   unassigned",
      "            9              90 (   1.00 MB)       0   D1",
  }));
  const D& d = *devices[0];
  ASSERT_EQ(d.Value(D::kUsedByNum), "4");
  const char* users[] = {"D1", "unassigned", "free", "unassigned"};
  // Only a row that starts with the word names "free": one with "free" further on is a free area.
  const char* numbers[] = {"9", "8", "free", "5"};
  const char* sizes[] = {"90", "80", "7", "60"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(d.used_by[i].value, users[i]) << i;
    EXPECT_EQ(d.partition_numbers[i].value, numbers[i]) << i;
    EXPECT_EQ(d.partition_sizes[i].value, sizes[i]) << i;
  }
}

// A one-device parse is followed by an empty reply, and both the returned array and the record's
// count are 0. A second ParseDevices call therefore replaces the earlier devices rather than
// adding to them.
TEST(DeviceParserTest, AnEmptyReplyLeavesNoDevices) {
  CSubsystemData data;
  data.ParseDevices(Lines({"DISK10000     disk             1    0    0"}));
  EXPECT_EQ(data.ParseDevices("").size(), 0u);
  EXPECT_EQ(data.GetRecord()->DeviceCount(), 0);
}

}  // namespace
