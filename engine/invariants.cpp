// SPDX-License-Identifier: MIT

#include "engine/invariants.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qwell {

namespace {

// Checks a Dictionary and returns a sentence about the first broken rule, or nullopt. The word
// count is checked first, because it bounds the later loops and the successors that checkTable
// accepts. The lookup comes last, once the texts it compares are known to be terminated.
std::string slotName(int slot) {
  return "slot " + std::to_string(slot);
}

std::optional<std::string> checkTable(const LinkTable& table, int slot, int wordCount) {
  // The count is a byte and can read up to 255, but link 201 would end at byte 605 of a 604-byte
  // table, so this must come before the loop.
  if (table.linkCount() > MAX_LINKS) {
    return slotName(slot) + " has " + std::to_string(table.linkCount()) + " links";
  }
  unsigned sum = 0;
  for (int j = 1; j <= table.linkCount(); ++j) {
    // Successor 0 is the boundary word, valid even when the word count is 0.
    if (table.successor(j) > unsigned(wordCount)) {
      return slotName(slot) + " link " + std::to_string(j) + " points to " +
             std::to_string(table.successor(j)) + ", above the word count " +
             std::to_string(wordCount);
    }
    if (table.count(j) == 0) return slotName(slot) + " link " + std::to_string(j) + " has count 0";
    sum += unsigned(table.count(j));
  }
  if (table.total() != sum) {
    return slotName(slot) + " total " + std::to_string(table.total()) + " is not the sum " +
           std::to_string(sum);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> checkInvariants(const Dictionary& dictionary, Strictness strictness) {
  const bool full = strictness == Strictness::Full;
  int wordCount = dictionary.wordCount();
  if (wordCount < 0 || wordCount > MAX_WORD_INDEX) {
    return "word count " + std::to_string(wordCount) + " is outside 0..1500";
  }
  if (full && dictionary.wordText(BOUNDARY_WORD) != BOUNDARY_TEXT) {
    return "word 0 reads \"" + std::string(dictionary.wordText(BOUNDARY_WORD)) + "\", not \".\"";
  }
  for (int slot = 0; slot <= MAX_WORD_INDEX; ++slot) {
    if (dictionary.wordText(slot).size() == MAX_WORD_LENGTH &&
        dictionary.word(slot).bytes[MAX_WORD_LENGTH] != '\0') {
      return slotName(slot) + " has a text without its terminator";
    }
  }
  for (int slot = 0; slot <= wordCount; ++slot) {
    if (auto broken = checkTable(dictionary.links(slot), slot, wordCount)) return broken;
  }
  for (int slot = wordCount + 1; slot <= MAX_WORD_INDEX; ++slot) {
    if (!dictionary.links(slot).isEmpty())
      return slotName(slot) + " above the word count has links";
    if (!dictionary.wordText(slot).empty()) {
      return slotName(slot) + " above the word count has the text \"" +
             std::string(dictionary.wordText(slot)) + "\"";
    }
  }
  // The index must find what a plain search finds. The lookup is a function
  // of the text, so it gives each stored text's lowest slot exactly when,
  // for every word, it gives a slot no higher holding the same text; and it
  // finds nothing that is not stored when each text it gives is the one
  // asked for. The texts a byte shorter and longer than each word share its
  // first bytes, and so most of its index cell.
  for (int slot = 1; slot <= wordCount; ++slot) {
    std::string_view text = dictionary.wordText(slot);
    int found = dictionary.findWord(text);
    if (found != slot) {
      if (found == 0 || found > slot || dictionary.wordText(found) != text) {
        return "the lookup of \"" + std::string(text) + "\" gives " + std::to_string(found) +
               ", not " + std::to_string(slot) + " or a lower slot holding it";
      }
      if (full) {
        return slotName(slot) + " repeats the text \"" + std::string(text) + "\" of " +
               slotName(found);
      }
    }
    std::array<char, WORD_TEXT_SIZE> longer{};
    std::copy(text.begin(), text.end(), longer.begin());
    longer[text.size()] = 'a';
    const std::string_view probes[] = {text.substr(0, text.empty() ? 0 : text.size() - 1),
                                       {longer.data(), text.size() + 1}};
    for (std::string_view probe : probes) {
      int given = dictionary.findWord(probe);
      if (given != 0 && (given > wordCount || dictionary.wordText(given) != probe)) {
        return "the lookup of \"" + std::string(probe) + "\" gives " + std::to_string(given) +
               ", which holds \"" + std::string(dictionary.wordText(given)) + "\"";
      }
    }
  }
  return std::nullopt;
}

}  // namespace qwell
