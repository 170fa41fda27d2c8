#include "engine/normaliser.h"

#include <array>
#include <cstdint>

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

bool isTrimmed(char c) {
  return c == ' ' || c == '.';
}

}  // namespace

ShortString normaliseInput(std::string_view raw) {
  if (raw.size() > ShortString::CAPACITY) raw = raw.substr(0, ShortString::CAPACITY);
  // The text is lower-cased as a NUL-terminated copy, so a NUL ends it.
  if (std::size_t nul = raw.find('\0'); nul != std::string_view::npos) raw = raw.substr(0, nul);

  // Where the trimmed text ends: after its last kept character that is
  // neither a blank nor a full stop.
  std::size_t end = raw.size();
  while (end > 0) {
    char c = KEPT[std::uint8_t(raw[end - 1])];
    if (c != 0 && !isTrimmed(c)) break;
    --end;
  }

  ShortString out;
  // The last character of the text once runs of blanks and of full stops are
  // collapsed; a blank after a full stop counts here although it is not
  // written, so ". ." closes up to "..".
  char last = 0;
  bool started = false;
  for (std::size_t i = 0; i < end; ++i) {
    char c = KEPT[std::uint8_t(raw[i])];
    if (c == 0) continue;
    if (!started) {
      if (isTrimmed(c)) continue;
      started = true;
    }
    if (c == last && isTrimmed(c)) continue;
    if (!(c == ' ' && last == '.')) out.push_back(c);
    last = c;
  }
  return out;
}

}  // namespace qwell
