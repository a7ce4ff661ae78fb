// The window layer's controls seen through the model's dialog control interfaces, so the
// dialog helpers and validators work on a dialog's real list boxes, combo boxes, check
// boxes and child items. An adapter refers to its control and lives no longer than it.
#pragma once

#include <cstdint>

#include "model/DialogControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Wnd.h"

class CListBoxAdapter : public CListBoxControl {
 public:
  explicit CListBoxAdapter(CListBox& list) : list_(list) {}

  int GetCount() const override { return list_.GetCount(); }
  int GetCurSel() const override { return list_.GetCurSel(); }
  int SetCurSel(int index) override { return list_.SetCurSel(index); }
  void GetText(int index, CString& text) const override { list_.GetText(index, text); }
  int FindString(int start_after, const char* prefix) const override { return list_.FindString(start_after, prefix); }
  int AddString(const char* text) override { return list_.AddString(text); }
  int DeleteString(int index) override { return list_.DeleteString(static_cast<UINT>(index)); }
  std::uintptr_t GetItemData(int index) const override { return list_.GetItemData(index); }
  int SetItemData(int index, std::uintptr_t data) override { return list_.SetItemData(index, data); }

 private:
  CListBox& list_;
};

class CComboBoxAdapter : public CComboBoxControl {
 public:
  explicit CComboBoxAdapter(const CComboBox& combo) : combo_(combo) {}

  int GetCurSel() const override { return combo_.GetCurSel(); }
  void GetLBText(int index, CString& text) const override { combo_.GetLBText(index, text); }

 private:
  const CComboBox& combo_;
};

class CCheckBoxAdapter : public CCheckBoxControl {
 public:
  explicit CCheckBoxAdapter(const CButton& box) : box_(&box) {}
  // A dialog's item (GetDlgItem): a missing one, or one that is no button, reads as off.
  explicit CCheckBoxAdapter(const CWnd* item) : box_(dynamic_cast<const CButton*>(item)) {}

  int GetCheck() const override { return box_ && box_->GetCheck() == BST_CHECKED ? 1 : 0; }

 private:
  const CButton* box_;
};

// A dialog's (or page's) child items by id; an id without an item is passed over.
class CDialogItemsAdapter : public CDialogItems {
 public:
  explicit CDialogItemsAdapter(CWnd& dialog) : dialog_(dialog) {}

  void ShowItem(int id, bool show) override {
    if (CWnd* item = dialog_.GetDlgItem(id)) item->ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
  void EnableItem(int id, bool enable) override {
    if (CWnd* item = dialog_.GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
  }

 private:
  CWnd& dialog_;
};
