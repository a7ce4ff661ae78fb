// A connection logged in to a simulated agent whose CLI records every line, and a main
// frame for the configuration file commands.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/agent/AgentEnvironment.h"
#include "tests/support/FakeCliEndpoint.h"
#include "tests/support/ScriptedUi.h"
#include "link/ConnectionManager.h"
#include "commands/ConfigFileCommands.h"

namespace vrel::test {

class FakeConfigFrame : public CConfigFileFrame {
 public:
  FakeConfigFrame() { SetFrameContext(this); }
  ~FakeConfigFrame() override { SetFrameContext(nullptr); }

  bool IsViewingFile() const override { return viewing; }
  void SetViewingFile(bool value) override { viewing = value; }
  CString GetStatusPaneText() const override { return pane; }
  void SetStatusPaneText(const CString& text) override { pane = text; }
  void DestroyMainWindow() override {}
  void CloseConnection() override { connection = nullptr; }

  CConnectionManager* GetConnection() const override { return connection; }
  bool ChooseConfigFile(const CConfigFileDialog& dialog, CString& path) override {
    dialogs.push_back(dialog);
    path = chosen.c_str();
    return !chosen.empty();
  }
  bool RunLoadConfigurationDialog(int& load_only) override {
    ++load_dialogs;
    load_only = load_only_answer;
    return load_ok;
  }
  void SetTitle(const CString& text) override { title = text.Str(); }
  void ShowViewedModel() override { ++shown; }
  void RefreshViews(CSubsystemRecord*) override { ++refreshed; }

  CConnectionManager* connection = nullptr;
  bool viewing = false;
  CString pane;
  std::string chosen;  // empty: the file dialog is cancelled
  std::vector<CConfigFileDialog> dialogs;
  int load_only_answer = 1;
  bool load_ok = true;
  int load_dialogs = 0;
  std::string title;
  int shown = 0;
  int refreshed = 0;
};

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
