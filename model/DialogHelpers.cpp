/*
 * Moves values between abstract dialog controls and record text. Check boxes map to "enable" or
 * "disable", combo selections are compared with the old value, and list box items are taken out or
 * added with their item data. GetCheckSwitch and GetComboChange write their output only on a
 * change, leaving the caller's value otherwise.
 */
#include "model/DialogHelpers.h"

namespace {

// Splits text at its first blank; without one the whole text is the head.
void SplitAtBlank(const CString& text, CString& head, CString& tail) {
  const int blank = text.Find(' ');
  head = blank < 0 ? text : text.Left(blank);
  tail = blank < 0 ? CString() : text.Mid(blank + 1);
}

}  // namespace

void ShowDlgItem(CDialogItems& dialog, int id, int show) { dialog.ShowItem(id, show != 0); }

void EnableDlgItem(CDialogItems& dialog, int id, int enable) { dialog.EnableItem(id, enable != 0); }

void GetCheckSwitch(const CString& old_value, const CCheckBoxControl& box, CString& new_value) {
  const bool on = box.GetCheck() != 0;
  // Any old value other than "enable" counts as off; an empty old value with the box on writes
  // "enable".
  const bool was_on = old_value.CompareNoCase("enable") == 0;
  if (on != was_on) new_value = on ? "enable" : "disable";
}

void GetComboChange(const CString& old_value, const CComboBoxControl& combo, CString& new_value) {
  const int selected = combo.GetCurSel();
  if (selected < 0) return;
  CString text;
  combo.GetLBText(selected, text);
  if (text.CompareNoCase(old_value) != 0) new_value = text;
}

void SplitDateTime(const CString& controller_time, CString& date, CString& time) {
  if (controller_time.CompareNoCase("NOT SET") == 0) {
    date = "dd-mmm-yyyy";
    time = "hh:mm:ss";
    return;
  }
  CString text = controller_time;
  // TrimLeft works on a copy, so controller_time is untouched; " A B" gives date "A" and time "B".
  SplitAtBlank(text.TrimLeft(), date, time);
}

void SplitThreeWords(const CString& text, CString& first, CString& second, CString& rest) {
  if (text.IsEmpty()) return;
  CString remaining = text;
  CString after_first;
  // "a b c d" gives "a", "b" and "c d"; a single word leaves second and rest empty.
  SplitAtBlank(remaining.TrimLeft(), first, after_first);
  SplitAtBlank(after_first.TrimLeft(), second, rest);
}

void TakeListBoxSelection(CString& text, CListBoxControl& list, std::uintptr_t* data) {
  text.Empty();
  const int selected = list.GetCurSel();
  if (selected < 0) return;
  list.GetText(selected, text);
  if (data) {
    *data = list.GetItemData(selected);
    // The item's data is cleared before deletion, so afterwards the value exists only in *data.
    list.SetItemData(selected, 0);
  }
  list.DeleteString(selected);
  const int count = list.GetCount();
  // Deleting item 2 of 3 leaves 2 items, so item 1, the new last one, is selected; an emptied list
  // gets no selection.
  if (count > 0) list.SetCurSel(selected < count ? selected : count - 1);
}

void AddListBoxItem(const CString& text, CListBoxControl& list, const std::uintptr_t* data) {
  // In a sorted list the returned index, not the end, is where the text went, so selection and
  // data use it; a failed add changes nothing.
  const int index = list.AddString(text);
  if (index < 0) return;
  list.SetCurSel(index);
  if (data) list.SetItemData(index, *data);
}
