#pragma once
// SPDX-License-Identifier: MIT
// The searches of byte_scan.h as plain loops, one byte or one link at a
// time: what the fast ones must find, and what they do on a processor
// without vectors.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/scan/byte_scan.h"

namespace qwell::scan::plain {

inline std::size_t findWordEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && text[from] != ' ' && text[from] != '\0') ++from;
  return from;
}

inline const char* findLineEnd(const char* at, const char* end) {
  while (at < end && *at != '\r' && *at != '\n' && *at != '\x1A') ++at;
  return at;
}

inline int findLinkTo(LinkBytes table, int count, unsigned successor) {
  const auto high = std::uint8_t(successor >> 8), low = std::uint8_t(successor);
  for (int j = 1; j <= count; ++j) {
    if (table[3 * j] == high && table[3 * j + 1] == low) return j;
  }
  return 0;
}

inline int findDrawnLink(LinkBytes table, int count, unsigned draw) {
  int remaining = int(draw);
  for (int j = 1; j <= count; ++j) {
    remaining -= table[3 * j + 2];
    if (remaining <= 0) return j;
  }
  return 0;
}

inline PlainBlock lowerPlainBlock(const char* in, bool blankMayLead, char* out) {
  bool previousBlank = !blankMayLead;
  for (std::size_t i = 0; i < PLAIN_BLOCK_SIZE; ++i) {
    char c = in[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && (c != ' ' || previousBlank)) return PlainBlock::NOT_PLAIN;
    previousBlank = c == ' ';
  }
  for (std::size_t i = 0; i < PLAIN_BLOCK_SIZE; ++i) {
    out[i] = in[i] >= 'A' && in[i] <= 'Z' ? char(in[i] - 'A' + 'a') : in[i];
  }
  return previousBlank ? PlainBlock::ENDS_IN_BLANK : PlainBlock::ENDS_IN_WORD;
}

inline std::size_t storedWordLength(const char* at) {
  std::size_t i = 0;
  while (i < WORD_SLOT_BYTES - 1 && at[i] != '\0') ++i;
  return i;
}

// The bytes of loadUpToEight put together one at a time.
inline std::uint64_t loadUpToEight(const char* at, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n && i < 8; ++i) v |= std::uint64_t(std::uint8_t(at[i])) << (8 * i);
  return v;
}

}  // namespace qwell::scan::plain
