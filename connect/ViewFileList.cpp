/*
 * Fills a combo with the titles of view definition files from the registered program's folder.
 * Their paths are kept in a parallel string list, so combo index i names list entry i, with
 * "<None>" and an empty path at index 0. Fill selects the current file or the default one, and
 * GetSelectedPath maps the selection back to a path.
 */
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

void Fail(const char* format, const CString& pattern) {
  CString text;
  text.Format(format, pattern.GetString());
  MessageBox(nullptr, text, kProgramCaption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CViewFileList::CViewFileList(CComboBox* combo, BOOL cabinet) : m_combo(combo), m_cabinet(cabinet) {
  m_combo->AddString("<None>");
  AddTail(CString());
}

const char* CViewFileList::DefaultFileName() const { return m_cabinet ? "Physical.def" : "Grid.def"; }

void CViewFileList::Fill(const CString& current) {
  CString folder;
  // With no registered folder, only "<None>" is listed and no selection is made.
  if (!RegisteredProgramFolder(MB_ICONEXCLAMATION, folder)) return;
  AddFiles(folder + (m_cabinet ? "/*.phy" : "/*.grd"));
  AddFiles(folder + "/" + DefaultFileName());
  if (!current.IsEmpty()) {
    // The current file is matched by file name alone; a name not listed gives -1, which leaves
    // nothing selected.
    m_combo->SetCurSel(FindIndex(current.Mid(current.ReverseFind('/') + 1)));
    return;
  }
  const int default_index = FindIndex(DefaultFileName());
  // When the default file is absent, "<None>" is selected.
  m_combo->SetCurSel(default_index < 0 ? 0 : default_index);
}

void CViewFileList::AddFiles(const CString& pattern) {
  if (pattern.IsEmpty()) {
    Fail("Error - No file %s found.", pattern);
    return;
  }
  CFileFind finder;
  bool more = finder.FindFile(pattern);
  while (more) {
    // FindNextFile's result says whether another file follows; the current one is still valid, so
    // the last file is added too.
    more = finder.FindNextFile();
    // A file that cannot be listed is left out after its box; the others still are.
    AddFile(finder.GetFilePath(), pattern);
  }
}

void CViewFileList::AddFile(const CString& path, const CString& pattern) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
    Fail("Error - Could not open %s", pattern);
    return;
  }
  file.Seek(kTitleOffset, CFile::begin);
  // The buffer is zero-filled with one spare byte, so a short read stays terminated. The title is
  // then cut to its first 30 characters, or at an earlier NUL.
  char title[kTitleRead + 1] = {};
  if (file.Read(title, kTitleRead) == 0) {
    Fail("Error reading file %s", pattern);
    return;
  }
  title[kTitleLength] = '\0';
  // The path joins the list only with its title, so list and combo box stay in step.
  if (m_combo->AddString(CString(title, static_cast<int>(std::strlen(title)))) < 0) {
    Fail(m_cabinet ? "Error adding physical view file %s." : "Error adding grid view file %s.", pattern);
    return;
  }
  AddTail(path);
}

CString CViewFileList::GetSelectedPath() const {
  const int selected = m_combo->GetCurSel();
  // No selection gives the last path added.
  if (selected < 0) return const_cast<CViewFileList*>(this)->GetTail();
  // The base class's FindIndex is named explicitly to avoid this class's FindIndex by name.
  POSITION position = CStringList::FindIndex(selected);
  return position ? const_cast<CViewFileList*>(this)->GetAt(position) : CString();
}

int CViewFileList::FindIndex(const CString& name) const {
  int index = 0;
  for (POSITION position = GetHeadPosition(); position; ++index) {
    const CString& path = const_cast<CViewFileList*>(this)->GetNext(position);
    // The empty "<None>" path is skipped, and the first path whose part after the last '/' matches
    // wins.
    if (!path.IsEmpty() && path.Mid(path.ReverseFind('/') + 1) == name) return index;
  }
  return -1;
}
