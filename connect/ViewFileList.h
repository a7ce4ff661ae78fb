// The view definition files of one kind (cabinet or grid) listed in a combo box: entry 0
// is "<None>" with the empty path, then each file's title in the order found. Titles are
// 8-bit text, read as Latin-1 (the window layer's text) and shown as such.
#pragma once

#include "platform/afx/Collections.h"
#include "platform/ui/ComboBox.h"

class CViewFileList : public CStringList {
 public:
  CViewFileList(CComboBox* combo, BOOL cabinet);

  // Lists the files of the registered program's folder and selects current (a path).
  void Fill(const CString& current);
  // Adds every file matching the pattern; one that cannot be listed is left out after its
  // box.
  void AddFiles(const CString& pattern);
  // The path of the selected item; with no selection, the last entry's path.
  CString GetSelectedPath() const;
  // The index of the first entry whose file name (the path after its last '/') is name,
  // -1 when none.
  int FindIndex(const CString& name) const;

 private:
  // The default file of the list's kind: "Physical.def" or "Grid.def".
  const char* DefaultFileName() const;
  void AddFile(const CString& path, const CString& pattern);

  CComboBox* m_combo;
  BOOL m_cabinet;
};
