#pragma once
// SPDX-License-Identifier: MIT
// What the word index keeps of a text to find it: its first twelve bytes
// and its length. A text holds no NUL, so a text of up to twelve bytes is
// told from every other by these alone; a longer one also by the rest of its
// bytes, which the index reads from the word's own text.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/scan/byte_scan.h"

namespace qwell {

struct WordKey {
  // Bytes 0..7, the first lowest, zeros after the end.
  std::uint64_t head = 0;
  // Bytes 8..11 in the low 32 bits (zeros after the end), the length in
  // the 8 bits above them.
  std::uint64_t rest = 0;

  std::size_t length() const { return std::size_t(rest >> 32 & 0xFF); }
  // Mixes the first bytes and the length into the top bits, where the index
  // takes its first cell from: one multiply, whatever the length. Words
  // that share their first eight bytes and their length share a chain of
  // cells, and are told apart by their other bytes.
  std::uint64_t hash() const { return (head ^ rest << 24) * 0x9E3779B97F4A7C15u; }
};

// The bytes in the key of a text of at most 50 characters.
inline constexpr std::size_t KEY_BYTES = 12;

namespace word_key {

// For each length 0..50, the masks that keep the text's bytes of the head
// and of the rest, so that the key is made without a branch on the length.
struct KeyMasks {
  std::array<std::uint64_t, 51> head{};
  std::array<std::uint64_t, 51> rest{};
};

inline constexpr KeyMasks KEY_MASKS = [] {
  KeyMasks masks;
  for (std::size_t length = 0; length <= 50; ++length) {
    for (std::size_t i = 0; i < length && i < KEY_BYTES; ++i) {
      std::uint64_t& mask = i < 8 ? masks.head[length] : masks.rest[length];
      mask |= std::uint64_t(0xFF) << (8 * (i % 8));
    }
  }
  return masks;
}();

}  // namespace word_key

// The key of a text of at most 50 characters.
inline WordKey makeWordKey(std::string_view text) {
  const std::size_t n = text.size();
  const std::size_t head = std::min<std::size_t>(n, 8);
  const std::size_t rest = n > 8 ? std::min<std::size_t>(n - 8, 4) : 0;
  return {scan::loadUpToEight(text.data(), head),
          scan::loadUpToEight(text.data() + head, rest) | std::uint64_t(n) << 32};
}

// The same for a text whose buffer goes on for at least KEY_BYTES bytes
// from its start: two loads, masked to the length, and no branch on it.
inline WordKey makeWordKeyInRoom(const char* text, std::size_t length) {
  using word_key::KEY_MASKS;
  return {scan::detail::load8(text) & KEY_MASKS.head[length],
          (scan::detail::load4(text + 8) & KEY_MASKS.rest[length]) | std::uint64_t(length) << 32};
}

}  // namespace qwell
