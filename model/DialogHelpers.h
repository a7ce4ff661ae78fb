// Small helpers that move values between dialog controls and record values.
#pragma once

#include <cstdint>

#include "platform/afx/CString.h"
#include "model/DialogControls.h"

void ShowDlgItem(CDialogItems& dialog, int id, int show);
void EnableDlgItem(CDialogItems& dialog, int id, int enable);
// Writes "enable" or "disable" into new_value when the box's state differs from whether
// old_value is "enable" (any case); otherwise leaves new_value alone.
void GetCheckSwitch(const CString& old_value, const CCheckBoxControl& box, CString& new_value);
// Writes the selected text into new_value when it differs from old_value (ignoring case).
void GetComboChange(const CString& old_value, const CComboBoxControl& combo, CString& new_value);
// "NOT SET" (any case) gives "dd-mmm-yyyy" and "hh:mm:ss"; otherwise the text (trimmed on
// the left) is split at its first blank.
void SplitDateTime(const CString& controller_time, CString& date, CString& time);
// The first word, the second word and the rest of a non-empty text; an empty text leaves
// the outputs alone.
void SplitThreeWords(const CString& text, CString& first, CString& second, CString& rest);
// Takes the selected item out of the list (its text, and its data when data is given,
// clearing it in the item) and selects the item now at its place, or the last one.
void TakeListBoxSelection(CString& text, CListBoxControl& list, std::uintptr_t* data = nullptr);
// Adds the text, selects it and, when given, sets its item data.
void AddListBoxItem(const CString& text, CListBoxControl& list, const std::uintptr_t* data = nullptr);
