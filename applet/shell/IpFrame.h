// The frame of the applet inside the console's window: its toolbar in the console's frame,
// and the commands it hands to the main frame.
#pragma once

#include "platform/ole/InPlaceFrame.h"
#include "platform/ui/ControlBars.h"

class CInPlaceFrame : public COleIPFrameWnd {
 public:
  // The toolbar of resource 4 in the console's frame, docked and shown.
  BOOL OnCreateControlBars(CFrameWnd* frame, CFrameWnd* doc_frame) override;
  // Add Virtual Disk and Update Controller Software run in the main frame.
  void OnAddVirtualDisk();
  void OnUpdateControllerSoftware();
  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  CToolBar m_toolBar;
};
