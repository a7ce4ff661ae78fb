/*
 * Gives an association its field keys and members, and keeps associations in a map by name that
 * owns them.
 */
#include "model/Association.h"

namespace {
// Keys follow the order of AssociationFields::Field; the name field has no key.
const char* const kKeys[CAssociation::kFieldTotal] = {"", "Assoc_Fail_All", "Assoc_Log",
                                                      "Assoc_Order_All", "Assoc_Member_Num"};
}  // namespace

CAssociation::CAssociation() : CPairRecord(kKeys) {}

CAssociation::~CAssociation() = default;

void CAssociation::AddMember(const CString& set_name) {
  auto member = std::make_unique<CAssociationMember>();
  member->name.value = set_name;
  members.push_back(std::move(member));
}

CAssociation* CAssociationMap::SetAt(const CString& name,
                                     std::unique_ptr<CAssociation> association) {
  // operator[] makes an empty slot for a new name; the assignment frees any association already
  // there, so pointers to the old one no longer hold.
  std::unique_ptr<CAssociation>& slot = items_[name];
  slot = std::move(association);
  return slot.get();
}

CAssociation* CAssociationMap::Lookup(const CString& name) const {
  const auto found = items_.find(name);
  return found == items_.end() ? nullptr : found->second.get();
}
