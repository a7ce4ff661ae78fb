#include "connect/ViewFileList.h"

#include <cstring>

#include "connect/ServerRegistration.h"
#include "platform/afx/Afx.h"
#include "platform/afx/File.h"
#include "connect/ConnectResources.h"

using namespace vrel::connect;

namespace {

constexpr int kTitleOffset = 48;
constexpr int kTitleRead = 32;
constexpr int kTitleLength = 30;

bool Fail(const char* format, const CString& pattern) {
  CString text;
  text.Format(format, pattern.GetString());
  MessageBox(nullptr, text, kProgramCaption, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace

CViewFileList::CViewFileList(CComboBox* combo, BOOL cabinet) : m_combo(combo), m_cabinet(cabinet) {
  m_combo->AddString("<None>");
  AddTail(CString());
}

const char* CViewFileList::DefaultFileName() const { return m_cabinet ? "Physical.def" : "Grid.def"; }

void CViewFileList::Fill(const CString& current) {
  CString folder;
  if (!RegisteredProgramFolder(MB_ICONEXCLAMATION, folder)) return;
  if (!AddFiles(folder + (m_cabinet ? "/*.phy" : "/*.grd"))) return;
  if (!AddFiles(folder + "/" + DefaultFileName())) return;
  if (!current.IsEmpty()) {
    m_combo->SetCurSel(FindIndex(current.Mid(current.ReverseFind('/') + 1)));
    return;
  }
  const int default_index = FindIndex(DefaultFileName());
  m_combo->SetCurSel(default_index < 0 ? 0 : default_index);
}

bool CViewFileList::AddFiles(const CString& pattern) {
  if (pattern.IsEmpty()) return Fail("Error - No file %s found.", pattern);
  CFileFind finder;
  bool more = finder.FindFile(pattern);
  while (more) {
    more = finder.FindNextFile();
    if (!AddFile(finder.GetFilePath(), pattern)) return false;
  }
  return true;
}

bool CViewFileList::AddFile(const CString& path, const CString& pattern) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
    return Fail("Error - Could not open %s", pattern);
  }
  file.Seek(kTitleOffset, CFile::begin);
  char title[kTitleRead + 1] = {};
  if (file.Read(title, kTitleRead) == 0) return Fail("Error reading file %s", pattern);
  title[kTitleLength] = '\0';
  // The path joins the list only with its title, so list and combo box stay in step.
  if (m_combo->AddString(CString(title, static_cast<int>(std::strlen(title)))) < 0) {
    return Fail(m_cabinet ? "Error adding physical view file %s." : "Error adding grid view file %s.", pattern);
  }
  AddTail(path);
  return true;
}

CString CViewFileList::GetSelectedPath() const {
  const int selected = m_combo->GetCurSel();
  if (selected < 0) return const_cast<CViewFileList*>(this)->GetTail();
  POSITION position = CStringList::FindIndex(selected);
  return position ? const_cast<CViewFileList*>(this)->GetAt(position) : CString();
}

int CViewFileList::FindIndex(const CString& name) const {
  int index = 0;
  for (POSITION position = GetHeadPosition(); position; ++index) {
    const CString& path = const_cast<CViewFileList*>(this)->GetNext(position);
    if (!path.IsEmpty() && path.Mid(path.ReverseFind('/') + 1) == name) return index;
  }
  return -1;
}
