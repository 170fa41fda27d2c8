#pragma once
// SPDX-License-Identifier: MIT
// Splits a resource script into tokens: words, numbers, strings and the few
// punctuation marks the script uses. Comments are skipped.

#include <cstdint>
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
  std::string text;        // a word as written; a string's bytes with escapes resolved
  std::int64_t value = 0;  // a number's value
  int line = 1;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct LexResult {
  std::vector<Token> tokens;  // always ends with an End token when there is no error
  std::optional<ScriptError> error;
};

// Numbers are decimal or 0x hexadecimal, up to 32 bits, with an optional L
// or U suffix. Strings take the escapes \t \n \r \\ \" and a doubled "".
LexResult tokenize(std::string_view text);

}  // namespace qwell::rc
