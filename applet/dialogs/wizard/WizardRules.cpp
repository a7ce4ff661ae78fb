/*
 * Holds the per-level texts and limits that the wizard pages share, capacity conversions between
 * megabytes and 512-byte blocks, and the strip size and unit name checks. kLevels follows the
 * order of the RAID level page's kRadios: RAID 0, 1, 0+1, 3/5, JBOD.
 */
#include "applet/dialogs/wizard/WizardRules.h"

#include <cstdio>
#include <limits>

namespace {

constexpr const char* kTooMany24 = "Your selections must be 24 or less devices.";

constexpr AvdLevelTexts kLevels[kAvdLevels] = {
    {"Creates a virtual disk with maximum speed.", "0 (striped device)",
     "Select at least 2 devices or a partitioned device group to make a RAID 0 virtual disk.", "stripeset",
     "DvGrpS", 24, kTooMany24},
    {"Creates a virtual disk with maximum availability.", "1 (mirrored device)",
     "Select at least 1 devices to make RAID 1 virtual disk.", "mirrorset", "DvGrpM", 6,
     "Your selections must be 6 or less devices."},
    {"Creates a virtual disk with high speed, high availability and high capacity attributes.",
     "0+1 (striped mirrored device)", "Select at least 2 devices to make a RAID 0+1 virtual disk.", "raid10",
     "DvGrpSM", 24, kTooMany24},
    {"Creates a high capacity virtual disk with high availability.", "3/5 (striped parity device)",
     "Select at least 3 devices to make a RAID 3/5 virtual disk.", "raidset", "DvGrpR", 14,
     "Your selections must be 14 or less devices."},
    {"Creates a virtual disk with maximum capacity.", "JBOD (individual device)",
     "Select only 1 device to make a JBOD virtual disk.", "JBOD", "", 1, "You must make only 1 device selection."},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// An out-of-range level, such as -1 before one is chosen, falls back to the RAID 0 entry.
const AvdLevelTexts& LevelTexts(int level) { return kLevels[level >= 0 && level < kAvdLevels ? level : 0]; }

// n is the member count and m the smallest member's blocks. RAID 0+1 with 4 members of 100 offers
// 200 and with 5 offers 300, but exactly 2 members offer 2 * m. RAID 3/5 offers n - 1 members
// unless a group comes first.
std::int64_t OfferedBlocks(int level, std::int64_t n, std::int64_t m, bool group_first) {
  switch (level) {
    case kAvdRaid0: return n * m;
    case kAvdRaid10:
      if (n == 2) return 2 * m;
      return n % 2 == 0 ? n * m / 2 : (n + 1) * m / 2;
    case kAvdRaid5: return group_first ? m : (n - 1) * m;
    default: return m;
  }
}

// Only digits and one point are accepted. "12.5" gives 12.5; a second point, a sign or a space
// returns false; empty text gives 0.
bool ReadMegabytes(const CString& text, double& megabytes) {
  double whole = 0, scale = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (c == '.' && scale == 0) {
      scale = 1;
    } else if (IsDigit(c)) {
      if (scale == 0) {
        whole = whole * 10 + (c - '0');
      } else {
        scale /= 10;
        whole += (c - '0') * scale;
      }
    } else {
      return false;
    }
  }
  megabytes = whole;
  return true;
}

std::int64_t MegabytesToBlocks(double megabytes) {
  // 0.001953125 is 1/512. 1 MB is 1,000,000 bytes, or 1953.125 blocks, which rounds to 1953. Huge
  // values clamp to the largest int64.
  const double blocks = megabytes * 1000000 * 0.001953125 + 0.5;
  if (blocks >= static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
    return std::numeric_limits<std::int64_t>::max();
  }
  return static_cast<std::int64_t>(blocks);
}

CString BlocksToMegabytesText(std::int64_t blocks) {
  CString text;
  // 1953 blocks print as "1.00".
  text.Format("%0.2f", static_cast<double>(blocks) * 512 * 0.000001);
  return text;
}

std::int64_t ReadBlocks(const CString& text) {
  std::int64_t blocks = 0;
  // Reads only the leading digits, so "2048 KB" gives 2048 and empty text gives 0. A value that
  // would overflow clamps to the largest int64.
  for (int i = 0; i < text.GetLength() && IsDigit(text[i]); ++i) {
    if (blocks > (std::numeric_limits<std::int64_t>::max() - 9) / 10) return std::numeric_limits<std::int64_t>::max();
    blocks = blocks * 10 + (text[i] - '0');
  }
  return blocks;
}

bool IsStripSize(const CString& text, int maximum) {
  if (text.CompareNoCase("DEFAULT") == 0) return true;
  // The 6-digit limit keeps the value within int; "8" fails the lower bound of 16.
  if (text.IsEmpty() || text.GetLength() > 6) return false;
  int value = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (!IsDigit(text[i])) return false;
    value = value * 10 + (text[i] - '0');
  }
  return value >= 16 && value <= maximum;
}

const char* UnitNameFault(const CString& name) {
  constexpr const char* blank =
      "Names can not be blank, have spaces, or lack a number.  Please enter a valid Name (i.e.D0-D199).";
  constexpr const char* character = "Invalid character in Name.  Please enter a valid Name (i.e.D0-D199).";
  constexpr const char* first = "The Name's first letter must be a 'D'.  Please enter a valid Name (i.e.D0-D199).";
  constexpr const char* zeros =
      "The Name can not have any leading 0s (zeros).  Please enter a valid Name (i.e.D0-D199).";
  constexpr const char* invalid = "Invalid virtual disk Name. Please enter a valid Name (i.e.D0-D199).";
  const int length = name.GetLength();
  // The first failing check's text is returned. "D 1" is blank, "E1" has an invalid character,
  // "1D" has a wrong first letter, "D01" has a leading zero, and "D200" and "DD1" are invalid;
  // "D0" and "d15" pass.
  if (length < 2 || name.Find(' ') >= 0) return blank;
  for (int i = 0; i < length; ++i) {
    if (!IsDigit(name[i]) && name[i] != 'D' && name[i] != 'd') return character;
  }
  if (name[0] != 'D' && name[0] != 'd') return first;
  int number = 0;
  bool letter = false;
  // At most three characters after the D are read; a longer name fails the length check.
  for (int i = 1; i < 4 && i < length; ++i) {
    letter = letter || !IsDigit(name[i]);
    if (!letter) number = number * 10 + (name[i] - '0');
  }
  if (name[1] == '0' && (number > 0 || length > 2)) return zeros;
  if (number > 199 || letter || length > 4) return invalid;
  return nullptr;
}
