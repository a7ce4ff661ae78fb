/*
 * Builds the used-by list of a device or storage set and the lists kept parallel to it, then fills
 * partition rows into them. GrowParallelList and StartList keep each parallel list as long as the
 * used-by list and rewrite the count pair after every change. PartitionTable indexes the used-by
 * values it is built with, and each ReadRow either appends a free or unassigned row or writes a
 * number and size into the entry of the user that the line names.
 */
#include "model/ParserLists.h"

#include <string>

#include "model/ReplyText.h"

namespace vrel::model {

namespace {
// The count is the list size as decimal text, so a list of 3 entries gives "3".
void WriteCount(CFieldPair& count, const CPairList& list) {
  count.value = CString(std::to_string(list.size()));
}

// An index past the end of the list is ignored rather than growing the list.
void SetEntry(CPairList& list, std::size_t index, const CString& value) {
  if (index < list.size()) list[index].value = Cleaned(value);
}
}  // namespace

void GrowParallelList(CFieldPair& count, CPairList& list,
                      std::initializer_list<CPairList*> parallel, const CString& value) {
  list.push_back(CFieldPair("", Cleaned(value)));
  // Nothing fills the entries beside a list while it grows (partition rows and member states
  // come later in a reply), so extending the parallel lists with empty entries leaves them all
  // empty, at a cost that stays linear in a long list.
  for (CPairList* other : parallel) other->resize(list.size());
  WriteCount(count, list);
}

void StartList(CFieldPair& count, CPairList& list, std::initializer_list<CPairList*> parallel,
               const CString& value) {
  // Every list is emptied first, so after the grow each holds exactly one entry and the count
  // reads "1".
  CFieldPair::DeleteArray(list);
  for (CPairList* other : parallel) CFieldPair::DeleteArray(*other);
  GrowParallelList(count, list, parallel, value);
}

std::vector<std::string_view> ListValues(const CPairList& list) {
  std::vector<std::string_view> values;
  values.reserve(list.size());
  // Each view points into the value held by the pair, not into a copy.
  for (const CFieldPair& pair : list) values.push_back(pair.value.Str());
  return values;
}

PartitionTable::PartitionTable(PartitionLists lists)
    : lists_(lists), users_(ListValues(lists.used_by)) {}

void PartitionTable::ReadRow(const CString& line) {
  const std::vector<CString> words = Scan(line, "%s %s %s %s %s %s %s");
  // Rows with fewer than six words are not partition rows and are skipped.
  if (words.size() < 6) return;
  // "free" found at position 0 does not count, because Find must return a position greater than 0.
  const bool free_area = line.Find("free") > 0;
  if (free_area) {
    // A free area has no number, and its size is the row's first word.
    AddRow("free", CString(), words[0]);
  } else if (words.size() < 7) {
    // Six words mean an unassigned partition, with the number first and the size second.
    AddRow("unassigned", words[0], words[1]);
  } else if (const int user = UserIn(line); user >= 0) {
    SetEntry(lists_.numbers, static_cast<std::size_t>(user), words[0]);
    SetEntry(lists_.sizes, static_cast<std::size_t>(user), words[1]);
  }
}

int PartitionTable::UserIn(const CString& line) const {
  // Entries the finder holds come first, because rows added later always get higher indices.
  const int user = users_.FirstIn(line.Str());
  if (user >= 0) return user;
  int first = -1;
  for (const auto& [name, index] : added_) {
    // Among the users the rows added, the lowest index that occurs as a whole word wins.
    if ((first < 0 || index < first) && ContainsWord(line, name.c_str())) first = index;
  }
  return first;
}

void PartitionTable::AddRow(const char* user, const CString& number, const CString& size) {
  // try_emplace keeps the first index, so later "free" rows still resolve to the first "free"
  // entry.
  added_.try_emplace(user, static_cast<int>(lists_.used_by.size()));
  lists_.used_by.push_back(CFieldPair("", user));
  lists_.numbers.push_back(CFieldPair("", Cleaned(number)));
  lists_.sizes.push_back(CFieldPair("", Cleaned(size)));
  WriteCount(lists_.count, lists_.used_by);
}

}  // namespace vrel::model
