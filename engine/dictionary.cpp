// SPDX-License-Identifier: MIT

#include "engine/dictionary.h"

#include <algorithm>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace qwell {

namespace {

std::uint64_t load8(const char* at) {
  std::uint64_t v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

std::uint64_t load4(const char* at) {
  std::uint32_t v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// Whether one of the eight bytes of `v` is 0.
bool holdsZeroByte(std::uint64_t v) {
  return ((v - 0x0101010101010101u) & ~v & 0x8080808080808080u) != 0;
}

// Eight bytes at a time: words are short and hashed for every one learned.
// A text of fewer than eight is read as two overlapping halves (or, below
// four, as its first, middle and last byte), the last eight of a longer one
// overlap the eight before, so every byte is read and none outside the
// text. Multiplying leaves the high bits mixed from every byte: the index
// takes its cell and its tag from those. Notes a NUL on the way, since no
// stored text holds one.
inline std::uint64_t hashText(std::string_view text, bool& holdsNul) {
  constexpr std::uint64_t MULTIPLIER = 0x9E3779B97F4A7C15u;
  const char* at = text.data();
  const std::size_t n = text.size();
  std::uint64_t h = (n + 1) * MULTIPLIER;
  bool nul = false;
  std::size_t i = 0;
  for (; i + 8 < n; i += 8) {
    std::uint64_t v = load8(at + i);
    nul |= holdsZeroByte(v);
    h = (h ^ v) * MULTIPLIER;
    h ^= h >> 32;
  }
  if (n > 0) {
    std::uint64_t v;
    if (n >= 8) {
      v = load8(at + n - 8);
    } else if (n >= 4) {
      v = load4(at) | load4(at + n - 4) << 32;
    } else {
      v = std::uint8_t(at[0]) | unsigned(std::uint8_t(at[n / 2])) << 8 |
          unsigned(std::uint8_t(at[n - 1])) << 16 | 0xFFFFFFFFFF000000u;
    }
    nul |= holdsZeroByte(v);
    h = (h ^ v) * MULTIPLIER;
  }
  holdsNul = nul;
  return h;
}

std::uint64_t hashText(std::string_view text) {
  bool holdsNul;
  return hashText(text, holdsNul);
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

// The same n bytes at `a` and `b`, eight at a time with an overlapping last
// read, as in the hash.
bool sameBytes(const char* a, const char* b, std::size_t n) {
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (load8(a + i) != load8(b + i)) return false;
    }
    return load8(a + n - 8) == load8(b + n - 8);
  }
  if (n >= 4) return load4(a) == load4(b) && load4(a + n - 4) == load4(b + n - 4);
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

void WordText::assign(std::string_view text) {
  std::size_t n = std::min<std::size_t>(text.size(), MAX_WORD_LENGTH);
  std::memcpy(bytes.data(), text.data(), n);
  bytes[n] = '\0';
}

namespace {

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define QWELL_FIND_LINK_AVX2 1

// Ten links (30 bytes) in one step, where the processor has 32-byte vectors:
// a link matches where its high byte equals `high` and the byte after it
// equals `low`, at every third offset. Two steps at a time while they fit,
// then one, and the last links in one step that ends with link n and
// overlaps links already looked at. The loads stay inside the table: none
// ends after byte 603. Needs n >= 10; returns the first match, or 0.
// Bit i is set where byte i from `at` is `high` and byte i + 1 is `low`.
__attribute__((target("avx2"), always_inline)) inline unsigned pairsAt(const std::uint8_t* at,
                                                                       std::uint8_t high,
                                                                       std::uint8_t low) {
  __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
  __m256i both = _mm256_and_si256(_mm256_cmpeq_epi8(here, _mm256_set1_epi8(char(high))),
                                  _mm256_cmpeq_epi8(next, _mm256_set1_epi8(char(low))));
  return unsigned(_mm256_movemask_epi8(both));
}

__attribute__((target("avx2"))) int findLinkWide(const std::uint8_t* bytes, int n,
                                                 std::uint8_t high, std::uint8_t low) {
  constexpr int LINKS_PER_STEP = 10;
  constexpr unsigned LINK_STARTS = 0b1001001001001001001001001001;  // offsets 0, 3, ..., 27
  int j = 1;
  for (; j + 2 * LINKS_PER_STEP - 1 <= n && 3 * j + 63 <= LINK_TABLE_SIZE;
       j += 2 * LINKS_PER_STEP) {
    std::uint64_t hits = pairsAt(bytes + 3 * j, high, low) & LINK_STARTS;
    hits |= std::uint64_t(pairsAt(bytes + 3 * j + 30, high, low) & LINK_STARTS) << 30;
    if (hits) return j + __builtin_ctzll(hits) / 3;
  }
  for (; j + LINKS_PER_STEP - 1 <= n && 3 * j + 33 <= LINK_TABLE_SIZE; j += LINKS_PER_STEP) {
    if (unsigned hits = pairsAt(bytes + 3 * j, high, low) & LINK_STARTS)
      return j + __builtin_ctz(hits) / 3;
  }
  if (j <= n) {
    // Links n-9..n sit at offsets 3, 6, ..., 30 from here; those before j
    // have matched nothing already.
    const int base = 3 * n - 30;
    if (unsigned hits = pairsAt(bytes + base, high, low) & LINK_STARTS << 3) {
      return n - LINKS_PER_STEP + __builtin_ctz(hits) / 3;
    }
  }
  return 0;
}

const bool HAS_AVX2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

}  // namespace

int LinkTable::findLink(unsigned successor) const {
  const int n = linkCount();
  const auto high = std::uint8_t(successor >> 8), low = std::uint8_t(successor);
  int j = 1;
#if defined(QWELL_FIND_LINK_AVX2)
  if (HAS_AVX2 && n >= 10) return findLinkWide(bytes.data(), n, high, low);
#endif
#if defined(__SSE2__)
  // Five links (15 bytes) at a time, as above with 16-byte vectors.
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
  touch(slot);
  words_[slot].assign(text);
  markIndexStale();
}

int Dictionary::findWord(std::string_view text) const {
  if (text.size() > std::size_t(MAX_WORD_LENGTH) || wordCount_ == 0) return 0;
  bool holdsNul;
  std::uint64_t hash = hashText(text, holdsNul);
  if (holdsNul) return 0;
  if (indexStale_) rebuildIndex();
  const std::uint32_t tag = hashTag(hash);
  for (std::uint32_t cell = firstCell(hash, INDEX_SIZE);; cell = (cell + 1) & (INDEX_SIZE - 1)) {
    std::uint32_t entry = index_[cell];
    if (entry == 0) return 0;
    if ((entry & ~SLOT_BITS) != tag) continue;
    const WordText& word = words_[entry & SLOT_BITS];
    // The length first: the text's NUL sits where the text ends.
    if (word.bytes[text.size()] == '\0' && sameBytes(word.bytes.data(), text.data(), text.size())) {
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
