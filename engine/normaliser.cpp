// SPDX-License-Identifier: MIT

#include "engine/normaliser.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/normal_form.h"
#include "engine/scan/byte_scan.h"

namespace qwell {

namespace {

using normal_form::BLANK, normal_form::CLASS, normal_form::DROPPED, normal_form::FULL_STOP,
    normal_form::KEPT, normal_form::STAYS, normal_form::WORD_CHARACTER;

bool isTrimmed(char c) {
  return c == ' ' || c == '.';
}

// The text as far as its first NUL, and at most 255 characters of it.
std::string_view cutRaw(std::string_view raw, std::size_t room) {
  if (raw.size() > room) raw = raw.substr(0, room);
  // The text is lower-cased as a NUL-terminated copy, so a NUL ends it.
  if (const void* nul = std::memchr(raw.data(), '\0', raw.size())) {
    raw = raw.substr(0, std::size_t(static_cast<const char*>(nul) - raw.data()));
  }
  return raw;
}

// Lower-cases, filters, collapses and closes up `raw` in one pass into
// `out`, as it goes on after a kept character of class `before`, and trims
// the end; returns how many characters it wrote. Every byte is written; only
// the ones that stay advance. Whether a character stays depends only on the
// character kept before it, so a dropped character leaves `before` as it was.
// `out` has room for raw.size() + 1 characters.
std::size_t filterAndCollapse(std::string_view raw, std::uint8_t before, char* out) {
  std::size_t n = 0, i = 0;
  auto step = [&](char c) {
    char k = KEPT[std::uint8_t(c)];
    std::uint8_t own = CLASS[std::uint8_t(k)];
    out[n] = k;
    n += STAYS[before][own];
    before = own == DROPPED ? before : own;
  };
  // Most of a text is letters and single blanks, where every character stays
  // and only the capitals change: such blocks go at once. A blank first in
  // the block stays only after a word character.
  while (i + scan::PLAIN_BLOCK_SIZE <= raw.size()) {
    scan::PlainBlock block =
        scan::lowerPlainBlock(raw.data() + i, before == WORD_CHARACTER, out + n);
    if (block != scan::PlainBlock::NOT_PLAIN) {
      n += scan::PLAIN_BLOCK_SIZE;
      i += scan::PLAIN_BLOCK_SIZE;
      before = block == scan::PlainBlock::ENDS_IN_BLANK ? BLANK : WORD_CHARACTER;
      continue;
    }
    for (std::size_t end = i + scan::PLAIN_BLOCK_SIZE; i < end; ++i) step(raw[i]);
  }
  for (; i < raw.size(); ++i) step(raw[i]);
  // The end trim, done last: what the collapse left after the last word
  // character is blanks and full stops only.
  while (n > 0 && isTrimmed(out[n - 1])) --n;
  return n;
}

// The front trim: the text from its first kept character that is neither a
// blank nor a full stop.
std::string_view trimFront(std::string_view raw) {
  std::size_t begin = 0;
  while (begin < raw.size()) {
    char k = KEPT[std::uint8_t(raw[begin])];
    if (k != 0 && !isTrimmed(k)) break;
    ++begin;
  }
  return raw.substr(begin);
}

}  // namespace

ShortString normaliseInput(std::string_view raw) {
  raw = trimFront(cutRaw(raw, ShortString::CAPACITY));
  // The first character is a word character: after a full stop it stays.
  std::array<char, ShortString::CAPACITY + 1> out;
  std::size_t n = filterAndCollapse(raw, FULL_STOP, out.data());
  return ShortString(std::string_view(out.data(), n));
}

void appendNormalised(ShortString& text, std::string_view more) {
  // An empty text: the joining blank goes in the front trim.
  if (text.empty()) {
    text = normaliseInput(more.substr(0, ShortString::CAPACITY - 1));
    return;
  }
  // A full text has no room for the blank, and so none for `more`.
  if (text.full()) return;
  // Otherwise the text begins and ends with a word character and nothing in
  // it is removed or changed: it is its own normal form, and the end trim
  // stops at its last character. What follows it is normalised as the one
  // pass goes on after a word character, the joining blank first.
  std::array<char, ShortString::CAPACITY + 1> out;
  out[0] = ' ';
  std::string_view cut = cutRaw(more, ShortString::CAPACITY - text.size() - 1);
  std::size_t n = filterAndCollapse(cut, BLANK, out.data() + 1);
  if (n > 0) text.append(std::string_view(out.data(), n + 1));
}

}  // namespace qwell
