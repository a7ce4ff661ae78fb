// An update-UI target that records what a handler decides.
#pragma once

#include "platform/ui/CmdUI.h"

namespace vrel::test {

class RecordingCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    CCmdUI::Enable(on);
    enabled = on;
  }
  BOOL enabled = -1;
};

}  // namespace vrel::test
