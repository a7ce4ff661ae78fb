// Automation values as they travel between the programs: the few variant types that the
// dispatch methods use, and dispatch ids.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/win/WinTypes.h"

using VARTYPE = unsigned short;
using DISPID = LONG;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_BOOL = 11;

namespace vrel::ole {

// One argument or result: a 32-bit number, a text or a truth value.
using Variant = std::variant<std::monostate, LONG, std::string, bool>;
using Arguments = std::vector<Variant>;

// The variant type a value holds (VT_EMPTY for none).
VARTYPE TypeOf(const Variant& value);

}  // namespace vrel::ole
