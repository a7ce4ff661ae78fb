/*
 * Tests WordFinder against a plain reference. WalkWords asks ContainsWord about each word in order
 * and skips repeats. ExpectSameAsWalk then requires FirstIn to return the walk's first index and
 * AllIn its full list of indices. Fixed cases cover prefixes, words glued to other text, phrases
 * whose blanks differ from the text's, and empty inputs. A seeded random test builds thousands of
 * phrases from two names and three kinds of blank run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/ReplyText.h"
#include "model/WordFinder.h"

namespace {

using vrel::model::ContainsWord;
using vrel::model::WordFinder;

// What a walk over the words with ContainsWord finds: the first index, and every index whose
// word occurs and appears there for the first time.
struct Walked {
  int first = -1;
  std::vector<int> all;
};

Walked WalkWords(const std::vector<std::string>& words, const std::string& text) {
  Walked walked;
  for (std::size_t i = 0; i < words.size(); ++i) {
    bool earlier = false;
    // A word equal to an earlier one is never reported, so for {D2, D1, D2} only indices 0 and 1
    // can appear.
    for (std::size_t j = 0; j < i; ++j) earlier = earlier || words[j] == words[i];
    if (earlier || !ContainsWord(CString(text), CString(words[i]))) continue;
    if (walked.first < 0) walked.first = static_cast<int>(i);
    walked.all.push_back(static_cast<int>(i));
  }
  return walked;
}

void ExpectSameAsWalk(const std::vector<std::string>& words, const std::string& text) {
  // The views point into words, which stays alive for the whole call.
  const std::vector<std::string_view> views(words.begin(), words.end());
  const WordFinder finder(views);
  const Walked walked = WalkWords(words, text);
  std::string listed;
  for (const std::string& word : words) listed += "[" + word + "]";
  EXPECT_EQ(finder.FirstIn(text), walked.first) << listed << " in [" << text << "]";
  EXPECT_EQ(finder.AllIn(text), walked.all) << listed << " in [" << text << "]";
}

TEST(WordFinderTest, FindsWhatTheWalkOverTheWordsFinds) {
  const struct {
    std::vector<std::string> words;
    std::string text;
  } cases[] = {
      {{"D10", "D1"}, "1 4000000 (2048.00 MB) 0 D1"},
      {{"D1"}, "DISK D10 xD1 D1x"},
      {{"D2", "D1", "D2"}, "D1 D2"},
      {{"D1 D2", "D2"}, "x D1 D2 y"},
      {{"D1 D2"}, "x D1  D2 y"},
      {{"D1 D2"}, "x D1\tD2"},
      {{"D1  D2"}, "D1  D2"},
      {{"a b c", "b c", "b", "c d"}, "a b c d"},
      {{"a b a b c", "a b c", "b a"}, "a b a b a b c"},
      {{"a", "", "b"}, "  b  a  "},
      {{"x"}, ""},
      {{}, "a b"},
      {{"M1"}, "M1"},
  };
  for (const auto& c : cases) ExpectSameAsWalk(c.words, c.text);
}

// Words and texts from two names and three kinds of blank run, where the words' blanks and
// the texts' blanks often differ.
TEST(WordFinderTest, AgreesWithTheWalkOnShuffledWordsAndBlanks) {
  std::mt19937 random(20240611);
  const char* names[] = {"a", "b"};
  const char* blanks[] = {" ", "  ", "\t"};
  const auto phrase = [&](int words, bool edge_blanks) {
    std::string text = edge_blanks && random() % 3 == 0 ? " " : "";
    for (int i = 0; i < words; ++i) {
      // The blank before an even-indexed word may be a tab. Before an odd-indexed word it is only
      // a single or a double blank.
      if (i > 0) text += blanks[random() % (i % 2 == 0 ? 3 : 2)];
      text += names[random() % 2];
    }
    if (edge_blanks && random() % 3 == 0) text += "\t";
    return text;
  };
  for (int trial = 0; trial < 3000; ++trial) {
    std::vector<std::string> words(random() % 6);
    for (std::string& word : words) word = phrase(1 + static_cast<int>(random() % 4), false);
    ExpectSameAsWalk(words, phrase(static_cast<int>(random() % 9), true));
  }
}

}  // namespace
