// A connection logged in to a simulated agent whose CLI records every line, and a main
// frame for the configuration file commands.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/commands/FakeConfigFrame.h"
#include "tests/support/agent/AgentEnvironment.h"
#include "tests/support/FakeCliEndpoint.h"
#include "tests/support/ScriptedUi.h"
#include "link/ConnectionManager.h"

namespace vrel::test {

class CommandFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(environment_.Started());
    connection_ = environment_.Connect("SUB1");
    ASSERT_TRUE(connection_);
    frame_.connection = connection_.get();
  }
  void TearDown() override {
    frame_.connection = nullptr;
    connection_.reset();
  }
  CSubsystemRecord& Live() { return *connection_->GetSubsystemRecord(); }
  // The CLI lines the controller received, in order.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const std::string& asked : endpoint_.Asked()) lines.push_back(asked.substr(asked.find(':') + 1));
    return lines;
  }
  // The received lines that begin with one of the prefixes.
  std::vector<std::string> LinesStartingWith(std::initializer_list<const char*> prefixes) const {
    std::vector<std::string> kept;
    for (const std::string& line : Lines()) {
      for (const char* prefix : prefixes) {
        if (line.rfind(prefix, 0) == 0) {
          kept.push_back(line);
          break;
        }
      }
    }
    return kept;
  }

  ScriptedUi ui_;
  FakeConfigFrame frame_;
  FakeCliEndpoint endpoint_;
  AgentEnvironment environment_{endpoint_};
  std::unique_ptr<CConnectionManager> connection_;
};

}  // namespace vrel::test
