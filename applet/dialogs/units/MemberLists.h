// The lists of the expand and snapshot dialogs: items that carry a member entry (a device
// or a storage set) as their data, moved between the lists with their entries.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "model/SourceUnit.h"
#include "platform/ui/ListBox.h"

// The kind of the selected entries (a storage type code) before any is selected.
constexpr int kNothingSelected = -1;

// The entries a dialog shows in its lists; it owns them until the lists are emptied.
class CMemberPool {
 public:
  // Adds an item of that text carrying a copy of the entry.
  void Add(CListBox& list, const CString& text, const CMemberEntry& entry);
  // Empties the lists and frees every entry the pool holds.
  void Clear(std::initializer_list<CListBox*> lists);

 private:
  std::vector<std::unique_ptr<CMemberEntry>> entries_;
};

// The entry of an item; null for none.
const CMemberEntry* EntryAt(const CListBox& list, int index);
// Moves the selected item with its entry from one list to the other and selects it there;
// false when the first list has no selected item.
bool MoveSelection(CListBox& from, CListBox& to);
// Moves the available list's selected entry to the selected list when it is of the kind
// selected so far (any for kNothingSelected) and the frame's connection may change the
// configuration; a box owned by the dialog shows mixed_text for an entry of another kind.
// True when it moved; kind is then the entry's.
bool AddSelectedMember(CWnd& dialog, CListBox& available, CListBox& selected, int& kind, const char* mixed_text);
// The entries of a list, top to bottom.
std::vector<const CMemberEntry*> Entries(const CListBox& list);
// The line that builds a storage set of that kind and name from the entries of the list:
// "add KIND NAME MEMBER MEMBER ".
CString AddSetLine(const char* kind, const CString& name, const CListBox& members);
// The name of a new storage set: the prefix and the first number from 0 on that no storage
// set of the model has.
CString FirstFreeSetName(const CSubsystemRecord* model, const char* prefix);
