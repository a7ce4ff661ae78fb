/*
 * Checks that TCP error codes are rendered as text with the host name inserted for some codes, and
 * how CErrorReport's third argument chooses between staying silent, beeping, and beeping with an
 * unowned stop box.
 */
#include "link/ErrorReport.h"

#include <gtest/gtest.h>

#include "tests/support/ScriptedUi.h"

namespace {

TEST(TcpErrorText, FormatsCodeAndHost) {
  EXPECT_EQ(GetTcpErrorText(10061, "agenthost"),
            "TCP Error: 10061 - WSAECONNREFUSED.\n\nConnection refused by 'agenthost'.  Agent may be inactive.");
  EXPECT_EQ(GetTcpErrorText(10009, "h"), "TCP Error: 10009 - WSAEBADF.");
  EXPECT_EQ(GetTcpErrorText(10064, "h"),
            "TCP Error: 10064 - WSAEHOSTDOWN. Host 'h'is down.\n\nA socket operation failed because the destination host is down.");
  EXPECT_EQ(GetTcpErrorText(10054, "h").Left(56), "TCP Error: 10054 - WSAECONNRESET. Connection reset by pe");
  // Codes with no entry, and code 0 with a null host, give an empty string.
  EXPECT_EQ(GetTcpErrorText(10010, "h"), "");
  EXPECT_EQ(GetTcpErrorText(0, nullptr), "");
}

TEST(ErrorReport, ModesBeepAndShowAStopBox) {
  vrel::test::ScriptedUi ui;
  // Mode 0 does nothing, mode 1 beeps, and mode 2 beeps and shows the box.
  CErrorReport silent("quiet", 5, 0);
  EXPECT_EQ(ui.Beeps(), 0);
  CErrorReport beep("beep", 5, 1);
  EXPECT_EQ(ui.Beeps(), 1);
  ui.ExpectBox("Lost 100%", IDOK, "An Error Occurred");
  CErrorReport box("Lost 100%", 5, 2);
  EXPECT_EQ(ui.Beeps(), 2);
  EXPECT_EQ(ui.Boxes().back().type, MB_OK | MB_ICONSTOP);
  EXPECT_FALSE(ui.Boxes().back().owned);
  EXPECT_EQ(box.Text(), "Lost 100%");
}

}  // namespace
