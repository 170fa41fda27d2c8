// SPDX-License-Identifier: MIT

#include "maintenance/link_renumbering.h"

namespace qwell {

// Takes a word out of the numbered slots and repairs the link tables, which refer to words by
// number. A deletion is removeWordSlot, then dropLinksTo. A merge starts with mergeLinkTable,
// while both words still have their slots, and goes on with removeWordSlot and repointLinks.
void removeWordSlot(Dictionary& dictionary, int k) {
  int last = dictionary.wordCount();
  for (int slot = k; slot < last; ++slot) dictionary.copySlot(slot + 1, slot);
  dictionary.clearSlot(last);
  dictionary.setWordCount(last - 1);
}

void dropLinksTo(Dictionary& dictionary, int k) {
  for (int slot = 0; slot <= dictionary.wordCount(); ++slot) {
    LinkTable& table = dictionary.links(slot);
    LinkTable rebuilt{};  // zero-filled
    int visited = table.linkCount();
    int kept = 0;
    // Falls to 0 only when each entry led to k; a table that was empty skips the loop and stays
    // empty. With k = 2, successors 1, 2, 4 become 1, 3.
    int n = visited;
    unsigned total = table.total();
    for (int j = 1; j <= visited; ++j) {
      unsigned successor = table.successor(j);
      int count = table.count(j);
      if (successor == unsigned(k)) {
        --n;
        total -= unsigned(count);
        if (n == 0) {
          // Only at the last entry, so nothing is written after this link.
          n = 1;
          total = 1;
          rebuilt.setSuccessor(1, BOUNDARY_WORD);
          rebuilt.setCount(1, 1);
        }
        continue;
      }
      ++kept;
      rebuilt.setSuccessor(kept, successor > unsigned(k) ? successor - 1 : successor);
      rebuilt.setCount(kept, count);
    }
    rebuilt.setLinkCount(n);
    rebuilt.setTotal(total);
    table.assignFields(rebuilt);
  }
}

void mergeLinkTable(Dictionary& dictionary, int from, int into) {
  const LinkTable& source = dictionary.links(from);
  LinkTable& target = dictionary.links(into);
  int m = source.linkCount();
  for (int i = 1; i <= m; ++i) {
    unsigned successor = source.successor(i);
    int count = source.count(i);
    // Entries appended earlier in this merge are searched too.
    int n = target.linkCount();
    int found = 0;
    for (int p = 1; p <= n && found == 0; ++p) {
      if (target.successor(p) == successor) found = p;
    }
    if (found != 0) {
      int sum = target.count(found) + count;
      // Count and total are both left alone, so the total stays in step: 200 + 55 is stored, 200 +
      // 56 is not.
      if (sum > MAX_LINK_COUNT) continue;
      target.setCount(found, sum);
      target.setTotal(target.total() + unsigned(count));
    } else if (n < MAX_LINKS) {
      target.setLinkCount(n + 1);
      target.setSuccessor(n + 1, successor);
      target.setCount(n + 1, count);
      target.setTotal(target.total() + unsigned(count));
    }
  }
}

void repointLinks(Dictionary& dictionary, int removed, int kept) {
  for (int slot = 0; slot <= dictionary.wordCount(); ++slot) {
    LinkTable& table = dictionary.links(slot);
    for (int j = 1; j <= table.linkCount(); ++j) {
      unsigned successor = table.successor(j);
      // Both tests use the old number, so a link just pointed at `kept` is not lowered as well.
      // With removed 1 and kept 2, old 1 and old 3 both become 2.
      if (successor == unsigned(removed)) {
        table.setSuccessor(j, unsigned(kept));
      } else if (successor > unsigned(removed)) {
        table.setSuccessor(j, successor - 1);
      }
    }
  }
}

}  // namespace qwell
