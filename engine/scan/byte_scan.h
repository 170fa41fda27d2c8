#pragma once
// SPDX-License-Identifier: MIT
// Byte and link scanning: the searches the learner, the normaliser, the
// dictionary and the import make over every byte they read. How each one is
// made fast (vectors where the processor has them, eight bytes at a time
// elsewhere) stays in this module, and byte_scan.cpp chooses the vectors
// once. byte_scan_plain.h has the same searches as plain loops, which the
// tests compare them with.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qwell::scan {

// The first carriage return, line feed or Ctrl-Z in [at, end), or end.
const char* findLineEnd(const char* at, const char* end);

// The bytes of a dictionary's link table: a three-byte header, then 200
// links of three bytes and one byte more. A size the compiler knows lets it
// fold the bounds of the vector loads.
inline constexpr std::size_t LINK_TABLE_BYTES = 604;
using LinkBytes = std::span<const std::uint8_t, LINK_TABLE_BYTES>;

// The first of links 1..count (at most 200) that goes to `successor`, or 0.
// Link j has its successor's high byte at byte 3j and its low byte at 3j + 1.
int findLinkTo(LinkBytes table, int count, unsigned successor);

// The first of links 1..count (at most 200) at which the running sum of the
// counts reaches `draw`, or 0 when the counts add up to less: the link a
// draw in 1..total picks, the links earlier in the table taking the lower
// values. Link j has its count at byte 3j + 2.
#if defined(__SSE2__)

// Five links (15 bytes) at a time while the draw lies past all of them,
// their counts summed at once; then link by link within the five it falls
// in. Defined here so that the walk keeps it in line.
inline int findDrawnLink(LinkBytes table, int count, unsigned draw) {
  const __m128i countBytes = _mm_setr_epi8(0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0);
  int remaining = int(draw);
  int j = 1;
  // The last load ends at byte 3 * 196 + 15 = 603, inside the table.
  for (; j + 4 <= count; j += 5) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data() + 3 * j));
    __m128i sums = _mm_sad_epu8(_mm_and_si128(bytes, countBytes), _mm_setzero_si128());
    int sum = _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    if (remaining <= sum) break;
    remaining -= sum;
  }
  for (; j <= count; ++j) {
    remaining -= table[3 * j + 2];
    if (remaining <= 0) return j;
  }
  return 0;
}

#else

int findDrawnLink(LinkBytes table, int count, unsigned draw);

#endif

// The bytes lowerPlainBlock takes at once.
inline constexpr std::size_t PLAIN_BLOCK_SIZE = 16;

// What lowerPlainBlock found in its block.
enum class PlainBlock : std::uint8_t {
  NOT_PLAIN,      // a byte that is neither a letter nor a single blank
  ENDS_IN_WORD,   // lowered, and its last byte is a letter
  ENDS_IN_BLANK,  // lowered, and its last byte is a blank
};

namespace detail {

// Read with the byte at the lowest address lowest, on every processor.
inline std::uint64_t load8(const char* at) {
  std::uint64_t v;
  std::memcpy(&v, at, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

inline std::uint64_t load4(const char* at) {
  std::uint32_t v;
  std::memcpy(&v, at, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  return v;
}

}  // namespace detail

// The n bytes at `at` (n at most 8) as one number, the byte at the lowest
// address lowest and zeros above the last, without reading outside them:
// below four bytes the first, middle and last, below eight two overlapping
// halves. So the word index takes a short word with one load.
inline std::uint64_t loadUpToEight(const char* at, std::size_t n) {
  using detail::load4;
  if (n >= 8) return detail::load8(at);
  if (n >= 4) return load4(at) | load4(at + n - 4) << (8 * (n - 4));
  if (n == 0) return 0;
  return std::uint64_t(std::uint8_t(at[0])) |
         std::uint64_t(std::uint8_t(at[n / 2])) << (8 * (n / 2)) |
         std::uint64_t(std::uint8_t(at[n - 1])) << (8 * (n - 1));
}

// Whether the n bytes at `a` and `b` are the same: eight at a time with an
// overlapping last read.
inline bool sameBytes(const char* a, const char* b, std::size_t n) {
  using detail::load4, detail::load8;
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

// The bytes of a stored word's slot: its text and at least one NUL, unless
// the text is 50 characters long.
inline constexpr std::size_t WORD_SLOT_BYTES = 51;

// How far the first 50 of the 51 bytes at `at` go before their first NUL,
// or 50 when none of them is NUL: the length of a stored word.
#if defined(__SSE2__)

// The 51 bytes in four loads, the last overlapping the third, and no
// branch on where the NUL is.
inline std::size_t storedWordLength(const char* at) {
  auto nulsAt = [at](std::size_t from) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + from));
    return std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()))));
  };
  constexpr std::size_t LAST = WORD_SLOT_BYTES - 16;
  std::uint64_t nuls = nulsAt(0) | nulsAt(16) << 16 | nulsAt(32) << 32 | nulsAt(LAST) << LAST;
  // Byte 50 stands for the end of a text without a NUL.
  return std::size_t(std::countr_zero(nuls | std::uint64_t(1) << 50));
}

#else

// The plain loop, one byte at a time.
std::size_t storedWordLength(const char* at);

#endif

// The first blank or NUL of `text` at or after `from` (at most
// text.size()), or text.size() when there is none: where a word ends.
#if defined(__SSE2__)

// Sixteen characters at a time: a text of at least sixteen is read in
// blocks, its last one ending at its end, and nothing outside it. Defined
// here so that the learner's word loop keeps it in line.
inline std::size_t findWordEnd(std::string_view text, std::size_t from) {
  if (text.size() < 16) {
    while (from < text.size() && text[from] != ' ' && text[from] != '\0') ++from;
    return from;
  }
  const __m128i blanks = _mm_set1_epi8(' ');
  auto blanksAt = [&](std::size_t at) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    __m128i ends =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, blanks), _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
    return unsigned(_mm_movemask_epi8(ends));
  };
  for (; from + 16 <= text.size(); from += 16) {
    if (unsigned found = blanksAt(from)) return from + std::size_t(__builtin_ctz(found));
  }
  if (from < text.size()) {
    std::size_t last = text.size() - 16;
    if (unsigned found = blanksAt(last) >> (from - last)) {
      return from + std::size_t(__builtin_ctz(found));
    }
  }
  return text.size();
}

#else

// The plain loop, one byte at a time.
std::size_t findWordEnd(std::string_view text, std::size_t from);

#endif

// When the PLAIN_BLOCK_SIZE bytes at `in` are letters and single blanks
// only, and a blank leads them only where `blankMayLead`, writes them to
// `out` lower-cased and says how they end; otherwise writes nothing.
#if defined(__SSE2__)

namespace detail {

// Which of 16 bytes lie in lo..hi, as a mask of 0xFF bytes.
inline __m128i inRange(__m128i bytes, char lo, char hi) {
  // Shifted so that lo is the smallest signed byte: one signed comparison.
  __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8(char(lo - 128)));
  return _mm_cmplt_epi8(shifted, _mm_set1_epi8(char(hi - lo + 1 - 128)));
}

}  // namespace detail

// Most of a text is letters and single blanks, where every character stays
// and only the capitals change: sixteen such characters go at once. Defined
// here so that the normaliser's loop keeps it in line.
inline PlainBlock lowerPlainBlock(const char* in, bool blankMayLead, char* out) {
  using detail::inRange;
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  __m128i capitals = inRange(bytes, 'A', 'Z');
  __m128i blanks = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
  __m128i plain = _mm_or_si128(_mm_or_si128(inRange(bytes, 'a', 'z'), capitals), blanks);
  unsigned blankBits = unsigned(_mm_movemask_epi8(blanks));
  if (_mm_movemask_epi8(plain) != 0xFFFF || (blankBits & blankBits >> 1) != 0 ||
      ((blankBits & 1) != 0 && !blankMayLead)) {
    return PlainBlock::NOT_PLAIN;
  }
  __m128i lowered = _mm_or_si128(bytes, _mm_and_si128(capitals, _mm_set1_epi8(0x20)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), lowered);
  return blankBits & 0x8000 ? PlainBlock::ENDS_IN_BLANK : PlainBlock::ENDS_IN_WORD;
}

#else

// The plain loop, one byte at a time.
PlainBlock lowerPlainBlock(const char* in, bool blankMayLead, char* out);

#endif

}  // namespace qwell::scan
