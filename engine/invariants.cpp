// SPDX-License-Identifier: MIT

#include "engine/invariants.h"

#include <string_view>
#include <unordered_map>

namespace qwell {

namespace {

std::string slotName(int slot) {
  return "slot " + std::to_string(slot);
}

std::optional<std::string> checkTable(const LinkTable& table, int slot, int wordCount) {
  if (table.linkCount() > MAX_LINKS) {
    return slotName(slot) + " has " + std::to_string(table.linkCount()) + " links";
  }
  unsigned sum = 0;
  for (int j = 1; j <= table.linkCount(); ++j) {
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
  // The index must find what a plain search finds: the lowest slot of each
  // stored text, and nothing for the texts a byte shorter or longer, which
  // share their first bytes and so their index cells' prefixes.
  std::unordered_map<std::string_view, int> lowestSlot;
  for (int slot = wordCount; slot >= 1; --slot) lowestSlot[dictionary.wordText(slot)] = slot;
  auto plainSearch = [&](std::string_view text) {
    auto found = lowestSlot.find(text);
    return found == lowestSlot.end() ? 0 : found->second;
  };
  for (int slot = 1; slot <= wordCount; ++slot) {
    std::string text(dictionary.wordText(slot));
    if (full && plainSearch(text) != slot) {
      return slotName(slot) + " repeats the text \"" + text + "\" of " +
             slotName(plainSearch(text));
    }
    std::string shorter = text.substr(0, text.empty() ? 0 : text.size() - 1);
    for (const std::string& probe : {text, shorter, text + 'a'}) {
      if (dictionary.findWord(probe) != plainSearch(probe)) {
        return "the lookup of \"" + probe + "\" gives " +
               std::to_string(dictionary.findWord(probe)) + ", not " +
               std::to_string(plainSearch(probe));
      }
    }
  }
  return std::nullopt;
}

}  // namespace qwell
