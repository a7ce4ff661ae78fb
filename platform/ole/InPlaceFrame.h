// The frame of a document shown inside its client's window. In-place activation does not
// happen on this platform; the class carries the frame's commands and control bars.
#pragma once

#include "platform/ui/Frame.h"

class COleIPFrameWnd : public CFrameWnd {
 public:
  // Creates the control bars in the client's frame (frame) and the client's document
  // frame; FALSE fails the activation.
  virtual BOOL OnCreateControlBars(CFrameWnd* /*frame*/, CFrameWnd* /*doc_frame*/) { return TRUE; }
};
