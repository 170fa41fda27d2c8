#pragma once
// SPDX-License-Identifier: MIT
// The rules of the plain form, character by character: what each byte
// becomes, and which characters stay by the one kept before them. The
// normaliser of typed lines and the import's one pass both go by them.

#include <array>
#include <cstdint>

namespace qwell::normal_form {

// What each byte becomes after lower-casing and filtering; 0 means dropped.
inline constexpr std::array<char, 256> KEPT = [] {
  std::array<char, 256> table{};
  for (int c = 'a'; c <= 'z'; ++c) table[c] = char(c);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = char(c - 'A' + 'a');
  table['.'] = '.';
  table[' '] = ' ';
  table['-'] = '-';
  table['\''] = '\'';
  return table;
}();

enum CharacterClass : std::uint8_t { WORD_CHARACTER, BLANK, FULL_STOP, DROPPED };

// The class of each character after filtering (a dropped one is 0).
inline constexpr std::array<std::uint8_t, 256> CLASS = [] {
  std::array<std::uint8_t, 256> classes{};
  classes[0] = DROPPED;
  classes[' '] = BLANK;
  classes['.'] = FULL_STOP;
  return classes;
}();

// Whether a character of the filtered text stays, by the class of the
// character kept before it and its own: a blank stays after a word character
// only (not after a blank, not after a full stop), a full stop stays unless
// after a full stop. So ". ." closes up to "..", and " ." keeps its blank. A
// table, not branches: the choice is different at every blank. A dropped
// character leaves the class before it as it was.
inline constexpr std::uint8_t STAYS[3][4] = {
    /* after a word character */ {1, 1, 1, 0},
    /* after a blank */ {1, 0, 1, 0},
    /* after a full stop */ {1, 0, 0, 0},
};

}  // namespace qwell::normal_form
