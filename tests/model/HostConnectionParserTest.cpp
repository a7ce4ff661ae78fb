/*
 * Checks CSubsystemData::ParseHostConnections on a connection listing reply. A name line starts a
 * connection, and the HOST_ID/ADAPTER_ID line under it fills in the host and port ids. Online
 * lines carry an address and a status word, while offline lines have "offline" in the address
 * column. After ParseController, the status of online connections is expected to read "Online Top"
 * or "Online Bottom", depending on which controller is on top.
 */
#include <gtest/gtest.h>

#include "tests/model/ParserFixtures.h"
#include "model/SubsystemData.h"

namespace {

using H = CHostConnectionRecord;

CString ConnectionReply() {
  return Lines({
      "Connection                                                                Unit",
      "   Name      Operating system    Controller  Port    Address    Status    Offset",
      "",
      "!NEWCON00      WINNT          THIS      1    011000     OL this        0",
      "           HOST_ID=1000-0000-C920-A7D8         ADAPTER_ID=1000-0000-C921-A7D8",
      "!NEWCON01      SUN            OTHER     2    011100     OL other     100",
      "           HOST_ID=1000-0000-C920-A7D9         ADAPTER_ID=1000-0000-C921-A7D9",
      "HOST3          WINNT          OTHER     1    offline                  10",
      "           HOST_ID=1000-0000-C920-A7DA         ADAPTER_ID=1000-0000-C921-A7DA",
      "HOST4          WINNT          THIS      1    offline                  0",
      "HOST5          WINNT          THIS      1    offline                  0",
      "           ADAPTER_ID=1000-0000-C921-A7DC",
  });
}

TEST(HostConnectionParserTest, OnlineAndOfflineConnections) {
  CSubsystemData data;
  data.ParseHostConnections(ConnectionReply());
  const CSubsystemRecord* root = data.GetRecord();
  // The reply has five names but gives three records. HOST4 has no id line and HOST5 has only an
  // ADAPTER_ID, and neither is expected among them.
  ASSERT_EQ(root->HostConnectionCount(), 3);

  const H& online = *root->HostConnection(0);
  EXPECT_EQ(online.Value(H::kHostName), "!NEWCON00");
  EXPECT_EQ(online.Value(H::kOperatingSystem), "WINNT");
  EXPECT_EQ(online.Value(H::kController), "THIS");
  EXPECT_EQ(online.Value(H::kPort), "1");
  EXPECT_EQ(online.Value(H::kAddress), "011000");
  EXPECT_EQ(online.Value(H::kUnitOffset), "0");
  EXPECT_EQ(online.Value(H::kHostId), "1000-0000-C920-A7D8");
  EXPECT_EQ(online.Value(H::kPortId), "1000-0000-C921-A7D8");
  EXPECT_EQ(online.Value(H::kOldHostName), "");
  EXPECT_EQ(root->HostConnection(1)->Value(H::kUnitOffset), "100");

  // The word "offline" is expected to become status "Offline" with an empty address, while the
  // offset "10" is still read from the last column.
  const H& offline = *root->HostConnection(2);
  EXPECT_EQ(offline.Value(H::kHostName), "HOST3");
  EXPECT_EQ(offline.Value(H::kStatus), "Offline");
  EXPECT_EQ(offline.Value(H::kAddress), "");
  EXPECT_EQ(offline.Value(H::kUnitOffset), "10");
}

// Each case first parses the "this" controller. With SCSI address 7 that controller is the bottom
// one, so the THIS connection reads "Online Bottom" and the OTHER connection "Online Top"; address
// 6 swaps them.
TEST(HostConnectionParserTest, TheSideFollowsTheTopController) {
  struct Case {
    const char* address_line;
    const char* this_side;
    const char* other_side;
  } cases[] = {
      // In the "80" family the controller at SCSI ID 7 is the bottom one.
      {"Device Port SCSI address 7", "Online Bottom", "Online Top"},
      {"Device Port SCSI address 6", "Online Top", "Online Bottom"},
  };
  for (const Case& c : cases) {
    CSubsystemData data;
    data.ParseController(Lines({"Controller:", "VRC80 VS1 Software V85S-0, Hardware E11", "a",
                                "b", "c", "Not configured for dual-redundancy", c.address_line}),
                         "this");
    data.ParseHostConnections(ConnectionReply());
    const CSubsystemRecord* root = data.GetRecord();
    EXPECT_EQ(root->HostConnection(0)->Value(H::kStatus), c.this_side) << c.address_line;
    EXPECT_EQ(root->HostConnection(1)->Value(H::kStatus), c.other_side) << c.address_line;
  }
}

}  // namespace
