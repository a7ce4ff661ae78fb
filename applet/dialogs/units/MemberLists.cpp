/*
 * Keeps heap copies of member entries in a pool and hangs raw pointers to them on list box items,
 * so moving an item between lists carries only the pointer while the pool stays the owner until it
 * is cleared. The helpers read those pointers back, add an item to the selected list only when its
 * kind matches and access is granted, and build the CLI line and the free name for a new storage
 * set.
 */
#include "applet/dialogs/units/MemberLists.h"

#include "applet/dialogs/common/ControlAdapters.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "model/DialogHelpers.h"
#include "model/Lookups.h"

void CMemberPool::Add(CListBox& list, const CString& text, const CMemberEntry& entry) {
  entries_.push_back(std::make_unique<CMemberEntry>(entry));
  const int index = list.AddString(text);
  // When AddString fails, no item points at the copy, but the pool still holds it until Clear.
  if (index >= 0) list.SetItemDataPtr(index, entries_.back().get());
}

void CMemberPool::Clear(std::initializer_list<CListBox*> lists) {
  // The lists are emptied before the entries are freed, so no item is left pointing at a freed
  // entry.
  for (CListBox* list : lists) list->ResetContent();
  entries_.clear();
}

const CMemberEntry* EntryAt(const CListBox& list, int index) {
  // An index of -1, which GetCurSel gives when nothing is selected, gives null here, as does any
  // index past the end.
  if (index < 0 || index >= list.GetCount()) return nullptr;
  return static_cast<const CMemberEntry*>(list.GetItemDataPtr(index));
}

bool MoveSelection(CListBox& from, CListBox& to) {
  if (from.GetCurSel() < 0) return false;
  CListBoxAdapter source(from);
  CListBoxAdapter target(to);
  CString text;
  std::uintptr_t data = 0;
  TakeListBoxSelection(text, source, &data);
  AddListBoxItem(text, target, &data);
  return true;
}

bool AddSelectedMember(CWnd& dialog, CListBox& available, CListBox& selected, int& kind, const char* mixed_text) {
  const CMemberEntry* entry = EntryAt(available, available.GetCurSel());
  if (!entry) return false;
  // Kind is set only after access is granted, so a refused add leaves the kind as it was.
  if (kind != kNothingSelected && kind != entry->type) {
    dialog.MessageBox(mixed_text, nullptr, MB_OK);
    return false;
  }
  if (!ModifyAccessGranted()) return false;
  kind = entry->type;
  return MoveSelection(available, selected);
}

std::vector<const CMemberEntry*> Entries(const CListBox& list) {
  std::vector<const CMemberEntry*> entries;
  for (int i = 0; i < list.GetCount(); ++i) {
    if (const CMemberEntry* entry = EntryAt(list, i)) entries.push_back(entry);
  }
  return entries;
}

CString FirstFreeSetName(const CSubsystemRecord* model, const char* prefix) {
  // The search is bounded at ten past the set count: with 3 sets it tries 0 through 13, and with
  // sets S0 and S1 present it stops at S2.
  const int last = (model ? model->StoragesetCount() : 0) + 10;
  CString name;
  for (int number = 0; number <= last; ++number) {
    name.Format("%s%d", prefix, number);
    int type = 0, state = 0;
    if (GetStoragesetType(model, name, type, state) < 0) break;
  }
  return name;
}

CString AddSetLine(const char* kind, const CString& name, const CListBox& members) {
  // Members follow the name, each with a trailing space: stripeset S0 over DISK100 and DISK200
  // gives "add stripeset S0 DISK100 DISK200 ".
  CString line = CString("add ") + kind + " " + name + " ";
  for (const CMemberEntry* entry : Entries(members)) line += entry->name + " ";
  return line;
}
