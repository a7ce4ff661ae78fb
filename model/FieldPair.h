// One named field of a record, the variable lists of pairs, and the fixed field sequence
// that every record kind is built on.
#pragma once

#include <array>
#include <vector>

#include "platform/afx/CString.h"

class CFieldPair;

// A variable list: the entries are carried in the pairs' values, their names stay empty.
// The record keeps the number of entries as decimal text in the list's count pair.
using CPairList = std::vector<CFieldPair>;

class CFieldPair {
 public:
  CFieldPair() = default;
  CFieldPair(const char* key, const char* text) : name(key), value(text) {}

  // Frees a list array (each pair, then the block).
  static void DeleteArray(CPairList& pairs);

  // The field's key (also its key in configuration files); empty for list entries.
  CString name;
  CString value;
};

// The number of entries a reader may use: the count pair read as a decimal number,
// bounded by the entries the list really holds.
int ListCount(const CFieldPair& count, const CPairList& list);
// The value of entry index, or an empty text outside the list.
CString ListEntry(const CPairList& list, int index);

// A fixed sequence of fields addressed by position (the record kind's Field index) or by key.
template <typename Field, int N>
class CPairRecord {
 public:
  static constexpr int kFieldCount = N;

  CFieldPair& Pair(Field field) { return fields_[field]; }
  const CFieldPair& Pair(Field field) const { return fields_[field]; }
  CString& Value(Field field) { return fields_[field].value; }
  const CString& Value(Field field) const { return fields_[field].value; }

  // The field at a position; null outside the record.
  CFieldPair* FieldAt(int index) { return index >= 0 && index < N ? &fields_[index] : nullptr; }
  const CFieldPair* FieldAt(int index) const {
    return index >= 0 && index < N ? &fields_[index] : nullptr;
  }
  // The first field whose key equals the text, ignoring case; null for an empty key or none.
  CFieldPair* FindField(const char* key) {
    return const_cast<CFieldPair*>(static_cast<const CPairRecord*>(this)->FindField(key));
  }
  const CFieldPair* FindField(const char* key) const {
    if (!key || !*key) return nullptr;
    for (const CFieldPair& field : fields_) {
      if (!field.name.IsEmpty() && field.name.CompareNoCase(key) == 0) return &field;
    }
    return nullptr;
  }
  // The position of the field with that key, or -1.
  int IndexOf(const char* key) const {
    const CFieldPair* field = FindField(key);
    return field ? static_cast<int>(field - fields_.data()) : -1;
  }
  std::array<CFieldPair, N>& Fields() { return fields_; }
  const std::array<CFieldPair, N>& Fields() const { return fields_; }

 protected:
  explicit CPairRecord(const char* const (&keys)[N]) {
    for (int i = 0; i < N; ++i) fields_[i].name = keys[i];
  }
  std::array<CFieldPair, N> fields_;
};
