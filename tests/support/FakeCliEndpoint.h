// A CLI endpoint for transport tests: answers each line from a table (an echo of the line by
// default) and records what it was asked.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sim/CliEndpoint.h"

namespace vrel::test {

class FakeCliEndpoint : public sim::CliEndpoint {
 public:
  // Unknown lines are answered "reply to " + the line + line_end.
  explicit FakeCliEndpoint(std::vector<std::string> subsystems = {"SUB1"}, std::string line_end = "\r\n")
      : subsystems_(std::move(subsystems)), line_end_(std::move(line_end)) {}

  void SetReply(const std::string& line, const std::string& reply) {
    std::lock_guard<std::mutex> hold(lock_);
    replies_[line] = reply;
  }
  std::vector<std::string> Asked() const {
    std::lock_guard<std::mutex> hold(lock_);
    return asked_;
  }
  std::vector<std::string> Subsystems() const override { return subsystems_; }
  std::string Execute(const std::string& subsystem, const std::string& line) override {
    std::lock_guard<std::mutex> hold(lock_);
    asked_.push_back(subsystem + ":" + line);
    const auto found = replies_.find(line);
    return found != replies_.end() ? found->second : "reply to " + line + line_end_;
  }

 private:
  const std::vector<std::string> subsystems_;
  const std::string line_end_;
  mutable std::mutex lock_;
  std::map<std::string, std::string> replies_;
  std::vector<std::string> asked_;
};

}  // namespace vrel::test
