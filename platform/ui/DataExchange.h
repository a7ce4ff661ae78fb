// Dialog data exchange and validation between controls and members. A failed check shows
// the framework's box, focuses the control and stops the exchange (UpdateData is FALSE).
#pragma once

#include "platform/ui/Wnd.h"

class CEdit;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL save_and_validate)
      : m_bSaveAndValidate(save_and_validate), m_pDlgWnd(dialog) {}

  // The control of id, remembered as the one a failure focuses; null when missing.
  CWnd* PrepareCtrl(int id);
  CWnd* PrepareEditCtrl(int id);
  // Marks the exchange failed and focuses the last prepared control (selecting an edit's text).
  void Fail();
  bool Failed() const { return failed_; }
  // The last prepared control when it is an edit, else null.
  CEdit* LastEdit() const;

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

 private:
  int last_id_ = 0;
  bool last_is_edit_ = false;
  bool failed_ = false;
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, unsigned long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// id is the first radio button of its group; the value is the checked one's index or -1.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_CBStringExact(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDX_LBString(CDataExchange* dx, int id, CString& value);
// Attaches control to the dialog item id the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

// Limits the last edit to count characters; refuses a longer text on save.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
void DDV_MinMaxInt(CDataExchange* dx, int value, int min_value, int max_value);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT min_value, UINT max_value);
void DDV_MinMaxLong(CDataExchange* dx, long value, long min_value, long max_value);
void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD min_value, DWORD max_value);
void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double min_value, double max_value);
