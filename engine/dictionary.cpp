#include "engine/dictionary.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qwell {

namespace {

// FNV-1a: short texts, cheap and well spread. Notes a NUL on the way, since
// no stored text holds one.
std::uint32_t hashText(std::string_view text, bool& holdsNul) {
  std::uint32_t h = 2166136261u;
  unsigned char smallest = 0xFF;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
    smallest = std::min(smallest, c);
  }
  holdsNul = smallest == 0;
  return h;
}

std::uint32_t hashText(std::string_view text) {
  bool holdsNul;
  return hashText(text, holdsNul);
}

}  // namespace

void WordText::assign(std::string_view text) {
  std::size_t n = std::min<std::size_t>(text.size(), MAX_WORD_LENGTH);
  std::memcpy(bytes.data(), text.data(), n);
  bytes[n] = '\0';
}

int LinkTable::findLink(unsigned successor) const {
  const int n = linkCount();
  const auto high = std::uint8_t(successor >> 8), low = std::uint8_t(successor);
  int j = 1;
#if defined(__SSE2__)
  // Five links (15 bytes) at a time: a link matches where its high byte
  // equals `high` and the byte after it equals `low`, at every third offset.
  // The loads stay inside the table: the last one ends at byte 603.
  constexpr int LINKS_PER_STEP = 5;
  constexpr unsigned LINK_STARTS = 0b1001001001001;  // offsets 0, 3, 6, 9, 12
  const __m128i wantHigh = _mm_set1_epi8(char(high)), wantLow = _mm_set1_epi8(char(low));
  for (; j + LINKS_PER_STEP - 1 <= n && 3 * j + 17 <= LINK_TABLE_SIZE; j += LINKS_PER_STEP) {
    const auto* at = reinterpret_cast<const __m128i*>(bytes.data() + 3 * j);
    const auto* next = reinterpret_cast<const __m128i*>(bytes.data() + 3 * j + 1);
    __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(at), wantHigh),
                                 _mm_cmpeq_epi8(_mm_loadu_si128(next), wantLow));
    if (unsigned hits = unsigned(_mm_movemask_epi8(both)) & LINK_STARTS) {
      return j + __builtin_ctz(hits) / 3;
    }
  }
#endif
  for (; j <= n; ++j) {
    if (bytes[3 * j] == high && bytes[3 * j + 1] == low) return j;
  }
  return 0;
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
  bool holdsNul;
  std::uint32_t hash = hashText(text, holdsNul);
  if (holdsNul) return 0;
  if (indexStale_) rebuildIndex();
  for (std::uint32_t cell = hash & (INDEX_SIZE - 1);; cell = (cell + 1) & (INDEX_SIZE - 1)) {
    int slot = index_[cell];
    if (slot == 0) return 0;
    if (words_[slot].holds(text)) return slot;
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
