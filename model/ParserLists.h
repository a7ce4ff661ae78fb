// List handling shared by the device and storage set parsers.
#pragma once

#include <initializer_list>

#include "afx/CString.h"
#include "model/FieldPair.h"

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
// One row of a partition table: a free area or an unassigned partition adds an entry to
// the three lists, a used partition gives its user's entry the number and size.
void ReadPartitionRow(const CString& line, PartitionLists lists);

}  // namespace vrel::model
