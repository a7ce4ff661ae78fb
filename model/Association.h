// An association of remote copy sets, its members, and the map that owns associations
// by name.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/afx/Collections.h"
#include "model/FieldPair.h"

// One member: the remote copy set's name, then an empty value (two pairs without keys).
class CAssociationMember {
 public:
  CFieldPair name;
  CFieldPair value;
};

using CAssociationMemberList = std::vector<std::unique_ptr<CAssociationMember>>;

struct AssociationFields {
  enum Field : int { kName, kFailAll, kLog, kOrderAll, kMemberNum, kFieldTotal };
};

class CAssociation : public CObject,
                     public AssociationFields,
                     public CPairRecord<AssociationFields::Field, AssociationFields::kFieldTotal> {
 public:
  CAssociation();
  ~CAssociation() override;

  // Appends a member with that remote copy set name.
  void AddMember(const CString& set_name);

  CAssociationMemberList members;
};

// Associations by name; the map owns them, and entering a name again frees the old one.
class CAssociationMap {
 public:
  using Map = std::map<CString, std::unique_ptr<CAssociation>>;

  // Enters the association under its name and returns it.
  CAssociation* SetAt(const CString& name, std::unique_ptr<CAssociation> association);
  // The association of that name, or null.
  CAssociation* Lookup(const CString& name) const;
  void RemoveAll() { items_.clear(); }
  int GetCount() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }

  Map::const_iterator begin() const { return items_.begin(); }
  Map::const_iterator end() const { return items_.end(); }

 private:
  Map items_;
};
