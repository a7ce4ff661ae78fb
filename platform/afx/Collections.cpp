/*
 * Implements the out-of-line members of a doubly linked string list and a string-keyed object map.
 * The list's POSITION values are its nodes, which NodeOf casts back. Every insert goes through
 * Link and every removal through RemoveAt, and only these two keep head_, tail_ and count_
 * consistent. The map keeps each Assoc inside a std::map and hands out a pointer to it as the
 * POSITION.
 */
#include "platform/afx/Collections.h"

CString CStringList::RemoveHead() {
  CString item = head_->value;
  RemoveAt(head_);
  return item;
}

CString CStringList::RemoveTail() {
  CString item = tail_->value;
  RemoveAt(tail_);
  return item;
}

void CStringList::RemoveAll() {
  while (head_) RemoveAt(head_);
}

CString& CStringList::GetNext(POSITION& position) {
  Node* node = NodeOf(position);
  position = node->next;
  return node->value;
}

CString& CStringList::GetPrev(POSITION& position) {
  Node* node = NodeOf(position);
  position = node->prev;
  return node->value;
}

void CStringList::RemoveAt(POSITION position) {
  Node* node = NodeOf(position);
  (node->prev ? node->prev->next : head_) = node->next;
  (node->next ? node->next->prev : tail_) = node->prev;
  delete node;
  --count_;
}

POSITION CStringList::InsertBefore(POSITION position, const CString& item) {
  // A null position means "before the head"; on an empty list next is null too, so Link makes the
  // new node both head and tail.
  Node* next = position ? NodeOf(position) : head_;
  return Link(next ? next->prev : nullptr, next, item);
}

POSITION CStringList::InsertAfter(POSITION position, const CString& item) {
  Node* prev = position ? NodeOf(position) : tail_;
  return Link(prev, prev ? prev->next : nullptr, item);
}

POSITION CStringList::Link(Node* prev, Node* next, const CString& item) {
  Node* node = new Node;
  node->value = item;
  node->prev = prev;
  node->next = next;
  (prev ? prev->next : head_) = node;
  (next ? next->prev : tail_) = node;
  ++count_;
  return node;
}

POSITION CStringList::Find(const char* text, POSITION start) const {
  for (Node* node = start ? NodeOf(start)->next : head_; node; node = node->next) {
    if (node->value == text) return node;
  }
  return nullptr;
}

POSITION CStringList::FindIndex(int index) const {
  if (index < 0) return nullptr;
  Node* node = head_;
  while (node && index-- > 0) node = node->next;
  return node;
}

bool CMapStringToOb::Lookup(const char* key, CObject*& value) const {
  const auto hit = items_.find(CString(key));
  if (hit == items_.end()) return false;
  value = hit->second.value;
  return true;
}

CObject*& CMapStringToOb::operator[](const char* key) {
  // A new key gets a default Assoc with a null value. The key is also stored inside the Assoc so
  // that GetNextAssoc can report it and search past it.
  Assoc& assoc = items_[CString(key)];
  assoc.key = key;
  return assoc.value;
}

POSITION CMapStringToOb::GetStartPosition() const {
  return items_.empty() ? nullptr : const_cast<Assoc*>(&items_.begin()->second);
}

void CMapStringToOb::GetNextAssoc(POSITION& position, CString& key, CObject*& value) const {
  const Assoc* assoc = static_cast<const Assoc*>(position);
  key = assoc->key;
  value = assoc->value;
  // The walk keeps no iterator: each step searches for the first key greater than the current one,
  // so it costs a map lookup.
  const auto next = items_.upper_bound(assoc->key);
  position = next == items_.end() ? nullptr : const_cast<Assoc*>(&next->second);
}
