#pragma once
// SPDX-License-Identifier: MIT
// Sets a word's link table in tests, the total the sum of the counts.

#include <initializer_list>
#include <utility>

#include "engine/dictionary.h"

namespace qwell::testing {

// Each pair is a successor and its count, in table order.
inline void setLinks(Dictionary& dictionary, int slot,
                     std::initializer_list<std::pair<int, int>> links) {
  LinkTable& table = dictionary.links(slot);
  int j = 0;
  unsigned total = 0;
  for (auto [successor, count] : links) {
    ++j;
    table.setSuccessor(j, unsigned(successor));
    table.setCount(j, count);
    total += unsigned(count);
  }
  table.setLinkCount(j);
  table.setTotal(total);
}

}  // namespace qwell::testing
