#pragma once
// SPDX-License-Identifier: MIT
// Small helpers that set up and read back link tables in tests.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/dictionary.h"
#include "engine/learner.h"

namespace qwell::testing {

using Links = std::vector<std::pair<unsigned, int>>;  // successor, count

inline std::unique_ptr<Dictionary> learned(std::initializer_list<const char*> sentences) {
  auto dictionary = Dictionary::create();
  for (const char* sentence : sentences) learnSentence(*dictionary, sentence);
  return dictionary;
}

// Replaces the table of `slot` with these links, the total their sum.
inline void setLinks(Dictionary& dictionary, int slot, const Links& links) {
  LinkTable& table = dictionary.links(slot);
  unsigned total = 0;
  table.setLinkCount(int(links.size()));
  for (std::size_t j = 0; j < links.size(); ++j) {
    table.setSuccessor(int(j) + 1, links[j].first);
    table.setCount(int(j) + 1, links[j].second);
    total += unsigned(links[j].second);
  }
  table.setTotal(total);
}

inline Links linksOf(const Dictionary& dictionary, int slot) {
  Links links;
  const LinkTable& table = dictionary.links(slot);
  for (int j = 1; j <= table.linkCount(); ++j)
    links.emplace_back(table.successor(j), table.count(j));
  return links;
}

// Words 1..count named w1, w2, ... with empty tables.
inline std::unique_ptr<Dictionary> namedWords(int count) {
  auto dictionary = Dictionary::create();
  for (int i = 1; i <= count; ++i) dictionary->appendWord("w" + std::to_string(i));
  return dictionary;
}

}  // namespace qwell::testing
