/*
 * Moves values between dialog controls and member variables in either direction, and checks them
 * when saving. Each DDX_ function first prepares its control through CDataExchange, which records
 * the id so that a later failure can focus that control. When m_bSaveAndValidate is set, the
 * function reads the control into the member; otherwise it writes the member into the control. A
 * parse or range failure shows a message box and marks the exchange failed. From then on every
 * later DDX_ and DDV_ call returns at once, and UpdateData reports FALSE. A DDV_ check applies to
 * the value just exchanged, so it must follow the DDX_ call for the same control.
 */
#include "platform/ui/DataExchange.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdlib>

#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/afx/Afx.h"

namespace {

// The framework's own prompts.
constexpr const char* kParseInt = "Please enter an integer.";
constexpr const char* kParseUInt = "Please enter a positive integer.";
constexpr const char* kParseReal = "Please enter a number.";

// The box is shown before Fail, so the user dismisses the message and then lands on the control
// that was last prepared.
void Refuse(CDataExchange* dx, const CString& text) {
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  dx->Fail();
}

// For example, kind "an integer" with "1" and "10" gives "Please enter an integer between 1 and
// 10.".
void RefuseRange(CDataExchange* dx, const char* kind, const CString& low, const CString& high) {
  CString text;
  text.Format("Please enter %s between %s and %s.", kind, low.GetString(), high.GetString());
  Refuse(dx, text);
}

// Lets trailing spaces or tabs pass, so "42  " is accepted while "42x" is refused.
bool OnlyBlanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return *p == '\0';
}

// Reads a whole decimal integer (blanks around it allowed) within low..high.
bool ParseInteger(const CString& text, long long low, long long high, bool allow_minus, long long& value) {
  const char* p = text.GetString();
  while (*p == ' ' || *p == '\t') ++p;
  // For unsigned kinds a leading minus is refused outright, so even "-0" fails although it would
  // parse to 0 inside the range.
  if (!allow_minus && *p == '-') return false;
  char* end = nullptr;
  // errno is cleared so that ERANGE can only come from this strtoll call.
  errno = 0;
  long long parsed = std::strtoll(p, &end, 10);
  // This refuses empty or non-numeric text (nothing consumed), overflow of long long, trailing
  // characters other than blanks, and values outside low..high. For example, "12 " within
  // 0..UINT_MAX yields 12, while "12a" stops at 'a' and is refused.
  if (end == p || errno == ERANGE || !OnlyBlanks(end) || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

template <class Int>
void ExchangeInteger(CDataExchange* dx, int id, Int& value, const char* format, long long low, long long high,
                     bool allow_minus, const char* refusal) {
  // The control is prepared as an edit, so a failure selects its whole text and a following
  // DDV_MaxChars can limit it.
  CWnd* control = dx->PrepareEditCtrl(id);
  if (!control || dx->Failed()) return;
  if (!dx->m_bSaveAndValidate) {
    CString text;
    // When loading, the value is written with the printf format that matches its type.
    text.Format(format, value);
    control->SetWindowText(text);
    return;
  }
  CString text;
  control->GetWindowText(text);
  long long parsed = 0;
  if (!ParseInteger(text, low, high, allow_minus, parsed)) {
    Refuse(dx, refusal);
    return;
  }
  // Every caller passes a low..high range that lies inside Int, so the checked value survives the
  // cast unchanged.
  value = static_cast<Int>(parsed);
}

// When saving, the combo's current text is taken whether it was picked or typed. When loading, the
// first item matching value is selected, searching the whole list. If no item matches, the text is
// written only when the box's style is not CBS_DROPDOWNLIST.
void ExchangeComboString(CDataExchange* dx, int id, CString& value, bool exact) {
  auto* combo = dynamic_cast<CComboBox*>(dx->PrepareCtrl(id));
  if (!combo || dx->Failed()) return;
  if (dx->m_bSaveAndValidate) {
    combo->GetWindowText(value);
    return;
  }
  int index = exact ? combo->FindStringExact(-1, value) : combo->FindString(-1, value);
  if (index != CB_ERR) {
    combo->SetCurSel(index);
  } else if ((combo->GetStyle() & 0x3) != CBS_DROPDOWNLIST) {
    combo->SetWindowText(value);
  }
}

}  // namespace

// Every preparation clears the edit flag, so LastEdit only ever refers to a control prepared
// through PrepareEditCtrl. The result is null when there is no dialog or no item with this id.
CWnd* CDataExchange::PrepareCtrl(int id) {
  last_id_ = id;
  last_is_edit_ = false;
  return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
}

CWnd* CDataExchange::PrepareEditCtrl(int id) {
  CWnd* control = PrepareCtrl(id);
  // The flag is set after PrepareCtrl because PrepareCtrl clears it.
  last_is_edit_ = true;
  return control;
}

CEdit* CDataExchange::LastEdit() const {
  if (!last_is_edit_ || !m_pDlgWnd) return nullptr;
  // The control is looked up again by id rather than kept as a pointer. The dynamic_cast yields
  // null when that item is not a CEdit.
  return dynamic_cast<CEdit*>(m_pDlgWnd->GetDlgItem(last_id_));
}

void CDataExchange::Fail() {
  // The exchange counts as failed even when no control can be found to focus.
  failed_ = true;
  CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(last_id_) : nullptr;
  if (!control) return;
  control->SetFocus();
  if (CEdit* edit = LastEdit()) edit->SetSel(0, -1);
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  CWnd* control = dx->PrepareEditCtrl(id);
  if (!control || dx->Failed()) return;
  if (dx->m_bSaveAndValidate) {
    control->GetWindowText(value);
  } else {
    control->SetWindowText(value);
  }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  ExchangeInteger(dx, id, value, "%d", INT_MIN, INT_MAX, true, kParseInt);
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
  ExchangeInteger(dx, id, value, "%u", 0, UINT_MAX, false, kParseUInt);
}

void DDX_Text(CDataExchange* dx, int id, long& value) {
  ExchangeInteger(dx, id, value, "%ld", LONG_MIN, LONG_MAX, true, kParseInt);
}

void DDX_Text(CDataExchange* dx, int id, unsigned long& value) {
  // The value is read as unsigned, but only up to UINT_MAX.
  ExchangeInteger(dx, id, value, "%lu", 0, static_cast<long long>(UINT_MAX), false, kParseUInt);
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
  CWnd* control = dx->PrepareEditCtrl(id);
  if (!control || dx->Failed()) return;
  CString text;
  if (!dx->m_bSaveAndValidate) {
    // The value is written with DBL_DIG significant digits, so 0.1 appears as "0.1" and a saved
    // value that was loaded unchanged reads back the same.
    text.Format("%.*g", DBL_DIG, value);
    control->SetWindowText(text);
    return;
  }
  control->GetWindowText(text);
  const char* p = text.GetString();
  char* end = nullptr;
  // strtod skips leading blanks itself; only trailing blanks need OnlyBlanks.
  double parsed = std::strtod(p, &end);
  if (end == p || !OnlyBlanks(end)) {
    Refuse(dx, kParseReal);
    return;
  }
  value = parsed;
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  auto* button = dynamic_cast<CButton*>(dx->PrepareCtrl(id));
  if (!button || dx->Failed()) return;
  if (dx->m_bSaveAndValidate) {
    value = button->GetCheck();
  } else {
    button->SetCheck(value);
  }
}

// For example, in a group made of a label and two radio buttons where the second radio is checked,
// value becomes 1. Widgets that are not radio buttons are skipped and do not advance the index.
void DDX_Radio(CDataExchange* dx, int id, int& value) {
  CWnd* first = dx->PrepareCtrl(id);
  if (!first || dx->Failed()) return;
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (QWidget* widget : vrel::ui::ControlGroup(first->GetWidget())) {
    if (vrel::ui::KindOf(widget) != vrel::ui::ControlKind::RadioButton) continue;
    auto* radio = dynamic_cast<CButton*>(CWnd::FromWidget(widget));
    if (dx->m_bSaveAndValidate) {
      // The -1 test keeps the index of the first checked radio when more than one is checked.
      if (value == -1 && radio->GetCheck()) value = index;
    } else {
      // A value of -1, or one at or past the number of radios, leaves every radio unchecked.
      radio->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  auto* combo = dynamic_cast<CComboBox*>(dx->PrepareCtrl(id));
  if (!combo || dx->Failed()) return;
  if (dx->m_bSaveAndValidate) {
    index = combo->GetCurSel();
  } else {
    combo->SetCurSel(index);
  }
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) { ExchangeComboString(dx, id, value, false); }

void DDX_CBStringExact(CDataExchange* dx, int id, CString& value) { ExchangeComboString(dx, id, value, true); }

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  auto* list = dynamic_cast<CListBox*>(dx->PrepareCtrl(id));
  if (!list || dx->Failed()) return;
  if (dx->m_bSaveAndValidate) {
    index = list->GetCurSel();
  } else {
    list->SetCurSel(index);
  }
}

void DDX_LBString(CDataExchange* dx, int id, CString& value) {
  auto* list = dynamic_cast<CListBox*>(dx->PrepareCtrl(id));
  if (!list || dx->Failed()) return;
  if (dx->m_bSaveAndValidate) {
    int index = list->GetCurSel();
    // With no selection the string becomes empty rather than keeping its previous contents.
    if (index == LB_ERR) {
      value.Empty();
    } else {
      list->GetText(index, value);
    }
  } else {
    list->SelectString(-1, value);
  }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // Only the first exchange attaches the control; later ones return here. This step does not stop
  // after a failure.
  if (control.m_hWnd) return;
  control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

// When loading, this limits the edit prepared just before it. When saving, with count 5 the text
// "abcdef" is refused with "Please enter no more than 5 characters.".
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count) {
  if (dx->Failed()) return;
  if (!dx->m_bSaveAndValidate) {
    if (CEdit* edit = dx->LastEdit()) edit->LimitText(count);
    return;
  }
  if (value.GetLength() > count) {
    CString text;
    text.Format("Please enter no more than %d characters.", count);
    Refuse(dx, text);
  }
}

namespace {
template <class Number>
void CheckRange(CDataExchange* dx, Number value, Number low, Number high, const char* kind, const char* format) {
  // The bounds are inclusive, and the check runs only on save and only while no earlier step has
  // failed.
  if (!dx->m_bSaveAndValidate || dx->Failed() || (value >= low && value <= high)) return;
  CString low_text, high_text;
  low_text.Format(format, low);
  high_text.Format(format, high);
  RefuseRange(dx, kind, low_text, high_text);
}
}  // namespace

void DDV_MinMaxInt(CDataExchange* dx, int value, int min_value, int max_value) {
  CheckRange(dx, value, min_value, max_value, "an integer", "%d");
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT min_value, UINT max_value) {
  CheckRange(dx, value, min_value, max_value, "a positive integer", "%u");
}

void DDV_MinMaxLong(CDataExchange* dx, long value, long min_value, long max_value) {
  CheckRange(dx, value, min_value, max_value, "an integer", "%ld");
}

void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD min_value, DWORD max_value) {
  CheckRange(dx, value, min_value, max_value, "a positive integer", "%u");
}

void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double min_value, double max_value) {
  // %g prints the bounds with up to six significant digits, for example 0.5 and 100.
  CheckRange(dx, value, min_value, max_value, "a number", "%g");
}

BOOL CWnd::UpdateData(BOOL save_and_validate) {
  // A fresh exchange on each call means a failure from an earlier call never carries over.
  CDataExchange dx(this, save_and_validate);
  DoDataExchange(&dx);
  return dx.Failed() ? FALSE : TRUE;
}
