// The few control operations that the model's dialog helpers and validators need, so that
// they work over any list box, combo box, check box or dialog (the window layer's controls
// and the tests' fakes implement them).
#pragma once

#include <cstdint>

#include "platform/afx/CString.h"

class CListBoxControl {
 public:
  virtual ~CListBoxControl() = default;
  virtual int GetCount() const = 0;
  // The selected item, or -1.
  virtual int GetCurSel() const = 0;
  virtual int SetCurSel(int index) = 0;
  virtual void GetText(int index, CString& text) const = 0;
  // The next item after start_after whose text begins with prefix (ignoring case),
  // wrapping at the end of the list; -1 when none.
  virtual int FindString(int start_after, const char* prefix) const = 0;
  // Adds the text (in sorted place in a sorted list); its index, or -1.
  virtual int AddString(const char* text) = 0;
  virtual int DeleteString(int index) = 0;
  virtual std::uintptr_t GetItemData(int index) const = 0;
  virtual int SetItemData(int index, std::uintptr_t data) = 0;
};

class CComboBoxControl {
 public:
  virtual ~CComboBoxControl() = default;
  // The selected item, or -1.
  virtual int GetCurSel() const = 0;
  virtual void GetLBText(int index, CString& text) const = 0;
};

class CCheckBoxControl {
 public:
  virtual ~CCheckBoxControl() = default;
  // 0 off, 1 on.
  virtual int GetCheck() const = 0;
};

// A dialog's child controls by id.
class CDialogItems {
 public:
  virtual ~CDialogItems() = default;
  virtual void ShowItem(int id, bool show) = 0;
  virtual void EnableItem(int id, bool enable) = 0;
};
