#include "platform/afx/Collections.h"

#include <gtest/gtest.h>

namespace {

TEST(Collections, ArrayIgnoresOutOfRangeAccess) {
  CStringArray a;
  a.Add("one");
  a.Add("two");
  a.InsertAt(1, "between");
  EXPECT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a.GetAt(1), "between");
  // Reading past the end gives an empty string, SetAt at 7 is ignored, and a RemoveAt count beyond
  // the size removes just the remainder.
  EXPECT_EQ(a.GetAt(7), "");
  a.SetAt(7, "ignored");
  a.RemoveAt(0, 10);
  EXPECT_EQ(a.GetSize(), 0);
  // SetAtGrow extends the array so that index 2 exists, giving size 3.
  a.SetAtGrow(2, "grown");
  EXPECT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a.GetUpperBound(), 2);
}

TEST(Collections, ListWalksAndFinds) {
  CStringList list;
  list.AddTail("b");
  list.AddHead("a");
  list.AddTail("c");
  POSITION found = list.Find("b");
  ASSERT_NE(found, nullptr);
  list.InsertAfter(found, "b2");
  list.RemoveAt(list.Find("a"));
  std::string walked;
  for (POSITION p = list.GetHeadPosition(); p;) walked += list.GetNext(p).GetString();
  EXPECT_EQ(walked, "bb2c");
  // A search that starts at "c" looks only after it, so it finds nothing.
  EXPECT_EQ(list.Find("c", list.Find("c")), nullptr);
  EXPECT_EQ(list.GetAt(list.FindIndex(1)), "b2");
  EXPECT_EQ(list.RemoveTail(), "c");
  EXPECT_EQ(list.GetCount(), 2);
}

TEST(Collections, MapWalksInKeyOrder) {
  CObject first, second;
  CMapStringToOb map;
  map.SetAt("ZETA", &first);
  map.SetAt("ALPHA", &second);
  // Setting an existing key replaces its value instead of adding a second entry.
  map.SetAt("ZETA", &second);
  CObject* value = nullptr;
  ASSERT_TRUE(map.Lookup("ZETA", value));
  EXPECT_EQ(value, &second);
  EXPECT_FALSE(map.Lookup("zeta", value));
  std::string keys;
  for (POSITION p = map.GetStartPosition(); p;) {
    CString key;
    map.GetNextAssoc(p, key, value);
    keys += key.GetString();
  }
  // ALPHA comes first although it was added after ZETA.
  EXPECT_EQ(keys, "ALPHAZETA");
  EXPECT_TRUE(map.RemoveKey("ALPHA"));
  EXPECT_EQ(map.GetCount(), 1);
}

}  // namespace
