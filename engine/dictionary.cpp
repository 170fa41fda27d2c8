// SPDX-License-Identifier: MIT

#include "engine/dictionary.h"

#include <algorithm>

#include "engine/scan/byte_scan.h"

namespace qwell {

namespace {

// The index takes a text's cell and tag from the high bits of its hash,
// which are mixed from every byte.
std::uint64_t hashText(std::string_view text) {
  return scan::hashWordBytes(text).value;
}

// An index cell holds a slot in its low 16 bits (0: the cell is free) and
// 16 bits of the text's hash above them, so most cells of other texts are
// passed over without reading their text.
constexpr std::uint32_t SLOT_BITS = 0xFFFF;

std::uint32_t hashTag(std::uint64_t hash) {
  return std::uint32_t(hash >> 32) & ~SLOT_BITS;
}

// The index cell where the search for a text begins.
std::uint32_t firstCell(std::uint64_t hash, std::uint32_t cells) {
  return std::uint32_t(hash >> 36) & (cells - 1);
}

}  // namespace

void WordText::assign(std::string_view text) {
  std::size_t n = std::min<std::size_t>(text.size(), MAX_WORD_LENGTH);
  std::memcpy(bytes.data(), text.data(), n);
  bytes[n] = '\0';
}

int LinkTable::findLink(unsigned successor) const {
  return scan::findLinkTo(bytes, linkCount(), successor);
}

Dictionary::Dictionary() {
  reset();
}

void Dictionary::setWordCount(int count) {
  wordCount_ = std::int16_t(count);
  changedSinceCounted_ = true;
  markIndexStale();
}

void Dictionary::setWordText(int slot, std::string_view text) {
  touch(slot);
  words_[slot].assign(text);
  markIndexStale();
}

int Dictionary::findWord(std::string_view text) const {
  if (text.size() > std::size_t(MAX_WORD_LENGTH) || wordCount_ == 0) return 0;
  // No stored text holds a NUL.
  auto [hash, holdsNul] = scan::hashWordBytes(text);
  if (holdsNul) return 0;
  if (indexStale_) rebuildIndex();
  const std::uint32_t tag = hashTag(hash);
  for (std::uint32_t cell = firstCell(hash, INDEX_SIZE);; cell = (cell + 1) & (INDEX_SIZE - 1)) {
    std::uint32_t entry = index_[cell];
    if (entry == 0) return 0;
    if ((entry & ~SLOT_BITS) != tag) continue;
    const WordText& word = words_[entry & SLOT_BITS];
    // The length first: the text's NUL sits where the text ends.
    if (word.bytes[text.size()] == '\0' &&
        scan::sameBytes(word.bytes.data(), text.data(), text.size())) {
      return int(entry & SLOT_BITS);
    }
  }
}

int Dictionary::appendWord(std::string_view text) {
  if (wordCount_ >= MAX_WORD_INDEX) return 0;
  int slot = ++wordCount_;
  touch(slot);
  words_[slot].assign(text);
  // A text already present keeps its lower slot in the index.
  if (!indexStale_ && findWord(words_[slot].text()) == 0) indexInsert(slot);
  return slot;
}

void Dictionary::copySlot(int from, int to) {
  touch(to);
  words_[to] = words_[from];
  links_[to] = links_[from];
  markIndexStale();
}

void Dictionary::restoreSlot(int slot, const WordText& text, const LinkTable& table) {
  touch(slot);
  words_[slot] = text;
  links_[slot] = table;
  markIndexStale();
}

void Dictionary::clearSlot(int slot) {
  touch(slot);
  words_[slot].clear();
  links_[slot].makeEmpty();
  markIndexStale();
}

void Dictionary::reset() {
  touched_.fill(~std::uint64_t(0));
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    words_[slot].clear();
    links_[slot].makeEmpty();
  }
  words_[BOUNDARY_WORD].assign(BOUNDARY_TEXT);
  wordCount_ = 0;
  changedSinceCounted_ = true;
  markIndexStale();
}

void Dictionary::indexInsert(int slot) const {
  std::uint64_t hash = hashText(words_[slot].text());
  std::uint32_t cell = firstCell(hash, INDEX_SIZE);
  while (index_[cell] != 0) cell = (cell + 1) & (INDEX_SIZE - 1);
  index_[cell] = hashTag(hash) | std::uint32_t(slot);
}

void Dictionary::rebuildIndex() const {
  index_.fill(0);
  indexStale_ = false;
  // Rising order, so the first slot stored for a text is its lowest.
  for (int slot = 1; slot <= wordCount_; ++slot) {
    if (findWord(words_[slot].text()) == 0) indexInsert(slot);
  }
}

}  // namespace qwell
