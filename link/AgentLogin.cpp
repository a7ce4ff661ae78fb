/*
 * Client side of the agent login and the password scramble it sends. AgentLogin reads a "GENERAL:
 * level divisor" greeting, checks the granted level, and answers with the level and, from level 2
 * up, the scrambled password; it then reads the verdict. ScramblePassword pads the password to 16
 * bytes and treats them as four big-endian 32-bit words. It mixes them with the key from
 * LoadScrambleSettings, maps password bytes into the printable range, mixes again with the
 * greeting's divisor and writes 32 lowercase hex digits.
 */
#include "link/AgentLogin.h"

#include <bit>
#include <climits>
#include <cstring>
#include <utility>

#include "link/CommChannel.h"
#include "platform/win/Registry.h"

namespace {

constexpr int kScrambleBytes = 16;
constexpr int kWordBytes = 4;
constexpr int kWords = kScrambleBytes / kWordBytes;
constexpr int kLoginMessageLimit = 1024;
constexpr char kFirstPrintable = '!';
constexpr char kLastPrintable = '~';

constexpr const char* kDefaultKeyWord = "PellorAgentKey";
constexpr char kDefaultFill = '#';
constexpr std::uint32_t kDefaultModulus = 0x05A3C5E7;
constexpr std::uint8_t kDefaultPrintableOffset = 0x21;
constexpr std::uint8_t kDefaultPrintableModulus = 0x5E;

constexpr const char* kUnauthorized = "Unauthorized client, connection refused";
constexpr const char* kIncorrectType = "Socket message is incorrect type";

bool IsPrintable(char c) { return c >= kFirstPrintable && c <= kLastPrintable; }

void WipeBytes(void* bytes, std::size_t size) {
  // Volatile stores keep the zeroing from being dropped as dead writes.
  volatile auto* p = static_cast<volatile unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) p[i] = 0;
}

// Four 32-bit words from 16 bytes, the first byte of each the most significant, and back.
void LoadWords(const unsigned char* bytes, std::uint32_t* words) {
  unsigned char ordered[kScrambleBytes];
  std::memcpy(ordered, bytes, kScrambleBytes);
  // On little-endian hosts each word's bytes are reversed, so the first of every four bytes lands
  // in its word's most significant byte.
  if constexpr (std::endian::native == std::endian::little) ReverseByteGroups(ordered, kWordBytes, kWords);
  std::memcpy(words, ordered, kScrambleBytes);
  WipeBytes(ordered, sizeof ordered);
}

void StoreWords(const std::uint32_t* words, unsigned char* bytes) {
  std::memcpy(bytes, words, kScrambleBytes);
  if constexpr (std::endian::native == std::endian::little) ReverseByteGroups(bytes, kWordBytes, kWords);
}

unsigned char ToPrintable(unsigned char byte, const ScrambleSettings& settings) {
  // With the default offset 33, byte 5 becomes 38; with the default modulus 94, byte 200 becomes
  // 200 % 94 = 12, then 45. Bytes already in '!'..'~' pass unchanged.
  if (byte < static_cast<unsigned char>(kFirstPrintable)) return byte + settings.printable_offset;
  if (byte > static_cast<unsigned char>(kLastPrintable)) {
    byte %= settings.printable_modulus;
    if (byte < static_cast<unsigned char>(kFirstPrintable)) byte += settings.printable_offset;
  }
  return byte;
}

// Reads "GENERAL: %d %d" as sscanf would; false unless both numbers are there and in range.
bool ReadNumber(const char*& p, int& value) {
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (*p < '0' || *p > '9') return false;
  long long number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    number = number * 10 + (*p - '0');
    // Stops once past INT_MAX + 1 so the long long cannot overflow; that bound still lets
    // "-2147483648" through, while "2147483648" is refused below.
    if (number > static_cast<long long>(INT_MAX) + 1) return false;
  }
  number = negative ? -number : number;
  if (number > INT_MAX || number < INT_MIN) return false;
  value = static_cast<int>(number);
  return true;
}

bool ScanGreeting(const CString& greeting, int& level, int& divisor) {
  constexpr std::string_view kPrefix = "GENERAL:";
  // The prefix must open the greeting exactly, case included; text after the second number is
  // ignored.
  if (greeting.Str().compare(0, kPrefix.size(), kPrefix) != 0) return false;
  const char* p = greeting.GetString() + kPrefix.size();
  return ReadNumber(p, level) && ReadNumber(p, divisor);
}

}  // namespace

void ReverseByteGroups(unsigned char* buffer, int group_size, int group_count) {
  for (int group = 0; group < group_count; ++group) {
    unsigned char* first = buffer + group * group_size;
    for (int i = 0, j = group_size - 1; i < j; ++i, --j) std::swap(first[i], first[j]);
  }
}

ScrambleSettings LoadScrambleSettings() {
  const vrel::Registry registry;
  ScrambleSettings settings{};

  // Each setting that is missing or out of range falls back to its own default without touching
  // the others; the fill must be one printable character.
  const auto fill = registry.QueryString(kScrambleSettingsKey, "ScrambleFill");
  settings.fill = fill && fill->size() == 1 && IsPrintable((*fill)[0]) ? (*fill)[0] : kDefaultFill;

  auto key = registry.QueryString(kScrambleSettingsKey, "ScrambleKey");
  // A key longer than 16 characters or holding any character outside '!'..'~' is replaced whole by
  // the default; a short one is padded with the fill, so "abc" becomes "abc" and 13 fill
  // characters.
  bool usable = key && key->size() <= kScrambleBytes;
  for (std::size_t i = 0; usable && i < key->size(); ++i) usable = IsPrintable((*key)[i]);
  settings.key = usable ? *key : kDefaultKeyWord;
  settings.key.resize(kScrambleBytes, settings.fill);

  const auto modulus = registry.QueryDword(kScrambleSettingsKey, "ScrambleModulus");
  settings.modulus = modulus && *modulus != 0 ? *modulus : kDefaultModulus;
  const auto offset = registry.QueryDword(kScrambleSettingsKey, "PrintableOffset");
  settings.printable_offset = offset && *offset >= 33 && *offset <= 94
                                  ? static_cast<std::uint8_t>(*offset)
                                  : kDefaultPrintableOffset;
  const auto reduce = registry.QueryDword(kScrambleSettingsKey, "PrintableModulus");
  settings.printable_modulus = reduce && *reduce >= 1 && *reduce <= 127
                                   ? static_cast<std::uint8_t>(*reduce)
                                   : kDefaultPrintableModulus;
  return settings;
}

vrel::SecretText CCommChannel::ScramblePassword(const char* password, unsigned divisor) {
  const char* text = password ? password : "";
  const std::size_t length = strnlen(text, kMaxPasswordLength + 1);
  // A too-long password or a zero divisor gives an empty result; strnlen reads at most one
  // character past the limit.
  if (length > static_cast<std::size_t>(kMaxPasswordLength) || divisor == 0) return {};
  const ScrambleSettings settings = LoadScrambleSettings();

  unsigned char bytes[kScrambleBytes];
  std::memset(bytes, settings.fill, sizeof bytes);
  std::memcpy(bytes, text, length);
  std::uint32_t words[kWords];
  std::uint32_t key[kWords];
  LoadWords(bytes, words);
  LoadWords(reinterpret_cast<const unsigned char*>(settings.key.data()), key);
  // Arithmetic is in uint32_t, so the product wraps modulo 2^32; the modulus is nonzero because
  // the settings replace 0 with the default.
  for (int i = 0; i < kWords; ++i) words[i] = (words[i] % settings.modulus) * key[i];
  StoreWords(words, bytes);

  for (std::size_t i = 0; i < kScrambleBytes; ++i) {
    // Only bytes that came from the password are made printable; padding positions are reset to
    // the fill character before the second round.
    bytes[i] = i < length ? ToPrintable(bytes[i], settings) : static_cast<unsigned char>(settings.fill);
  }
  LoadWords(bytes, words);
  // Second round with the greeting's divisor: each word becomes its remainder times itself, again
  // wrapping.
  for (auto& word : words) word = (word % divisor) * word;
  StoreWords(words, bytes);

  static constexpr char kHex[] = "0123456789abcdef";
  std::string scrambled;
  scrambled.reserve(2 * kScrambleBytes);
  for (unsigned char byte : bytes) {
    scrambled += kHex[byte >> 4];
    scrambled += kHex[byte & 0x0F];
  }
  WipeBytes(bytes, sizeof bytes);
  WipeBytes(words, sizeof words);
  return vrel::SecretText(std::move(scrambled));
}

int CCommChannel::AgentLogin(const char* password, int level) {
  const char* text = password ? password : "";
  // The length limit is checked only from level 2 up, the only levels that send the password.
  if (level >= 2 && strnlen(text, kMaxPasswordLength + 1) > static_cast<std::size_t>(kMaxPasswordLength)) {
    SetError("The password is longer than 16 characters", 0);
    return -1;
  }
  CString greeting;
  if (!ReceiveUntilEnd(kLoginMessageLimit, kLoginMessageLimit, greeting)) return -1;
  int granted = 0;
  int divisor = 0;
  if (!ScanGreeting(greeting, granted, divisor)) {
    // A greeting that is not "GENERAL:" followed by two numbers counts as unauthorized when it
    // says so, and otherwise as the wrong message type.
    SetError(greeting.Find("Unauthorized") >= 0 ? kUnauthorized : kIncorrectType, 0);
    return -1;
  }
  if (granted < level) {
    SetError("Incorrect access level", 0);
    return -1;
  }

  std::string answer_text = std::to_string(level);
  if (level < 2) {
    // Below level 2 the answer is the level and five blanks, with no password and no newline.
    answer_text += "     ";
  } else {
    if (divisor == 0) {
      SetError(kIncorrectType, 0);
      return -1;
    }
    const vrel::SecretText scrambled = ScramblePassword(text, static_cast<unsigned>(divisor));
    answer_text.reserve(answer_text.size() + scrambled.Text().size() + 3);
    answer_text += ' ';
    answer_text += scrambled.Text();
    answer_text += " \n";
  }
  CString answer(std::move(answer_text));
  const bool sent = SendText(answer);
  // The answer holds the scrambled password, so it is wiped whether or not the send worked.
  SecureWipe(answer);
  if (!sent) return -1;

  CString verdict;
  if (!ReceiveUntilEnd(kLoginMessageLimit, kLoginMessageLimit, verdict)) return -1;
  // On "failed" the agent's closing message is read and its outcome ignored before the
  // unauthorized error; any other verdict counts as success and returns 0.
  if (verdict.Find("failed") >= 0) {
    CString closing;
    ReceiveUntilEnd(kLoginMessageLimit, kLoginMessageLimit, closing);
    SetError(kUnauthorized, 0);
    return -1;
  }
  return 0;
}
