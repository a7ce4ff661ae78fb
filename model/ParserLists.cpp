#include "model/ParserLists.h"

#include "model/ReplyText.h"

namespace vrel::model {

namespace {
void WriteCount(CFieldPair& count, const CPairList& list) {
  count.value.Format("%d", static_cast<int>(list.size()));
}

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
  CFieldPair::DeleteArray(list);
  for (CPairList* other : parallel) CFieldPair::DeleteArray(*other);
  GrowParallelList(count, list, parallel, value);
}

void ReadPartitionRow(const CString& line, PartitionLists lists) {
  const std::vector<CString> words = Scan(line, "%s %s %s %s %s %s %s");
  if (words.size() < 6) return;
  const bool free_area = line.Find("free") > 0;
  if (free_area || words.size() < 7) {
    lists.used_by.push_back(CFieldPair("", free_area ? "free" : "unassigned"));
    lists.numbers.push_back(CFieldPair("", free_area ? CString() : Cleaned(words[0])));
    lists.sizes.push_back(CFieldPair("", Cleaned(free_area ? words[0] : words[1])));
    WriteCount(lists.count, lists.used_by);
    return;
  }
  for (std::size_t i = 0; i < lists.used_by.size(); ++i) {
    if (ContainsWord(line, lists.used_by[i].value)) {
      SetEntry(lists.numbers, i, words[0]);
      SetEntry(lists.sizes, i, words[1]);
      return;
    }
  }
}

}  // namespace vrel::model
