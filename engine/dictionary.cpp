// SPDX-License-Identifier: MIT

#include "engine/dictionary.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/scan/byte_scan.h"

namespace qwell {

void WordText::assign(std::string_view text) {
  std::size_t n = std::min<std::size_t>(text.size(), MAX_WORD_LENGTH);
  std::memcpy(bytes.data(), text.data(), n);
  bytes[n] = '\0';
}

void* Dictionary::operator new(std::size_t size) {
  // calloc, not malloc and a fill: a block this big comes as fresh pages
  // that read as zeros, which the system hands out only once written.
  void* storage = std::calloc(1, size);
  if (storage == nullptr) throw std::bad_alloc();
  return storage;
}

void Dictionary::operator delete(void* storage) noexcept {
  std::free(storage);
}

// The state reset() leaves, with every slot as the allocation made it.
Dictionary::Dictionary() {
  touched_.fill(~std::uint64_t(0));
  changedSinceCounted_ = true;
  words_[BOUNDARY_WORD].assign(BOUNDARY_TEXT);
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
  // No stored text is longer or holds a NUL.
  if (text.size() > std::size_t(MAX_WORD_LENGTH) || wordCount_ == 0) return 0;
  if (std::memchr(text.data(), '\0', text.size()) != nullptr) return 0;
  return findWord(makeWordKey(text), text);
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

void Dictionary::markTablesWritten(const SlotSet& slots) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] == 0) continue;
    touched_[i] |= slots[i];
    changedSinceCounted_ = true;
    // The words of these tables were stored first, so this changes
    // nothing as a rule; it keeps the bound true whatever the caller did.
    const int highest = int(64 * i) + 63 - __builtin_clzll(slots[i]);
    if (highest > highestWritten_) highestWritten_ = std::int16_t(highest);
  }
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
  // A slot never written holds its allocation's zeros: it is empty already.
  if (slot > highestWritten_) {
    markTouched(slot);
    return;
  }
  touch(slot);
  words_[slot].clear();
  links_[slot].makeEmpty();
  markIndexStale();
}

void Dictionary::reset() {
  touched_.fill(~std::uint64_t(0));
  for (int slot = 0; slot <= highestWritten_; ++slot) {
    words_[slot].clear();
    links_[slot].makeEmpty();
  }
  words_[BOUNDARY_WORD].assign(BOUNDARY_TEXT);
  wordCount_ = 0;
  changedSinceCounted_ = true;
  markIndexStale();
}

void Dictionary::indexInsert(int slot) const {
  std::string_view text = words_[slot].text();
  WordKey key = makeWordKey(text);
  std::size_t cell = firstCell(key);
  while (index_[cell].rest >> SLOT_SHIFT != 0) cell = (cell + 1) % INDEX_SIZE;
  index_[cell] = {key.head, key.rest | std::uint64_t(slot) << SLOT_SHIFT};
}

void Dictionary::rebuildIndex() const {
  index_.fill(FREE_CELL);
  indexStale_ = false;
  // Rising order, so the first slot stored for a text is its lowest.
  for (int slot = 1; slot <= wordCount_; ++slot) {
    if (findWord(words_[slot].text()) == 0) indexInsert(slot);
  }
}

}  // namespace qwell
