// List boxes: single or multiple selection, LBS_SORT order, item data.
#pragma once

#include "platform/ui/Wnd.h"

class CListBox : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Adds at the end, or in sorted place with LBS_SORT; the index, or LB_ERR.
  int AddString(LPCTSTR text);
  // Inserts at index (-1: at the end), never sorted.
  int InsertString(int index, LPCTSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  // Single selection: the selected item or LB_ERR. Multiple selection: the focused item.
  int GetCurSel() const;
  int SetCurSel(int index);
  // Multiple selection.
  int GetSel(int index) const;
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  int GetSelItems(int max_items, int* items) const;
  void GetText(int index, CString& text) const;
  int GetTextLen(int index) const;
  int FindString(int start_after, LPCTSTR text) const;
  int FindStringExact(int start_after, LPCTSTR text) const;
  int SelectString(int start_after, LPCTSTR text);
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
  void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
};
