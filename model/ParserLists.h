// List handling shared by the device and storage set parsers.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/afx/CString.h"
#include "model/FieldPair.h"
#include "model/WordFinder.h"

namespace vrel::model {

// Appends the value (cleaned) to the list, gives each parallel list as many entries (the
// parallel entries are still empty while a list grows, and stay so), and rewrites the count.
void GrowParallelList(CFieldPair& count, CPairList& list,
                      std::initializer_list<CPairList*> parallel, const CString& value);
// Makes the list hold the one value (cleaned) and each parallel list one empty entry; the
// count becomes "1".
void StartList(CFieldPair& count, CPairList& list, std::initializer_list<CPairList*> parallel,
               const CString& value);

// The used-by list of a device or storage set and the partition lists parallel to it.
struct PartitionLists {
  CFieldPair& count;
  CPairList& used_by;
  CPairList& numbers;
  CPairList& sizes;
};

// The values of a list, in order; they stay valid while the list is not changed.
std::vector<std::string_view> ListValues(const CPairList& list);

// The partition table of a device or storage set, read row by row into its lists. A row of a
// used partition goes to the first used-by entry named in it, looked up through an index of
// the entries the table starts with and of the ones its own rows add, so a long list costs
// no more per row than a short one.
class PartitionTable {
 public:
  explicit PartitionTable(PartitionLists lists);
  PartitionTable(const PartitionTable&) = delete;
  PartitionTable& operator=(const PartitionTable&) = delete;

  // A free area or an unassigned partition adds an entry to the three lists, a used partition
  // gives its user's entry the number and size.
  void ReadRow(const CString& line);

 private:
  // The index of the first entry named in the line as a whole word; -1 when none is.
  int UserIn(const CString& line) const;
  void AddRow(const char* user, const CString& number, const CString& size);

  PartitionLists lists_;
  WordFinder users_;
  // The first index of each user the rows add ("free", "unassigned"): they follow every
  // entry the finder holds.
  std::map<std::string, int, std::less<>> added_;
};

}  // namespace vrel::model
