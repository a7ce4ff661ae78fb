/*
 * Helpers for variable lists: freeing a list's storage, and reading a count or an entry so that
 * bad counts and indexes never reach past the list.
 */
#include "model/FieldPair.h"

#include "platform/afx/Crt.h"

void CFieldPair::DeleteArray(CPairList& pairs) {
  pairs.clear();
  pairs.shrink_to_fit();
}

// A count of "5" over 3 entries gives 3; "-2" gives 0.
int ListCount(const CFieldPair& count, const CPairList& list) {
  const int value = vrel::crt::AtoI(count.value);
  const int size = static_cast<int>(list.size());
  if (value < 0) return 0;
  return value < size ? value : size;
}

CString ListEntry(const CPairList& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return CString();
  return list[static_cast<std::size_t>(index)].value;
}
