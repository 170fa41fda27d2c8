#include "engine/normaliser.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace qwell {

namespace {

// What each byte becomes after lower-casing and filtering; 0 means dropped.
// A NUL is dropped here too, but it also ends the text (see below).
constexpr std::array<char, 256> makeKeptCharacters() {
  std::array<char, 256> table{};
  for (int c = 'a'; c <= 'z'; ++c) table[c] = char(c);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = char(c - 'A' + 'a');
  table['.'] = '.';
  table[' '] = ' ';
  table['-'] = '-';
  table['\''] = '\'';
  return table;
}

constexpr std::array<char, 256> KEPT = makeKeptCharacters();

enum CharacterClass : std::uint8_t { WORD_CHARACTER, BLANK, FULL_STOP, DROPPED };

// The class of each character after filtering (a dropped one is 0).
constexpr std::array<std::uint8_t, 256> makeClasses() {
  std::array<std::uint8_t, 256> classes{};
  classes[0] = DROPPED;
  classes[' '] = BLANK;
  classes['.'] = FULL_STOP;
  return classes;
}

constexpr std::array<std::uint8_t, 256> CLASS = makeClasses();

// Whether a character of the filtered text stays, by the class of the
// character kept before it and its own: a blank stays after a word character
// only (not after a blank, not after a full stop), a full stop stays unless
// after a full stop. So ". ." closes up to "..", and " ." keeps its blank. A
// table, not branches: the choice is different at every blank.
constexpr std::uint8_t STAYS[3][4] = {
    /* after a word character */ {1, 1, 1, 0},
    /* after a blank */ {1, 0, 1, 0},
    /* after a full stop */ {1, 0, 0, 0},
};

bool isTrimmed(char c) {
  return c == ' ' || c == '.';
}

}  // namespace

ShortString normaliseInput(std::string_view raw) {
  if (raw.size() > ShortString::CAPACITY) raw = raw.substr(0, ShortString::CAPACITY);
  // The text is lower-cased as a NUL-terminated copy, so a NUL ends it.
  if (const void* nul = std::memchr(raw.data(), '\0', raw.size())) {
    raw = raw.substr(0, std::size_t(static_cast<const char*>(nul) - raw.data()));
  }

  // The front trim: up to the first kept character that is neither a blank
  // nor a full stop.
  std::size_t begin = 0;
  while (begin < raw.size()) {
    char k = KEPT[std::uint8_t(raw[begin])];
    if (k != 0 && !isTrimmed(k)) break;
    ++begin;
  }
  if (begin == raw.size()) return {};

  // Lower-case, filter, collapse and close up in one pass. Every byte is
  // written; only the ones that stay advance. Whether a character stays
  // depends only on the character kept before it, so a dropped character
  // leaves `before` as it was.
  std::array<char, ShortString::CAPACITY + 1> out;
  std::size_t n = 0;
  std::uint8_t before = FULL_STOP;  // the first character is a word character: it stays
  for (std::size_t i = begin; i < raw.size(); ++i) {
    char k = KEPT[std::uint8_t(raw[i])];
    std::uint8_t own = CLASS[std::uint8_t(k)];
    out[n] = k;
    n += STAYS[before][own];
    before = own == DROPPED ? before : own;
  }
  // The end trim, done last: what the collapse left after the last word
  // character is blanks and full stops only.
  while (isTrimmed(out[n - 1])) --n;
  return ShortString(std::string_view(out.data(), n));
}

}  // namespace qwell
