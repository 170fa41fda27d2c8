// SPDX-License-Identifier: MIT

#include "maintenance/link_lines.h"

#include <cmath>
#include <string>

namespace qwell {

// Turns one word's link table into sorted display lines, each share taken from that table's own
// total. The percentage divides before it multiplies, so 23 of 40 comes out just below 57.5 and
// gives 57, not 58.
int linkPercent(int count, unsigned total) {
  if (total == 0) return 0;
  double share = double(count) / double(total);
  return int(std::round(share * 100.0));
}

WordList buildLinkLines(const Dictionary& dictionary, std::string_view currentWord) {
  int word = dictionary.findWord(currentWord);
  const LinkTable& table = dictionary.links(word);
  WordList lines(std::size_t(table.linkCount()));
  for (int j = 1; j <= table.linkCount(); ++j) {
    std::string line(dictionary.wordText(int(table.successor(j))));
    line += "    (";
    line += std::to_string(linkPercent(table.count(j), table.total()));
    line += "%)";
    // Two entries for one successor with equal counts give the same text, which the list keeps
    // once.
    lines.insert(line);
  }
  return lines;
}

}  // namespace qwell
