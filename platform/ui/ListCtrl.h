// List view controls: the four view modes (icon, small icon, list, report) chosen by the
// window style, report columns, small and normal image lists, item states (selected,
// focused, drop-highlighted) and item data. The parent receives WM_NOTIFY: LVN_ITEMCHANGED
// for every state change, NM_CLICK, NM_RCLICK and NM_DBLCLK for the mouse and
// LVN_KEYDOWN for keys.
#pragma once

#include "platform/ui/ImageList.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/Wnd.h"

// View modes (the low two style bits) and other styles.
constexpr DWORD LVS_ICON = 0x0000;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SMALLICON = 0x0002;
constexpr DWORD LVS_LIST = 0x0003;
constexpr DWORD LVS_TYPEMASK = 0x0003;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_AUTOARRANGE = 0x0100;

// Item states.
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_DROPHILITED = 0x0008;

// LVITEM members in use.
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;

// Image list kinds.
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;

// Column formats.
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;

// GetNextItem flags.
constexpr int LVNI_ALL = 0x0000;
constexpr int LVNI_FOCUSED = 0x0001;
constexpr int LVNI_SELECTED = 0x0002;
constexpr int LVNI_DROPHILITED = 0x0008;

// FindItem flags.
constexpr UINT LVFI_PARAM = 0x0001;
constexpr UINT LVFI_STRING = 0x0002;
constexpr UINT LVFI_PARTIAL = 0x0008;
constexpr UINT LVFI_WRAP = 0x0020;

// Arrange codes.
constexpr UINT LVA_DEFAULT = 0x0000;
constexpr UINT LVA_ALIGNLEFT = 0x0001;
constexpr UINT LVA_ALIGNTOP = 0x0002;

// GetItemRect codes.
constexpr UINT LVIR_BOUNDS = 0;
constexpr UINT LVIR_ICON = 1;
constexpr UINT LVIR_LABEL = 2;

// Notifications.
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVN_KEYDOWN = static_cast<UINT>(-155);

struct LVITEM {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  LPSTR pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  LPARAM lParam = 0;
};

struct LVFINDINFO {
  UINT flags = 0;
  LPCSTR psz = nullptr;
  LPARAM lParam = 0;
};

// LVN_ITEMCHANGED.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};

// NM_CLICK, NM_RCLICK and NM_DBLCLK: the item under the pointer (-1 for none) and the
// pointer in the list's client coordinates.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};

// LVN_KEYDOWN.
struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};

class CListCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The list keeps the image list's address; the caller keeps it alive. Returns the
  // previous list of that kind.
  CImageList* SetImageList(CImageList* images, int kind);
  CImageList* GetImageList(int kind) const;

  // Columns of the report mode; the index, or -1.
  int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int sub_item = -1);
  BOOL DeleteColumn(int column);
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);

  // Inserting and removing items; an insert sends no LVN_ITEMCHANGED. The index, or -1.
  int InsertItem(const LVITEM* item);
  int InsertItem(int index, LPCTSTR text);
  int InsertItem(int index, LPCTSTR text, int image);
  int InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT state_mask, int image, LPARAM data);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const;

  BOOL GetItem(LVITEM* item) const;
  BOOL SetItem(const LVITEM* item);
  CString GetItemText(int index, int sub_item) const;
  int GetItemText(int index, int sub_item, LPTSTR buffer, int length) const;
  BOOL SetItemText(int index, int sub_item, LPCTSTR text);
  BOOL SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  // A text kept with the item beside its data (the object it stands for), never shown.
  BOOL SetItemKey(int index, const CString& key);
  CString GetItemKey(int index) const;
  // Changes the states of mask; an index of -1 changes every item.
  BOOL SetItemState(int index, UINT state, UINT mask);
  UINT GetItemState(int index, UINT mask) const;
  UINT GetSelectedCount() const;
  // The next item after start (-1: from the first) that has every state of flags.
  int GetNextItem(int start, int flags) const;
  // The first item after start that matches; -1 when none. Text comparisons ignore case.
  int FindItem(const LVFINDINFO* find, int start = -1) const;

  // Places in the control's client coordinates.
  BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
  BOOL GetItemPosition(int index, LPPOINT point) const;
  BOOL EnsureVisible(int index, BOOL partial_ok);
  BOOL Arrange(UINT code);
};
