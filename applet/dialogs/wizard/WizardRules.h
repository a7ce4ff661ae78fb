// The rules the add-virtual-disk wizard's pages share: RAID levels, member limits, the
// capacity a selection offers, and the checks of what the user types.
#pragma once

#include <cstdint>

#include "platform/afx/CString.h"

// The wizard's RAID levels, in the order of the first page's radio buttons.
enum AvdRaidLevel : int { kAvdRaid0 = 0, kAvdRaid1 = 1, kAvdRaid10 = 2, kAvdRaid5 = 3, kAvdJbod = 4, kAvdLevels = 5 };

// What the pages show and send for one level.
struct AvdLevelTexts {
  const char* description;  // the first page's text for the radio button
  const char* summary;      // the RAID level line of the capacity and confirm pages
  const char* hint;         // the device page's hint
  const char* keyword;      // the storage set type
  const char* prefix;       // the name prefix of a new set (none for JBOD)
  int max_members;
  const char* too_many;     // the box for a selection above max_members
};

// The texts of a level; level 0's for a value outside the levels.
const AvdLevelTexts& LevelTexts(int level);

// The capacity in 512-byte blocks that n members of at least m blocks each give at a level.
// group_first: the first member is an existing device group or partition, which gives its
// own capacity whole.
std::int64_t OfferedBlocks(int level, std::int64_t n, std::int64_t m, bool group_first);

// Megabytes typed into the capacity page: digits with at most one decimal point (an empty
// text is 0). False for anything else ("12a3", "1.2.3", "-5").
bool ReadMegabytes(const CString& text, double& megabytes);
// Decimal megabytes as 512-byte blocks, rounded to the nearest block.
std::int64_t MegabytesToBlocks(double megabytes);
// Blocks as decimal megabytes, "%0.2f".
CString BlocksToMegabytesText(std::int64_t blocks);
// The leading decimal digits of a text as a block count (0 without digits; saturates).
std::int64_t ReadBlocks(const CString& text);

// The strip size: "DEFAULT" (any case) or a whole decimal number from 16 to maximum.
bool IsStripSize(const CString& text, int maximum);

// The refusal of a unit name (trimmed) by its form (D0 to D199 without leading zeros), or
// null when the form is good.
const char* UnitNameFault(const CString& name);
