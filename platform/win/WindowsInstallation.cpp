/*
 * Reads the version of the inspected Windows installation from its registry export, preferring the
 * numeric major and minor values and falling back to parsing the dotted version text.
 */
#include "platform/win/WindowsInstallation.h"

#include <charconv>

namespace vrel {

namespace {

constexpr const char* kCurrentVersionKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

std::optional<DWORD> ParseNumber(std::string_view text) {
  DWORD value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects empty text, a sign, spaces, trailing characters and values past 32 bits, so "3a" or ""
  // gives none.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

WindowsInstallation WindowsInstallation::FromEnvironment() {
  return WindowsInstallation(SystemRoot::FromEnvironment(), Registry());
}

WindowsInstallation::WindowsInstallation(SystemRoot root, Registry registry)
    : root_(std::move(root)), registry_(std::move(registry)) {}

std::optional<OsVersion> WindowsInstallation::Version() const {
  std::optional<DWORD> major = registry_.QueryDword(kCurrentVersionKey, "CurrentMajorVersionNumber");
  // A missing minor value counts as 0, so a major of 10 alone gives version 10.0.
  if (major) return OsVersion{*major, registry_.QueryDword(kCurrentVersionKey, "CurrentMinorVersionNumber").value_or(0)};
  std::optional<std::string> text = registry_.QueryString(kCurrentVersionKey, "CurrentVersion");
  if (!text) return std::nullopt;
  // Splits at the first dot: "5.1" gives 5 and 1, while "6.1.7600" gives none because "1.7600" is
  // not a whole number.
  std::size_t dot = text->find('.');
  if (dot == std::string::npos) return std::nullopt;
  std::optional<DWORD> high = ParseNumber(std::string_view(*text).substr(0, dot));
  std::optional<DWORD> low = ParseNumber(std::string_view(*text).substr(dot + 1));
  if (!high || !low) return std::nullopt;
  return OsVersion{*high, *low};
}

}  // namespace vrel
