// Static controls: labels, icons and separator lines; and group boxes.
#pragma once

#include "platform/ui/ImageList.h"
#include "platform/ui/Wnd.h"

class CStatic : public CWnd {
 public:
  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
  // Shows the icon (the caller keeps it); returns the icon shown before.
  HICON SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon))); }
};
