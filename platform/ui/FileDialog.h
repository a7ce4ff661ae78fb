// The file open and save dialogs, with the framework's filter strings
// ("Config Files (*.cfg)|*.cfg||").
#pragma once

#include "platform/ui/Dialog.h"

class QFileDialog;

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAME {
  DWORD Flags;
  LPCSTR lpstrTitle;
  LPCSTR lpstrInitialDir;
};

class CFileDialog : public CDialog {
 public:
  explicit CFileDialog(BOOL open, LPCTSTR default_ext = nullptr, LPCTSTR file_name = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                       CWnd* parent = nullptr);

  // IDOK with a chosen file, else IDCANCEL.
  INT_PTR DoModal() override;
  CString GetPathName() const { return path_; }
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  // The Qt dialog while DoModal runs (for the test hook), else null.
  QFileDialog* GetFileDialog() const;

  OPENFILENAME m_ofn{};

 private:
  BOOL open_;
  CString default_ext_;
  CString file_name_;
  CString filter_;
  CString path_;
};

namespace vrel::ui {

// The Qt name filters of a framework filter string: "Text (*.a;*.b)|*.a;*.b||" gives
// "Text (*.a;*.b) (*.a *.b)" unless the text already ends with the patterns.
QStringList NameFilters(const CString& filter);

}  // namespace vrel::ui
