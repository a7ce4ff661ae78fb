// The agent login's password scramble and its settings. The login itself is
// CCommChannel::AgentLogin; the host agent scrambles with the same settings to check it.
#pragma once

#include <cstdint>
#include <string>

// The registry key of the scramble settings. Its values, each with a default used when it is
// absent or unusable:
//   "ScrambleKey"       text, up to 16 printable characters, filled up with the fill character
//   "ScrambleFill"      text, one printable character other than the blank
//   "ScrambleModulus"   dword, not 0
//   "PrintableOffset"   dword, 33..94: added to bytes below '!'
//   "PrintableModulus"  dword, 1..127: reduces bytes above '~'
constexpr const char* kScrambleSettingsKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvex\\Tessaly\\Applets\\VrelmontV85\\AgentLogin";

struct ScrambleSettings {
  std::string key;  // exactly 16 characters
  char fill;
  std::uint32_t modulus;
  std::uint8_t printable_offset;
  std::uint8_t printable_modulus;
};

// The settings from the registry store in force.
ScrambleSettings LoadScrambleSettings();

// Reverses the byte order inside each of group_count groups of group_size bytes, in place.
void ReverseByteGroups(unsigned char* buffer, int group_size, int group_count);
