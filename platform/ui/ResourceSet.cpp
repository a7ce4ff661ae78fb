/*
 * Looks up a program's resource tables by id with a linear scan, and keeps the installed set
 * behind a global pointer that never becomes null: it points at an empty set whenever no set is
 * installed.
 */
#include "platform/ui/ResourceSet.h"

namespace vrel::res {

namespace {

// The empty set lets Resources() return a reference even before start-up installs anything.
const ResourceSet kEmpty;
const ResourceSet* g_resources = &kEmpty;

// The first entry with the id wins, so a later duplicate is never found; the cost grows linearly
// with the table.
template <class Entry, class Id>
const Entry* FindById(const std::vector<Entry>& entries, Id id) {
  for (const Entry& entry : entries) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

}  // namespace

const DialogTemplate* ResourceSet::FindDialog(int id) const { return FindById(dialogs, id); }
const MenuTemplate* ResourceSet::FindMenu(int id) const { return FindById(menus, id); }
const ToolbarTemplate* ResourceSet::FindToolbar(int id) const { return FindById(toolbars, id); }
const AcceleratorTable* ResourceSet::FindAccelerators(int id) const { return FindById(accelerators, id); }

const char* ResourceSet::FindString(UINT id) const {
  const StringEntry* entry = FindById(strings, id);
  return entry ? entry->text : nullptr;
}

const char* ResourceSet::FindBitmap(int id) const {
  const ImageEntry* entry = FindById(bitmaps, id);
  return entry ? entry->path : nullptr;
}

const char* ResourceSet::FindIcon(int id) const {
  const ImageEntry* entry = FindById(icons, id);
  return entry ? entry->path : nullptr;
}

const ResourceSet& Resources() { return *g_resources; }

// Passing null reinstalls the empty set, so later lookups find nothing instead of dereferencing
// null.
void SetResources(const ResourceSet* resources) { g_resources = resources ? resources : &kEmpty; }

bool LoadString(UINT id, std::string& text) {
  const char* found = Resources().FindString(id);
  // A missing string sets text to empty rather than leaving its old value.
  text = found ? found : "";
  return found != nullptr;
}

}  // namespace vrel::res
