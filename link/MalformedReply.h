// Replies that are not used. A reply whose text holds a NUL byte once the transport's
// framing (page lengths and padding, the agent's end marker) is gone is no text; a reply
// longer than every transport holds is cut off; one still coming when the time or the turns
// that the longest reply takes are over is given up; a SCSI answer page that says it is
// longer than a page is refused. Each transport reports them with these codes, below the
// socket errors, so only the one command fails; it reads such a reply to its end (or drops
// the connection, or starts the next command afresh), so the next command starts in step.
#pragma once

#include <string>
#include <string_view>

inline constexpr int kMalformedReply = -5;
inline constexpr const char* kMalformedReplyText = "The reply holds a NUL byte and was not used";

// The most text a reply keeps, on every transport.
inline constexpr int kReplyLimit = 1024 * 1024;
inline constexpr int kOversizedReply = -6;

inline constexpr int kUnendingReply = -7;

// A SCSI answer page whose length runs past the page.
inline constexpr int kMalformedPageReply = -8;

inline bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

inline std::string OversizedReplyText(long long limit) {
  return "The reply is longer than " + std::to_string(limit) + " bytes and was not used";
}

// True for the codes above: the transport worked, the reply is unusable.
inline bool IsUnusableReply(int code) {
  return code == kMalformedReply || code == kOversizedReply || code == kUnendingReply ||
         code == kMalformedPageReply;
}
