// Static controls: labels, icons and separator lines; and group boxes.
#pragma once

#include "Wnd.h"

class CStatic : public CWnd {
 public:
  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
};
