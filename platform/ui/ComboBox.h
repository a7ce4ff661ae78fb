// Combo boxes: drop-down lists (CBS_DROPDOWNLIST), editable drop-downs, CBS_SORT order.
#pragma once

#include "platform/ui/Wnd.h"

class CComboBox : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Adds at the end, or in sorted place with CBS_SORT; the index, or CB_ERR.
  int AddString(LPCTSTR text);
  // Inserts at index (-1: at the end), never sorted.
  int InsertString(int index, LPCTSTR text);
  // The number of items left, or CB_ERR.
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  // Selects index (-1: none, giving CB_ERR) without notifying the parent.
  int SetCurSel(int index);
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  int FindString(int start_after, LPCTSTR text) const;
  int FindStringExact(int start_after, LPCTSTR text) const;
  int SelectString(int start_after, LPCTSTR text);
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
  void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
};
