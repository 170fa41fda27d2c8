#include "engine/dictionary.h"

#include <algorithm>

namespace qwell {

namespace {

// FNV-1a: short texts, cheap and well spread.
std::uint32_t hashText(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

}  // namespace

void WordText::assign(std::string_view text) {
  std::size_t n = std::min<std::size_t>(text.size(), MAX_WORD_LENGTH);
  std::memcpy(bytes.data(), text.data(), n);
  bytes[n] = '\0';
}

Dictionary::Dictionary() {
  reset();
}

void Dictionary::setWordCount(int count) {
  wordCount_ = std::int16_t(count);
  markIndexStale();
}

void Dictionary::setWordText(int slot, std::string_view text) {
  words_[slot].assign(text);
  markIndexStale();
}

int Dictionary::findWord(std::string_view text) const {
  if (text.size() > std::size_t(MAX_WORD_LENGTH) || wordCount_ == 0) return 0;
  if (indexStale_) rebuildIndex();
  for (std::uint32_t cell = hashText(text) & (INDEX_SIZE - 1);;
       cell = (cell + 1) & (INDEX_SIZE - 1)) {
    int slot = index_[cell];
    if (slot == 0) return 0;
    if (words_[slot].text() == text) return slot;
  }
}

int Dictionary::appendWord(std::string_view text) {
  if (wordCount_ >= MAX_WORD_INDEX) return 0;
  int slot = ++wordCount_;
  words_[slot].assign(text);
  // A text already present keeps its lower slot in the index.
  if (!indexStale_ && findWord(words_[slot].text()) == 0) indexInsert(slot);
  return slot;
}

void Dictionary::copySlot(int from, int to) {
  words_[to] = words_[from];
  links_[to] = links_[from];
  markIndexStale();
}

void Dictionary::clearSlot(int slot) {
  words_[slot].clear();
  links_[slot].makeEmpty();
  markIndexStale();
}

void Dictionary::reset() {
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    words_[slot].clear();
    links_[slot].makeEmpty();
  }
  words_[BOUNDARY_WORD].assign(BOUNDARY_TEXT);
  wordCount_ = 0;
  markIndexStale();
}

void Dictionary::indexInsert(int slot) const {
  std::uint32_t cell = hashText(words_[slot].text()) & (INDEX_SIZE - 1);
  while (index_[cell] != 0) cell = (cell + 1) & (INDEX_SIZE - 1);
  index_[cell] = std::int16_t(slot);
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
