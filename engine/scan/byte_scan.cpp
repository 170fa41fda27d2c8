// SPDX-License-Identifier: MIT

#include "engine/scan/byte_scan.h"

#include "engine/scan/byte_scan_plain.h"
#include "engine/scan/byte_scan_widths.h"

#if defined(__SSE2__)
#include <immintrin.h>
// (clang does not take the header's C99 _Bool in C++.)
#if __has_include(<sys/platform/x86.h>) && !defined(__clang__)
#include <sys/platform/x86.h>
#endif
#endif

namespace qwell::scan {

#if defined(__SSE2__)

// Lines are some 70 characters: sixteen at a time.
const char* findLineEnd(const char* at, const char* end) {
  const __m128i returns = _mm_set1_epi8('\r'), feeds = _mm_set1_epi8('\n'),
                ends = _mm_set1_epi8('\x1A');
  for (; end - at >= 16; at += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, returns), _mm_cmpeq_epi8(bytes, feeds)),
                     _mm_cmpeq_epi8(bytes, ends));
    if (int mask = _mm_movemask_epi8(hits)) return at + __builtin_ctz(unsigned(mask));
  }
  return plain::findLineEnd(at, end);
}

// Five links (15 bytes) at a time: a link matches where its high byte equals
// `high` and the byte after it equals `low`, at every third offset.
int findLinkTo16(LinkBytes table, int count, unsigned successor) {
  const auto high = std::uint8_t(successor >> 8), low = std::uint8_t(successor);
  constexpr int LINKS_PER_STEP = 5;
  constexpr unsigned LINK_STARTS = 0b1001001001001;  // offsets 0, 3, 6, 9, 12
  const __m128i wantHigh = _mm_set1_epi8(char(high)), wantLow = _mm_set1_epi8(char(low));
  constexpr int size = int(LINK_TABLE_BYTES);
  int j = 1;
  for (; j + LINKS_PER_STEP - 1 <= count && 3 * j + 17 <= size; j += LINKS_PER_STEP) {
    const auto* at = reinterpret_cast<const __m128i*>(table.data() + 3 * j);
    const auto* next = reinterpret_cast<const __m128i*>(table.data() + 3 * j + 1);
    __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(at), wantHigh),
                                 _mm_cmpeq_epi8(_mm_loadu_si128(next), wantLow));
    if (unsigned hits = unsigned(_mm_movemask_epi8(both)) & LINK_STARTS) {
      return j + __builtin_ctz(hits) / 3;
    }
  }
  for (; j <= count; ++j) {
    if (table[3 * j] == high && table[3 * j + 1] == low) return j;
  }
  return 0;
}

#else

int findDrawnLink(LinkBytes table, int count, unsigned draw) {
  return plain::findDrawnLink(table, count, draw);
}

std::size_t findWordEnd(std::string_view text, std::size_t from) {
  return plain::findWordEnd(text, from);
}

std::size_t storedWordLength(const char* at) {
  return plain::storedWordLength(at);
}

const char* findLineEnd(const char* at, const char* end) {
  return plain::findLineEnd(at, end);
}

PlainBlock lowerPlainBlock(const char* in, bool blankMayLead, char* out) {
  return plain::lowerPlainBlock(in, blankMayLead, out);
}

int findLinkTo16(LinkBytes table, int count, unsigned successor) {
  return plain::findLinkTo(table, count, successor);
}

#endif

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))

namespace {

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

}  // namespace

// Ten links (30 bytes) in one step, where the processor has 32-byte vectors,
// at every third offset as in findLinkTo16. Two steps at a time while they
// fit, then one, and the last links in one step that ends with link `count`
// and overlaps links already looked at. The loads stay inside the table:
// none ends after byte 603.
// Needs count >= 10.
__attribute__((target("avx2"))) int findLinkTo32(LinkBytes table, int count, unsigned successor) {
  const auto high = std::uint8_t(successor >> 8), low = std::uint8_t(successor);
  const std::uint8_t* bytes = table.data();
  constexpr int size = int(LINK_TABLE_BYTES);
  constexpr int LINKS_PER_STEP = 10;
  constexpr unsigned LINK_STARTS = 0b1001001001001001001001001001;  // offsets 0, 3, ..., 27
  int j = 1;
  for (; j + 2 * LINKS_PER_STEP - 1 <= count && 3 * j + 63 <= size; j += 2 * LINKS_PER_STEP) {
    std::uint64_t hits = pairsAt(bytes + 3 * j, high, low) & LINK_STARTS;
    hits |= std::uint64_t(pairsAt(bytes + 3 * j + 30, high, low) & LINK_STARTS) << 30;
    if (hits) return j + __builtin_ctzll(hits) / 3;
  }
  for (; j + LINKS_PER_STEP - 1 <= count && 3 * j + 33 <= size; j += LINKS_PER_STEP) {
    if (unsigned hits = pairsAt(bytes + 3 * j, high, low) & LINK_STARTS)
      return j + __builtin_ctz(hits) / 3;
  }
  if (j <= count) {
    // Links count-9..count sit at offsets 3, 6, ..., 30 from here; those
    // before j have matched nothing already.
    const int base = 3 * count - 30;
    if (unsigned hits = pairsAt(bytes + base, high, low) & LINK_STARTS << 3) {
      return count - LINKS_PER_STEP + __builtin_ctz(hits) / 3;
    }
  }
  return 0;
}

// Chosen once, when the program starts, from what the C library found of
// the processor as it loaded: asking the processor again takes longer than
// the rest of plain mode's start-up on a virtual machine.
#if defined(CPU_FEATURE_ACTIVE)
const bool HAS_32_BYTE_VECTORS = CPU_FEATURE_ACTIVE(AVX2);
#else
const bool HAS_32_BYTE_VECTORS = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

#else

int findLinkTo32(LinkBytes table, int count, unsigned successor) {
  return findLinkTo16(table, count, successor);
}

const bool HAS_32_BYTE_VECTORS = false;

#endif

int findLinkTo(LinkBytes table, int count, unsigned successor) {
  if (HAS_32_BYTE_VECTORS && count >= 10) return findLinkTo32(table, count, successor);
  return findLinkTo16(table, count, successor);
}

}  // namespace qwell::scan
