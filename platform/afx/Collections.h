// The framework's object base and collection classes. Arrays index from 0 and do not own
// the pointers they hold; lists walk with POSITION; the map keeps its keys in sorted order.
#pragma once

#include <iterator>
#include <list>
#include <map>
#include <vector>

#include "platform/afx/CString.h"

class CObject {
 public:
  virtual ~CObject() = default;
};

// A place in a list or map walk; null at the end.
struct POSITION_ {};
using POSITION = POSITION_*;

// An array of values with the framework's interface.
template <typename T>
class CTypedArray {
 public:
  int GetSize() const { return static_cast<int>(items_.size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return items_.empty(); }
  void SetSize(int size) { items_.resize(size > 0 ? static_cast<std::size_t>(size) : 0); }
  int Add(const T& item) {
    items_.push_back(item);
    return GetUpperBound();
  }
  // Out-of-range indexes read a default value and write nothing.
  T GetAt(int index) const { return InRange(index) ? items_[static_cast<std::size_t>(index)] : T(); }
  void SetAt(int index, const T& item) {
    if (InRange(index)) items_[static_cast<std::size_t>(index)] = item;
  }
  // Grows the array when the index lies past its end.
  void SetAtGrow(int index, const T& item) {
    if (index < 0) return;
    if (index >= GetSize()) SetSize(index + 1);
    items_[static_cast<std::size_t>(index)] = item;
  }
  T& ElementAt(int index) { return items_.at(static_cast<std::size_t>(index)); }
  T& operator[](int index) { return ElementAt(index); }
  T operator[](int index) const { return GetAt(index); }
  void InsertAt(int index, const T& item, int count = 1) {
    if (index < 0 || count <= 0) return;
    if (index > GetSize()) SetSize(index);
    items_.insert(items_.begin() + index, static_cast<std::size_t>(count), item);
  }
  void RemoveAt(int index, int count = 1) {
    if (!InRange(index) || count <= 0) return;
    const int end = index + count > GetSize() ? GetSize() : index + count;
    items_.erase(items_.begin() + index, items_.begin() + end);
  }
  void RemoveAll() { items_.clear(); }
  int Append(const CTypedArray& other) {
    const int first = GetSize();
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return first;
  }
  void Copy(const CTypedArray& other) { items_ = other.items_; }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  bool InRange(int index) const { return index >= 0 && index < GetSize(); }
  std::vector<T> items_;
};

class CStringArray : public CTypedArray<CString>, public CObject {};
class CPtrArray : public CTypedArray<void*>, public CObject {};
class CObArray : public CTypedArray<CObject*>, public CObject {};

// A doubly linked list of strings walked with POSITION (the node itself).
class CStringList : public CObject {
 public:
  CStringList() = default;
  CStringList(const CStringList&) = delete;
  CStringList& operator=(const CStringList&) = delete;
  ~CStringList() override { RemoveAll(); }

  int GetCount() const { return count_; }
  int GetSize() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  POSITION AddHead(const CString& item) { return InsertBefore(GetHeadPosition(), item); }
  POSITION AddTail(const CString& item) { return InsertAfter(GetTailPosition(), item); }
  CString& GetHead() { return head_->value; }
  CString& GetTail() { return tail_->value; }
  CString RemoveHead();
  CString RemoveTail();
  void RemoveAll();
  POSITION GetHeadPosition() const { return head_; }
  POSITION GetTailPosition() const { return tail_; }
  // The item at position; position moves to the next (or previous) one, null at the end.
  CString& GetNext(POSITION& position);
  CString& GetPrev(POSITION& position);
  CString& GetAt(POSITION position) { return NodeOf(position)->value; }
  void SetAt(POSITION position, const CString& item) { NodeOf(position)->value = item; }
  void RemoveAt(POSITION position);
  // A null position inserts at the head (before) or the tail (after).
  POSITION InsertBefore(POSITION position, const CString& item);
  POSITION InsertAfter(POSITION position, const CString& item);
  // The first position after start (from the head when null) whose item equals the text.
  POSITION Find(const char* text, POSITION start = nullptr) const;
  POSITION FindIndex(int index) const;

 private:
  struct Node : POSITION_ {
    CString value;
    Node* prev = nullptr;
    Node* next = nullptr;
  };
  static Node* NodeOf(POSITION position) { return static_cast<Node*>(position); }
  POSITION Link(Node* prev, Node* next, const CString& item);

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  int count_ = 0;
};

// A map from string keys to object pointers (not owned), walked in key order.
class CMapStringToOb : public CObject {
 public:
  int GetCount() const { return static_cast<int>(items_.size()); }
  int GetSize() const { return GetCount(); }
  bool IsEmpty() const { return items_.empty(); }
  bool Lookup(const char* key, CObject*& value) const;
  void SetAt(const char* key, CObject* value) { (*this)[key] = value; }
  CObject*& operator[](const char* key);
  bool RemoveKey(const char* key) { return items_.erase(CString(key)) > 0; }
  void RemoveAll() { items_.clear(); }
  POSITION GetStartPosition() const;
  void GetNextAssoc(POSITION& position, CString& key, CObject*& value) const;

 private:
  struct Assoc : POSITION_ {
    CString key;
    CObject* value = nullptr;
  };
  std::map<CString, Assoc> items_;
};
