/*
 * Checks how CTokenList splits text, its limits of fifty items and 259 characters, and its blank
 * removal. Items reads entries through Get until it returns null.
 */
#include "versionreport/TokenList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::u16string> Items(const CTokenList& list) {
  std::vector<std::u16string> items;
  for (int i = 0; const std::u16string* item = list.Get(i); ++i) items.push_back(*item);
  return items;
}

TEST(TokenList, SplitsAtEveryDelimiterAndEndsAtTheFirstEmptyEntry) {
  CTokenList list;
  // Empty entries, whether at either end or between two delimiters, produce no item. Split returns
  // 0 only for empty text.
  EXPECT_EQ(list.Split(u"", u";"), 0);
  EXPECT_FALSE(list.Get(0));
  EXPECT_EQ(list.Split(u";LinkTimeOut=30;;HLinkTimeOut = 30;", u";"), 1);
  EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"LinkTimeOut=30", u"HLinkTimeOut = 30"}));
  EXPECT_EQ(list.Split(u"3.6.2.467", u"."), 1);
  EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"3", u"6", u"2", u"467"}));
  EXPECT_FALSE(list.Get(-1));
  list.FreeAll();
  EXPECT_FALSE(list.Get(0));
}

TEST(TokenList, NeverHoldsMoreThanFiftyItemsOrTakesMoreThan259Characters) {
  CTokenList list;
  std::u16string many;
  for (int i = 0; i < 60; ++i) many += u"a;";
  list.Split(many, u";");
  EXPECT_EQ(Items(list).size(), 50u);
  EXPECT_FALSE(list.Get(50));
  EXPECT_FALSE(list.Set(u"x", 50));
  EXPECT_TRUE(list.Set(u"last", 49));
  EXPECT_EQ(*list.Get(49), u"last");

  // The text is cut to 259 characters before splitting: 255 x's, the delimiter and abc make 259,
  // so defgh is lost.
  const std::u16string long_text = std::u16string(255, u'x') + u";abcdefgh";
  list.Split(long_text, u";");
  EXPECT_EQ(Items(list), (std::vector<std::u16string>{std::u16string(255, u'x'), u"abc"}));
}

TEST(TokenList, RemovesBlanksButNotTabs) {
  // Spaces are removed wherever they stand, and tabs stay.
  std::u16string text = u" QueueDepth = 15 ;\tTopology=2 ";
  CTokenList::RemoveBlanks(text);
  EXPECT_EQ(text, u"QueueDepth=15;\tTopology=2");
}

}  // namespace
