// A main frame for the configuration file commands: it records what they asked of it, and
// answers the file and Load Configuration dialogs as set.
#pragma once

#include <string>
#include <vector>

#include "commands/ConfigFileCommands.h"
#include "link/ConnectionManager.h"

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

}  // namespace vrel::test
