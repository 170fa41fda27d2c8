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

inline std::size_t findNextBlank(std::string_view text, std::size_t from) {
  while (from < text.size() && text[from] != ' ') ++from;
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

// The hash of hashWordBytes, each of its words put together a byte at a
// time (the byte at the lowest address lowest).
inline WordHash hashWordBytes(std::string_view text) {
  constexpr std::uint64_t MULTIPLIER = 0x9E3779B97F4A7C15u;
  auto word = [&](std::initializer_list<std::size_t> at) {
    std::uint64_t v = 0;
    int shift = 0;
    for (std::size_t i : at) {
      v |= std::uint64_t(std::uint8_t(text[i])) << shift;
      shift += 8;
    }
    return v;
  };
  auto eightFrom = [&](std::size_t i) {
    return word({i, i + 1, i + 2, i + 3, i + 4, i + 5, i + 6, i + 7});
  };
  const std::size_t n = text.size();
  std::uint64_t h = (n + 1) * MULTIPLIER;
  for (std::size_t i = 0; i + 8 < n; i += 8) {
    h = (h ^ eightFrom(i)) * MULTIPLIER;
    h ^= h >> 32;
  }
  if (n >= 8) {
    h = (h ^ eightFrom(n - 8)) * MULTIPLIER;
  } else if (n >= 4) {
    h = (h ^ word({0, 1, 2, 3, n - 4, n - 3, n - 2, n - 1})) * MULTIPLIER;
  } else if (n > 0) {
    h = (h ^ (word({0, n / 2, n - 1}) | 0xFFFFFFFFFF000000u)) * MULTIPLIER;
  }
  return {h, text.find('\0') != std::string_view::npos};
}

}  // namespace qwell::scan::plain
