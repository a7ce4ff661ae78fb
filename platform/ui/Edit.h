// Edit controls: one line (password style too) or several lines.
#pragma once

#include "platform/ui/Wnd.h"

constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;

class CEdit : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Limits what the user can type; 0 lifts the limit.
  void LimitText(int max_chars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(max_chars)); }
  void SetLimitText(UINT max_chars) { LimitText(static_cast<int>(max_chars)); }
  UINT GetLimitText() const;
  // Selects characters start to end (end -1: to the end; start -1: nothing).
  void SetSel(int start, int end, BOOL no_scroll = FALSE);
  void GetSel(int& start, int& end) const;
  // Replaces the selection (sends EN_CHANGE).
  void ReplaceSel(LPCTSTR text, BOOL can_undo = FALSE);
  int GetLineCount() const;
  void LineScroll(int lines, int chars = 0);
  BOOL SetReadOnly(BOOL read_only = TRUE);
  void SetPasswordChar(char c);
};
