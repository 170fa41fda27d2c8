#pragma once
// SPDX-License-Identifier: MIT
// One step of a sentence's chain counted in the table of the word it starts
// from. Inline, as the learner and the threads that count an import's links
// both run it once a word.

#include "engine/dictionary.h"

namespace qwell {

// What counting a step did: raised an existing link, appended a new one,
// met a link whose count had reached 255, or met a table of 200 links
// without the step's word.
enum class LinkOutcome { Counted, Added, Held, LeftOut };

// The step to `to` at link j of the table, 0 when the table has no link to
// it: an existing link rises (up to 255, and then nothing changes), a new
// one is appended while there are fewer than 200.
inline LinkOutcome countStepAt(LinkTable& table, int j, unsigned to) {
  if (j != 0) {
    if (table.count(j) >= MAX_LINK_COUNT) return LinkOutcome::Held;
    table.setCount(j, table.count(j) + 1);
  } else {
    const int n = table.linkCount();
    if (n >= MAX_LINKS) return LinkOutcome::LeftOut;
    table.setLinkCount(n + 1);
    table.setSuccessor(n + 1, to);
    table.setCount(n + 1, 1);
  }
  // Below 51000, so the total never wraps.
  table.setTotal(table.total() + 1);
  return j != 0 ? LinkOutcome::Counted : LinkOutcome::Added;
}

// The step to `to`, its link found, counted and totalled in one go.
inline LinkOutcome countStep(LinkTable& table, unsigned to) {
  return countStepAt(table, table.findLink(to), to);
}

}  // namespace qwell
