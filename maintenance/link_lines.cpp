// SPDX-License-Identifier: MIT

#include "maintenance/link_lines.h"

#include <cmath>
#include <string>

namespace qwell {

// Turns link counts into display lines with whole percentages. Both builders pass each of their
// entries to shareLine, which gets the share from linkPercent. Shares are rounded one by one, so a
// list need not add up to 100: three links of count 1 show as 33% each.
int linkPercent(int count, unsigned total) {
  if (total == 0) return 0;
  double share = double(count) / double(total);
  return int(std::round(share * 100.0));
}

namespace {

std::string shareLine(std::string_view prefix, std::string_view word, int count, unsigned total) {
  std::string line(prefix);
  line += word;
  line += "    (";
  line += std::to_string(linkPercent(count, total));
  line += "%)";
  return line;
}

}  // namespace

WordList buildLinkLines(const Dictionary& dictionary, std::string_view currentWord) {
  // A text that is not found gives 0, the boundary word's own slot, so no separate branch is
  // needed.
  int word = dictionary.findWord(currentWord);
  const LinkTable& table = dictionary.links(word);
  WordList lines(std::size_t(table.linkCount()));
  for (int j = 1; j <= table.linkCount(); ++j) {
    lines.insert(
        shareLine("", dictionary.wordText(int(table.successor(j))), table.count(j), table.total()));
  }
  return lines;
}

WordList buildPredecessorLines(const Dictionary& dictionary, PredecessorIndex& predecessors,
                               int word) {
  // Must come before `of` and `totalInto`, which take no dictionary and answer from what the index
  // holds.
  predecessors.update(dictionary);
  auto before = predecessors.of(word);
  WordList lines(before.size());
  for (const Predecessor& p : before) {
    lines.insert(
        shareLine("<- ", dictionary.wordText(p.word), p.count, predecessors.totalInto(word)));
  }
  return lines;
}

}  // namespace qwell
