/*
 * Builds a multi-pattern automaton whose symbols are whole words and blank runs, not characters.
 * Add splits each word into pieces, gives each distinct piece a dense symbol id, and grows a trie
 * whose edges are a hash map keyed by (node, symbol). Link must run once after every word is
 * added: it sets each node's fail link, the smallest word reachable on its fail chain, and the
 * nearest node on that chain where a word ends. Queries split the text the same way and Step
 * through the automaton. FirstIn takes the smallest best seen, and AllIn follows the next_ending
 * chains.
 */
#include "model/WordFinder.h"

#include <algorithm>

#include "model/ReplyText.h"

namespace vrel::model {

namespace {

// Calls piece(text) for each word of the text and each blank run between two words.
template <typename Piece>
void ForEachPiece(std::string_view text, Piece piece) {
  // Leading blanks are skipped, and a blank run is passed on only when a word follows it. So "a  b
  // " yields "a", "  ", "b", and trailing blanks yield nothing.
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  while (at < text.size()) {
    const std::size_t word = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    piece(text.substr(word, at - word));
    const std::size_t blanks = at;
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at < text.size()) piece(text.substr(blanks, at - blanks));
  }
}

std::uint64_t EdgeKey(int node, int symbol) {
  // The node goes in the high 32 bits and the symbol in the low 32. Casting through uint32_t keeps
  // a negative int from sign-extending over the node bits.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(node)) << 32) |
         static_cast<std::uint32_t>(symbol);
}

// The smaller of two word indexes, -1 standing for none.
int Smaller(int a, int b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

}  // namespace

WordFinder::WordFinder(const std::vector<std::string_view>& words) : nodes_(1) {
  for (std::size_t i = 0; i < words.size(); ++i) Add(words[i], static_cast<int>(i));
  Link();
}

void WordFinder::Add(std::string_view word, int index) {
  int node = 0;
  ForEachPiece(word, [&](std::string_view piece) {
    // A new piece gets the current map size as its id, so symbol ids run 0, 1, 2 without gaps.
    const int symbol =
        symbols_.try_emplace(std::string(piece), static_cast<int>(symbols_.size())).first->second;
    const auto [edge, added] =
        children_.try_emplace(EdgeKey(node, symbol), static_cast<int>(nodes_.size()));
    if (added) {
      Node child;
      child.parent = node;
      child.symbol = symbol;
      child.depth = nodes_[static_cast<std::size_t>(node)].depth + 1;
      nodes_.push_back(child);
    }
    node = edge->second;
  });
  Node& end = nodes_[static_cast<std::size_t>(node)];
  // A word with no pieces ends at the root and is never recorded. For a repeated word, the first
  // index is kept.
  if (node != 0 && end.word < 0) end.word = index;
}

// Fail links in order of depth: each depends only on shallower nodes.
void WordFinder::Link() {
  std::vector<int> order(nodes_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Ids follow creation order, so a shallow node added by a later word can have a larger id than
  // deeper ones. Stable sorting by depth puts every fail target and parent before the nodes that
  // need them.
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    return nodes_[static_cast<std::size_t>(a)].depth < nodes_[static_cast<std::size_t>(b)].depth;
  });
  for (const int id : order) {
    Node& node = nodes_[static_cast<std::size_t>(id)];
    if (node.depth == 0) continue;
    // Depth-one nodes fail to the root. A deeper node steps from its parent's fail node by its own
    // symbol, and that node is shallower, so it is already linked.
    node.fail = node.parent == 0
                    ? 0
                    : Step(nodes_[static_cast<std::size_t>(node.parent)].fail, node.symbol);
    const Node& fail = nodes_[static_cast<std::size_t>(node.fail)];
    node.best = Smaller(node.word, fail.best);
    // A node whose fail node ends a word points at that node; otherwise it inherits the fail
    // node's pointer, so the chain lists every ending suffix.
    node.next_ending = fail.word >= 0 ? node.fail : fail.next_ending;
  }
}

int WordFinder::Symbol(std::string_view piece) const {
  const auto found = symbols_.find(piece);
  return found == symbols_.end() ? -1 : found->second;
}

int WordFinder::Child(int node, int symbol) const {
  const auto found = children_.find(EdgeKey(node, symbol));
  return found == children_.end() ? -1 : found->second;
}

int WordFinder::Step(int node, int symbol) const {
  // A piece that occurs in no word (Symbol gave -1) can extend no match, so the walk restarts at
  // the root.
  if (symbol < 0) return 0;
  for (;;) {
    const int child = Child(node, symbol);
    if (child >= 0) return child;
    // At the root with no matching edge, the walk stays at the root.
    if (node == 0) return 0;
    node = nodes_[static_cast<std::size_t>(node)].fail;
  }
}

template <typename At>
void WordFinder::Walk(std::string_view text, At at) const {
  int node = 0;
  ForEachPiece(text, [&](std::string_view piece) {
    node = Step(node, Symbol(piece));
    at(nodes_[static_cast<std::size_t>(node)], node);
  });
}

int WordFinder::FirstIn(std::string_view text) const {
  int first = -1;
  Walk(text, [&](const Node& node, int) { first = Smaller(first, node.best); });
  return first;
}

std::vector<int> WordFinder::AllIn(std::string_view text) const {
  std::vector<int> found;
  Walk(text, [&](const Node& node, int id) {
    // Starts at this node when a word ends here, else at the nearest ending on the fail chain,
    // then follows next_ending to the end of the chain.
    for (int ending = node.word >= 0 ? id : node.next_ending; ending >= 0;
         ending = nodes_[static_cast<std::size_t>(ending)].next_ending) {
      found.push_back(nodes_[static_cast<std::size_t>(ending)].word);
    }
  });
  // A word found at several places is pushed each time; sorting and removing duplicates leaves
  // each index once, ascending.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace vrel::model
