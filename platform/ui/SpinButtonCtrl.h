// Up-down controls: a pair of arrows that step a position within a range. Before each step
// the user makes, the parent gets UDN_DELTAPOS and may refuse it; after it, WM_VSCROLL. With
// UDS_SETBUDDYINT the buddy window (set, or with UDS_AUTOBUDDY the control before this one)
// shows the position, and a number typed into it is where the next step starts.
#pragma once

#include "platform/ui/Wnd.h"

constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT SB_THUMBPOSITION = 4;

constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;

constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

// The payload of UDN_DELTAPOS: the position before the step and the step (+1 up, -1 down
// for a range that rises upward). A nonzero answer refuses the step.
struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};

class CSpinButtonCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The up arrow moves toward upper (which may be below lower). The position is held in
  // the range; a new range leaves it alone until the next step or SetPos. The default
  // range is 100 down to 0, as the framework's.
  void SetRange(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
  void SetRange32(int lower, int upper) { SetRange(lower, upper); }
  void GetRange(int& lower, int& upper) const;
  void GetRange32(int& lower, int& upper) const { GetRange(lower, upper); }
  // Puts pos, held in the range, and returns the position before.
  int SetPos(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }
  int SetPos32(int pos) { return SetPos(pos); }
  int GetPos() const;
  int GetPos32() const { return GetPos(); }
  // Returns the buddy before.
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const;
};
