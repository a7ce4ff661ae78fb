/*
 * Checks the dialog helpers against the in-memory controls from FakeControls.h. The helpers show
 * and enable items by id and write a switch or combo value only when it differs from the old one,
 * ignoring case. They also split controller time and three-word text, and take items out of and
 * add them to list boxes while keeping a sensible selection.
 */
#include "model/DialogHelpers.h"

#include <gtest/gtest.h>

#include "tests/model/FakeControls.h"

namespace {

using vrel::test::FakeCheckBox;
using vrel::test::FakeComboBox;
using vrel::test::FakeDialog;
using vrel::test::FakeListBox;

TEST(DialogHelpers, ShowAndEnableReachTheControl) {
  FakeDialog dialog;
  ShowDlgItem(dialog, 1001, 0);
  EnableDlgItem(dialog, 1002, 1);
  EXPECT_FALSE(dialog.shown.at(1001));
  EXPECT_TRUE(dialog.enabled.at(1002));
}

TEST(DialogHelpers, CheckSwitchWritesOnlyAChange) {
  struct Case {
    const char* old_value;
    int check;
    const char* written;
  };
  // "ENABLE" with check 1 writes nothing, so the comparison ignores case. An empty old value
  // counts as disabled: check 0 writes nothing and check 1 writes "enable".
  const Case cases[] = {
      {"enable", 1, ""}, {"ENABLE", 1, ""}, {"disable", 0, ""}, {"", 0, ""},
      {"enable", 0, "disable"}, {"disable", 1, "enable"}, {"", 1, "enable"},
  };
  for (const Case& c : cases) {
    CString written;
    GetCheckSwitch(c.old_value, FakeCheckBox(c.check), written);
    EXPECT_EQ(written, c.written) << c.old_value << " " << c.check;
  }
}

TEST(DialogHelpers, ComboChangeWritesADifferentSelection) {
  struct Case {
    const char* old_value;
    int selected;
    const char* written;
  };
  // "THIS" matches item "this" ignoring case, and a selection of -1 writes nothing at all.
  const Case cases[] = {{"this", 0, ""}, {"THIS", 0, ""}, {"this", 1, "other"}, {"this", -1, ""}};
  for (const Case& c : cases) {
    CString written;
    GetComboChange(c.old_value, FakeComboBox({"this", "other"}, c.selected), written);
    EXPECT_EQ(written, c.written) << c.old_value << " " << c.selected;
  }
}

TEST(DialogHelpers, SplitsControllerTimeIntoDateAndTime) {
  struct Case {
    const char* text;
    const char* date;
    const char* time;
  };
  // "NOT SET" in either case gives the placeholder patterns, and leading blanks are dropped. A
  // date with no time leaves time empty.
  const Case cases[] = {
      {"NOT SET", "dd-mmm-yyyy", "hh:mm:ss"}, {"not set", "dd-mmm-yyyy", "hh:mm:ss"},
      {"  12-MAR-2001 10:20:30", "12-MAR-2001", "10:20:30"}, {"12-MAR-2001", "12-MAR-2001", ""},
  };
  for (const Case& c : cases) {
    CString date, time;
    SplitDateTime(c.text, date, time);
    EXPECT_EQ(date, c.date) << c.text;
    EXPECT_EQ(time, c.time) << c.text;
  }
}

TEST(DialogHelpers, SplitsThreeWordsKeepingTheRestWhole) {
  CString first = "x", second = "y", rest = "z";
  // An empty input leaves all three outputs untouched, so "x", "y" and "z" survive.
  SplitThreeWords("", first, second, rest);
  EXPECT_EQ(first + second + rest, "xyz");
  SplitThreeWords("  one   two three four", first, second, rest);
  EXPECT_EQ(first, "one");
  EXPECT_EQ(second, "two");
  EXPECT_EQ(rest, "three four");
  SplitThreeWords("alone", first, second, rest);
  EXPECT_EQ(first, "alone");
  EXPECT_EQ(second, "");
  EXPECT_EQ(rest, "");
}

// With no selection, the text is cleared and the list kept. Taking index 1 removes "B" and returns
// its data 11, and the selection stays at index 1, which is now "C". Taking that last item moves
// the selection to 0. Taking the only one left empties the list and leaves -1.
TEST(DialogHelpers, TakingTheSelectionMovesTheSelectionOn) {
  FakeListBox list({"A", "B", "C"});
  for (int i = 0; i < 3; ++i) list.SetItemData(i, 10u + static_cast<unsigned>(i));
  CString text = "stale";
  std::uintptr_t data = 0;
  TakeListBoxSelection(text, list, &data);
  EXPECT_EQ(text, "");
  list.SetCurSel(1);
  TakeListBoxSelection(text, list, &data);
  EXPECT_EQ(text, "B");
  EXPECT_EQ(data, 11u);
  EXPECT_EQ(list.Texts(), (std::vector<CString>{"A", "C"}));
  EXPECT_EQ(list.GetCurSel(), 1);
  TakeListBoxSelection(text, list);
  EXPECT_EQ(text, "C");
  EXPECT_EQ(list.GetCurSel(), 0);
  TakeListBoxSelection(text, list);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetCurSel(), -1);
}

// In a sorted list, the added item is selected at its sorted index and gets the given data.
// Without a data pointer, its data stays 0.
TEST(DialogHelpers, AddingAnItemSelectsItInSortedPlace) {
  FakeListBox list({"DISK100", "DISK300"}, true);
  const std::uintptr_t data = 7;
  AddListBoxItem("DISK200", list, &data);
  EXPECT_EQ(list.Texts(), (std::vector<CString>{"DISK100", "DISK200", "DISK300"}));
  EXPECT_EQ(list.GetCurSel(), 1);
  EXPECT_EQ(list.GetItemData(1), 7u);
  AddListBoxItem("DISK400", list);
  EXPECT_EQ(list.GetCurSel(), 3);
  EXPECT_EQ(list.GetItemData(3), 0u);
}

}  // namespace
