/*
 * Lookup and checking for dispatch maps. Ids are given by position, entries are found by a linear
 * search on name or id, and a target runs a handler only after the arguments pass the type check.
 */
#include "platform/ole/DispatchMap.h"

namespace vrel::ole {

// The cases follow the Variant alternatives in order: monostate, LONG, std::string, bool.
VARTYPE TypeOf(const Variant& value) {
  switch (value.index()) {
    case 1: return VT_I4;
    case 2: return VT_BSTR;
    case 3: return VT_BOOL;
    default: return VT_EMPTY;
  }
}

DispatchMap::DispatchMap(std::initializer_list<DispatchEntry> entries) : entries_(entries) {
  // Ids count from 1 in list order, so the third entry gets id 3. Any id set in the entries is
  // overwritten.
  DISPID id = 1;
  for (DispatchEntry& entry : entries_) entry.id = id++;
}

// When two entries share a name, the first one wins.
const DispatchEntry* DispatchMap::FindByName(const std::string& name) const {
  for (const DispatchEntry& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

const DispatchEntry* DispatchMap::FindById(DISPID id) const {
  for (const DispatchEntry& entry : entries_) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

bool ArgumentsMatch(const std::vector<VARTYPE>& params, const Arguments& arguments) {
  if (params.size() != arguments.size()) return false;
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (TypeOf(arguments[i]) != params[i]) return false;
  }
  return true;
}

bool CDispatchTarget::Invoke(const DispatchEntry& entry, const Arguments& arguments, Variant& result) {
  if (!ArgumentsMatch(entry.params, arguments)) return false;
  result = entry.handler(*this, arguments);
  return true;
}

}  // namespace vrel::ole
