// The window through which the program drives the physical view control: the control's
// dispatch members, and its events passed to the parent as WM_NOTIFY from the window's id.
#pragma once

#include "applet/physical/PhysicalViewControl.h"
#include "platform/ui/Wnd.h"

// Notification codes of the control's events: the event number, and the key release.
constexpr UINT PVN_CLICK = 1;
constexpr UINT PVN_DBLCLICK = 2;
constexpr UINT PVN_EVENT3 = 3;
constexpr UINT PVN_RCLICK = 4;
constexpr UINT PVN_KEYUP = 0x100;

// Events 1 to 4.
struct NMPHYSICALVIEW {
  NMHDR hdr;
  long location;
  long slot_code;
  long reserved;
  long x;
  long y;
  short button;
};

// The key release: the key code by reference, the shift state.
struct NMPHYSICALVIEWKEY {
  NMHDR hdr;
  short* key_code;
  short shift;
};

class CPhysicalView : public CWnd, private vrel::physical::PhysicalViewEvents {
 public:
  // Dispatch members of the control; each does nothing (or answers 0) without a window.
  void SetDefinitionFile(LPCTSTR path);
  CString GetDefinitionFile();
  void SetSlotState(long location, long slot_code, long reserved);
  long GetSlotState(long location);
  long IsHighlighted(long location);
  void SetHighlight(long location, long on);
  // The control's logical palette, or null without a window.
  const LOGPALETTE* GetPalette();

  // The control inside this window (made on first use), or null without a window.
  vrel::physical::PhysicalViewControl* Control();

 private:
  void OnSlotEvent(int event, long location, long slot_code, long reserved, long x, long y, short button) override;
  void OnKeyUp(short& key_code, short shift) override;
};
