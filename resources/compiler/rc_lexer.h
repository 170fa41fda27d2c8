#pragma once
// SPDX-License-Identifier: MIT
// Splits a resource script into tokens: words, numbers, strings and the few
// punctuation marks the script uses. Comments are skipped, and so are the
// lines that name numbers (#define NAME number): a named word after its
// line reads as its number.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwell::rc {

enum class TokenKind {
  Word,
  Number,
  String,
  Comma,
  Pipe,
  Plus,
  Minus,
  Tilde,
  LeftParen,
  RightParen,
  LeftBrace,
  RightBrace,
  End
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;        // a word as written (a named number's name); a string's bytes
  std::int64_t value = 0;  // a number's value
  int line = 1;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// A number that the script names with #define.
struct NamedNumber {
  std::string name;
  std::int64_t value = 0;
  int line = 0;
};

struct LexResult {
  std::vector<Token> tokens;       // always ends with an End token when there is no error
  std::vector<NamedNumber> names;  // in the order of the script
  std::optional<ScriptError> error;
};

// Numbers are decimal or 0x hexadecimal, up to 32 bits, with an optional L
// or U suffix. Strings take the escapes \t \n \r \\ \" and a doubled "".
// A #define line stands alone on its line: "#define NAME 101" or
// "#define NAME -1", with an optional // comment after it. Names are matched
// with their case. `known` names numbers that every script may use without
// defining them; a script may not define them again.
LexResult tokenize(std::string_view text, const std::map<std::string, std::int64_t>& known = {});

}  // namespace qwell::rc
