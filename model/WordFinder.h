// Looks a list of words up in texts as whole blank-delimited words, in time linear in the
// text, however long the list: an Aho-Corasick automaton over the words of the texts and the
// blank runs between them, so a word with blanks inside occurs only where a text has the same
// words with the same blanks between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vrel::model {

class WordFinder {
 public:
  // The words are trimmed, as cleaned values are; an empty word never occurs. A word that
  // appears more than once counts at its first index. The finder keeps no reference to them.
  explicit WordFinder(const std::vector<std::string_view>& words);

  // The smallest index of a word that occurs in the text; -1 when none does.
  int FirstIn(std::string_view text) const;
  // The first indexes of the distinct words that occur in the text, each once, ascending.
  std::vector<int> AllIn(std::string_view text) const;

 private:
  struct Node {
    int parent = 0;
    int symbol = -1;
    int depth = 0;
    int fail = 0;
    int word = -1;        // the word that ends here
    int best = -1;        // the smallest word ending here or at a node on the fail chain
    int next_ending = -1;  // the nearest node on the fail chain where a word ends
  };
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };

  void Add(std::string_view word, int index);
  void Link();
  int Symbol(std::string_view piece) const;
  int Child(int node, int symbol) const;
  int Step(int node, int symbol) const;
  // Calls at(node, id) with the automaton's node after each piece of the text.
  template <typename At>
  void Walk(std::string_view text, At at) const;

  std::unordered_map<std::string, int, TextHash, std::equal_to<>> symbols_;
  std::unordered_map<std::uint64_t, int> children_;
  std::vector<Node> nodes_;
};

}  // namespace vrel::model
