// Replies that pair long lists with many lines naming their entries, built for a given size.
#pragma once

#include <string>

#include "platform/afx/CString.h"

namespace vrel::test {

inline std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// One disk used by D1..Dn, then one partition row per user, last user first: row i (from 1)
// gives D(n+1-i) the number i and the size 1000+i.
inline CString ManyPartitionRows(int users) {
  std::string reply = "DISK10000     disk             1    0    0                     D1\r\n";
  for (int i = 2; i <= users; ++i) reply += Numbered("D", i) + "\r\n";
  reply += "        Switches:\r\n        Size: 100 blocks\r\n        Partitions:\r\n";
  for (int i = 1; i <= users; ++i) {
    reply += "  " + std::to_string(i) + "  " + std::to_string(1000 + i) + " (   1.00 MB)  0  " +
             Numbered("D", users + 1 - i) + "\r\n";
  }
  return CString(reply);
}

// Stripesets S1..Sn, then mirrorsets M1..Mn; an even stripeset's member is its mirrorset Mi,
// an odd one's a disk Ni.
inline CString ManyStripesetsAndMirrorsets(int pairs) {
  std::string reply;
  for (int i = 1; i <= pairs; ++i) {
    reply += Numbered("S", i) + "  stripeset  " + Numbered(i % 2 == 0 ? "M" : "N", i) + "\r\n";
  }
  for (int i = 1; i <= pairs; ++i) {
    reply += Numbered("M", i) + "  mirrorset  " + Numbered("DISK", i) + "\r\n";
  }
  return CString(reply);
}

// One raidset with members DISK1..DISKn, then one state line per member, last member first;
// an even member is "FAILED", an odd one "NORMAL".
inline CString ManyMemberStateLines(int members) {
  std::string reply = "R1  raidset  DISK1  D1\r\n";
  for (int i = 2; i <= members; i += 2) {
    const std::string next = i < members ? "  " + Numbered("DISK", i + 1) : "";
    reply += "      " + Numbered("DISK", i) + next + "\r\n";
  }
  reply += "        Switches:\r\n        State:\r\n          NORMAL\r\n";
  for (int i = members; i >= 1; --i) {
    reply += "          " + Numbered("DISK", i) + " (member " + std::to_string(i - 1) + ") is " +
             (i % 2 == 0 ? "FAILED" : "NORMAL") + "\r\n";
  }
  return CString(reply);
}

// Units D1..Dn, each starting an access list (HOSTi) that no "State:" ends before the last line.
inline CString ManyOpenAccessLists(int units) {
  std::string reply;
  for (int i = 1; i <= units; ++i) {
    reply += "  " + Numbered("D", i) + "   " + Numbered("S", i) + "\r\n        LUN ID: " +
             Numbered("6000-1FE1-0000-0D60-", i) + "\r\n        Switches:\r\n        Access:\r\n" +
             "                " + Numbered("HOST", i) + "\r\n";
  }
  return CString(reply + "        State:\r\n");
}

// One unit whose switches hold n "Access:" lines in a row before its "State:".
inline CString RepeatedAccessLines(int lines) {
  std::string reply = "  D1   S1\r\n        LUN ID: 6000-1FE1\r\n        Switches:\r\n";
  for (int i = 0; i < lines; ++i) reply += "        Access:\r\n";
  return CString(reply + "        State:\r\n          ONLINE to this controller\r\n");
}

}  // namespace vrel::test
