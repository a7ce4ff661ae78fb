/*
 * Builds a session bus name from a ProgID by turning each dot-separated part into a valid element
 * and joining the parts after the fixed prefix.
 */
#include "platform/ole/BusNames.h"

#include <cctype>

namespace vrel::ole {

namespace {
// The bus's own limit on a name's length.
constexpr std::size_t kMaxBusName = 255;

bool IsNameCharacter(unsigned char c) { return std::isalnum(c) || c == '_'; }

std::string ElementOf(const std::string& part) {
  std::string element;
  for (unsigned char c : part) element += IsNameCharacter(c) ? static_cast<char>(std::tolower(c)) : '_';
  // A doubled dot gives an empty part, so "A..B" becomes "org.vrel.ole.a._.b".
  if (element.empty() || std::isdigit(static_cast<unsigned char>(element.front()))) element.insert(0, "_");
  return element;
}
}  // namespace

std::string BusNameOf(const std::string& progid) {
  if (progid.empty()) return {};
  std::string name = kBusNamePrefix;
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = progid.find('.', start);
    name += ElementOf(progid.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    // The length limit is checked only once, on the whole name after every element is built.
    if (dot == std::string::npos) return name.size() <= kMaxBusName ? name : std::string();
    name += '.';
    start = dot + 1;
  }
}

}  // namespace vrel::ole
