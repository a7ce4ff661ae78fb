// In-memory controls with the behaviour of the window layer's list box, combo box, check
// box and dialog.
#pragma once

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "model/DialogControls.h"

namespace vrel::test {

// Keeps text and data as pairs in one vector, with -1 meaning no selection. A sorted list inserts
// each string before the first item that compares greater ignoring case; an unsorted list appends.
class FakeListBox : public CListBoxControl {
 public:
  explicit FakeListBox(std::vector<CString> texts = {}, bool sorted = false) : sorted_(sorted) {
    for (const CString& text : texts) AddString(text);
  }

  int GetCount() const override { return static_cast<int>(items_.size()); }
  int GetCurSel() const override { return selected_; }
  int SetCurSel(int index) override {
    // An index outside 0..count-1 clears the selection to -1 and returns that.
    selected_ = index >= 0 && index < GetCount() ? index : -1;
    return selected_;
  }
  void GetText(int index, CString& text) const override { text = items_.at(Slot(index)).first; }
  // Searches after start_after, wrapping round to start_after itself (-1: from the top).
  int FindString(int start_after, const char* prefix) const override {
    const int count = GetCount();
    const CString wanted(prefix);
    for (int step = 1; step <= count; ++step) {
      // With count 3 and start_after 1, the order checked is 2, 0, then 1. With count 0 the loop
      // never runs, so no modulo by zero happens and the result is -1.
      const int index = ((start_after < 0 ? -1 : start_after) + step) % count;
      if (items_[Slot(index)].first.Left(wanted.GetLength()).CompareNoCase(wanted) == 0) return index;
    }
    return -1;
  }
  int AddString(const char* text) override {
    auto place = items_.end();
    if (sorted_) {
      place = std::find_if(items_.begin(), items_.end(),
                           [&](const auto& item) { return item.first.CompareNoCase(text) > 0; });
    }
    // Returns the index where the item landed, which in a sorted list may be before the end.
    const auto inserted = items_.insert(place, {CString(text), 0});
    return static_cast<int>(inserted - items_.begin());
  }
  int DeleteString(int index) override {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Slot(index)));
    // The selection index is kept unless it now lies past the end. Deleting a selected middle item
    // therefore leaves the next item selected.
    if (selected_ >= GetCount()) selected_ = -1;
    return GetCount();
  }
  std::uintptr_t GetItemData(int index) const override { return items_.at(Slot(index)).second; }
  int SetItemData(int index, std::uintptr_t data) override {
    items_.at(Slot(index)).second = data;
    return 0;
  }

  std::vector<CString> Texts() const {
    std::vector<CString> texts;
    for (const auto& item : items_) texts.push_back(item.first);
    return texts;
  }

 private:
  static std::size_t Slot(int index) { return static_cast<std::size_t>(index); }
  std::vector<std::pair<CString, std::uintptr_t>> items_;
  bool sorted_;
  int selected_ = -1;
};

class FakeComboBox : public CComboBoxControl {
 public:
  FakeComboBox(std::vector<CString> texts, int selected) : texts_(std::move(texts)), selected_(selected) {}
  int GetCurSel() const override { return selected_; }
  void GetLBText(int index, CString& text) const override { text = texts_.at(static_cast<std::size_t>(index)); }

 private:
  std::vector<CString> texts_;
  int selected_;
};

class FakeCheckBox : public CCheckBoxControl {
 public:
  explicit FakeCheckBox(int check) : check_(check) {}
  int GetCheck() const override { return check_; }

 private:
  int check_;
};

// Records the last show and enable request per id in public maps. Tests read them with at, which
// throws std::out_of_range for an id never touched.
class FakeDialog : public CDialogItems {
 public:
  void ShowItem(int id, bool show) override { shown[id] = show; }
  void EnableItem(int id, bool enable) override { enabled[id] = enable; }
  std::map<int, bool> shown;
  std::map<int, bool> enabled;
};

}  // namespace vrel::test
