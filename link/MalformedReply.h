// A reply whose text holds a NUL byte once the transport's framing (page lengths and
// padding, the agent's end marker) is gone is no text: it is not used, and the transport
// reports it with this code and text.
#pragma once

#include <string_view>

inline constexpr int kMalformedReply = -5;
inline constexpr const char* kMalformedReplyText = "The reply holds a NUL byte and was not used";

inline bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }
