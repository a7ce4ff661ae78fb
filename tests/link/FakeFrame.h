// A main frame context for tests: records what the link does to the main window.
#pragma once

#include <string>
#include <vector>

#include "link/FrameContext.h"

namespace vrel::test {

class FakeFrame : public CFrameContext {
 public:
  // Registers itself as the frame context for its whole lifetime and clears it on destruction, so
  // only one instance should be alive at a time.
  FakeFrame() { SetFrameContext(this); }
  ~FakeFrame() override { SetFrameContext(nullptr); }

  CConnectionManager* GetConnection() const override { return connection; }
  bool IsViewingFile() const override { return viewing; }
  void SetViewingFile(bool value) override { viewing = value; }
  CString GetStatusPaneText() const override { return pane; }
  void SetStatusPaneText(const CString& text) override {
    pane = text;
    // Every text set is also appended, so tests can see intermediate status texts.
    pane_history.push_back(text.Str());
  }
  // Only counts the calls, so a test can assert that the window was destroyed once.
  void DestroyMainWindow() override { ++destroyed; }
  void CloseConnection() override { connection = nullptr; }

  CConnectionManager* connection = nullptr;
  bool viewing = false;
  int destroyed = 0;
  CString pane = "Ready";
  std::vector<std::string> pane_history;
};

}  // namespace vrel::test
