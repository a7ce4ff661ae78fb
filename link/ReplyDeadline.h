// The end of the time a whole reply may take, on the real clock that socket and serial
// waits run on.
#pragma once

#include <algorithm>
#include <chrono>
#include <climits>

class CReplyDeadline {
 public:
  explicit CReplyDeadline(long long ms) : end_(Clock::now() + std::chrono::milliseconds(ms)) {}

  // Milliseconds left, rounded up: 0 only once the deadline has passed.
  int LeftMs() const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
  }
  bool Passed() const { return Clock::now() >= end_; }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point end_;
};
