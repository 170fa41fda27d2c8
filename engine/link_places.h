#pragma once
// SPDX-License-Identifier: MIT
// Where each link sits in its table, for counting many steps without a
// search: a byte for each pair of slots, the link's number j in the from
// word's table, or 0 where the table has no link to the word. About 2 MB,
// given by the system as zero pages that cost nothing until written, so a
// text that learns few words touches little of it.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/dictionary.h"

namespace qwell {

class LinkPlaces {
 public:
  // The places of the links the tables hold now; the lowest, where a
  // table links to a word twice, as the search finds it.
  explicit LinkPlaces(const Dictionary& dictionary)
      : places_(static_cast<std::uint8_t*>(std::calloc(SLOT_COUNT, SLOT_COUNT))) {
    if (!places_) throw std::bad_alloc();
    for (int slot = 0; slot <= dictionary.wordCount(); ++slot) {
      const LinkTable& table = dictionary.links(slot);
      for (int j = table.linkCount(); j >= 1; --j) {
        // No step leads to a slot past the last, so such a link is never
        // met.
        if (table.successor(j) < unsigned(SLOT_COUNT))
          at(slot, int(table.successor(j))) = std::uint8_t(j);
      }
    }
  }

  std::uint8_t& at(int from, int to) {
    return places_.get()[std::size_t(from) * SLOT_COUNT + std::size_t(to)];
  }

 private:
  struct Free {
    void operator()(std::uint8_t* places) const { std::free(places); }
  };
  std::unique_ptr<std::uint8_t, Free> places_;
};

}  // namespace qwell
