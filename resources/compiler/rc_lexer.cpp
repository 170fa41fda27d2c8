// SPDX-License-Identifier: MIT

#include "resources/compiler/rc_lexer.h"

namespace qwell::rc {
namespace {

// Splits a resource script into tokens in a single pass, handling #define lines on the way. The
// main loop skips blanks and comments, hands a '#' to define, and otherwise reads one token with
// next. A defined name is replaced by its number in the text after its definition, so a use before
// it stays a plain word. The first error stops the pass, and the result then carries that error
// without tokens or names.
bool isWordStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isWordChar(char c) {
  return isWordStart(c) || isDigit(c);
}

int hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A newline is left out because it ends a #define line and has to be counted in line_.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Works on a view of the text and a reference to the known names, so both must outlive it.
class Lexer {
 public:
  Lexer(std::string_view text, const std::map<std::string, std::int64_t>& known)
      : text_(text), known_(known) {}

  LexResult run() {
    LexResult result;
    while (true) {
      skipBlanksAndComments();
      if (error_) break;
      if (pos_ >= text_.size()) {
        // The End token carries the last line reached, so the token list has a position even for
        // the end of the script.
        result.tokens.push_back(Token{TokenKind::End, {}, 0, line_});
        break;
      }
      if (text_[pos_] == '#') {
        ++pos_;
        define();
        // define reports failure only through error_, which the check at the top of the loop picks
        // up.
        continue;
      }
      Token token;
      if (!next(token)) break;
      result.tokens.push_back(std::move(token));
    }
    if (error_) {
      result.tokens.clear();
      result.error = error_;
    } else {
      result.names = std::move(names_);
    }
    return result;
  }

 private:
  // Gives '\0' past the end, so callers can look ahead without a bounds check of their own.
  char peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }

  // Keeps the first error, so a later one cannot hide the cause.
  void fail(int line, std::string message) {
    if (!error_) error_ = ScriptError{line, std::move(message)};
  }

  void skipBlanksAndComments() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (isBlank(c)) {
        ++pos_;
      } else if (c == '/' && peek(1) == '/') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (c == '/' && peek(1) == '*') {
        // An unterminated comment is reported where it opens, not at the end of the text.
        int startLine = line_;
        pos_ += 2;
        while (pos_ < text_.size() && !(text_[pos_] == '*' && peek(1) == '/')) {
          if (text_[pos_] == '\n') ++line_;
          ++pos_;
        }
        if (pos_ >= text_.size()) {
          fail(startLine, "unterminated comment");
          return;
        }
        pos_ += 2;
      } else {
        return;
      }
    }
  }

  // Expects pos_ to be on a character that is neither blank nor the start of a comment.
  bool next(Token& token) {
    token.line = line_;
    char c = text_[pos_];
    if (isWordStart(c)) {
      std::size_t start = pos_;
      while (pos_ < text_.size() && isWordChar(text_[pos_])) ++pos_;
      token.kind = TokenKind::Word;
      token.text = std::string(text_.substr(start, pos_ - start));
      // After "#define ID_A 5", the word ID_A gives a Number token with value 5 that still has
      // "ID_A" as its text.
      if (std::optional<std::int64_t> value = namedValue(token.text)) {
        token.kind = TokenKind::Number;
        token.value = *value;
      }
      return true;
    }
    if (isDigit(c)) return number(token);
    if (c == '"') return string(token);
    ++pos_;
    switch (c) {
      case ',':
        token.kind = TokenKind::Comma;
        return true;
      case '|':
        token.kind = TokenKind::Pipe;
        return true;
      case '+':
        token.kind = TokenKind::Plus;
        return true;
      case '-':
        token.kind = TokenKind::Minus;
        return true;
      case '~':
        token.kind = TokenKind::Tilde;
        return true;
      case '(':
        token.kind = TokenKind::LeftParen;
        return true;
      case ')':
        token.kind = TokenKind::RightParen;
        return true;
      case '{':
        token.kind = TokenKind::LeftBrace;
        return true;
      case '}':
        token.kind = TokenKind::RightBrace;
        return true;
      default:
        break;
    }
    auto byte = static_cast<unsigned char>(c);
    // Printable characters are quoted in the message; others, such as the bytes of UTF-8 text, are
    // given by code.
    if (byte >= 0x21 && byte < 0x7F)
      fail(line_, std::string("unexpected character '") + c + "'");
    else
      fail(line_, "unexpected character code " + std::to_string(byte));
    return false;
  }

  // Reads decimal or 0x digits without a sign, then any run of L and U suffixes. A leading zero
  // does not mean octal: 010 is ten.
  bool number(Token& token) {
    std::uint64_t value = 0;
    bool hex = peek() == '0' && (peek(1) == 'x' || peek(1) == 'X');
    if (hex) {
      pos_ += 2;
      if (hexDigit(peek()) < 0) {
        fail(line_, "hexadecimal number without digits");
        return false;
      }
    }
    bool tooLarge = false;
    while (pos_ < text_.size()) {
      int digit = hex ? hexDigit(text_[pos_]) : (isDigit(text_[pos_]) ? text_[pos_] - '0' : -1);
      if (digit < 0) break;
      value = value * (hex ? 16 : 10) + std::uint64_t(digit);
      // Clamping keeps a long run of digits from overflowing 64 bits, while the flag remembers the
      // excess: 4294967295 passes and 4294967296 fails. The error waits until the whole number is
      // read, so "4294967296x" is reported as malformed instead.
      if (value > 0xFFFFFFFFu) tooLarge = true, value = 0xFFFFFFFFu;
      ++pos_;
    }
    while (peek() == 'L' || peek() == 'l' || peek() == 'U' || peek() == 'u') ++pos_;
    if (isWordChar(peek())) {
      fail(line_, "malformed number");
      return false;
    }
    if (tooLarge) {
      fail(line_, "number does not fit in 32 bits");
      return false;
    }
    token.kind = TokenKind::Number;
    token.value = std::int64_t(value);
    return true;
  }

  std::optional<std::int64_t> namedValue(const std::string& name) const {
    if (auto found = known_.find(name); found != known_.end()) return found->second;
    if (auto found = defined_.find(name); found != defined_.end()) return found->second;
    return std::nullopt;
  }

  // Only blanks may stand before the '#'; a comment in front of it on the same line makes this
  // false.
  bool atLineStart(std::size_t at) const {
    while (at > 0 && isBlank(text_[at - 1])) --at;
    return at == 0 || text_[at - 1] == '\n';
  }
  void skipBlanksOnLine() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
  }

  // "#define NAME number" to the end of its line; the '#' is taken. Records
  // the name and leaves the position at the line's end, or fails.
  void define() {
    if (!atLineStart(pos_ - 1)) return fail(line_, "'#' stands only at the start of a line");
    skipBlanksOnLine();
    std::size_t start = pos_;
    while (pos_ < text_.size() && isWordChar(text_[pos_])) ++pos_;
    std::string_view directive = text_.substr(start, pos_ - start);
    if (directive != "define")
      return fail(line_, "the directive '#" + std::string(directive) +
                             "' is not supported; only #define is");
    skipBlanksOnLine();
    if (!isWordStart(peek())) return fail(line_, "expected a name after #define");
    start = pos_;
    while (pos_ < text_.size() && isWordChar(text_[pos_])) ++pos_;
    std::string name(text_.substr(start, pos_ - start));
    // Checked before namedValue, which searches known_ too, so that each case gets its own
    // message.
    if (known_.count(name)) return fail(line_, "'" + name + "' is a standard name already");
    if (namedValue(name)) return fail(line_, "'" + name + "' is defined twice");
    skipBlanksOnLine();
    // number reads no sign, so the minus is taken here. A digit must follow it directly: "- 5"
    // fails.
    bool negative = peek() == '-';
    if (negative) ++pos_;
    Token number;
    if (!isDigit(peek())) return fail(line_, "expected a number after #define " + name);
    if (!this->number(number)) return;
    // The carriage return of a CRLF line end counts as a blank and is passed over here.
    skipBlanksOnLine();
    if (peek() == '/' && peek(1) == '/')
      while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    if (pos_ < text_.size() && text_[pos_] != '\n')
      return fail(line_, "unexpected text after #define " + name);
    std::int64_t value = negative ? -number.value : number.value;
    // number allows magnitudes up to 4294967295, which is too far below zero once negated:
    // -2147483648 passes and -2147483649 fails.
    if (value < -0x80000000LL) return fail(line_, "number does not fit in 32 bits");
    // The name is copied into the map before the next line moves it away.
    defined_.emplace(name, value);
    names_.push_back(NamedNumber{std::move(name), value, line_});
  }

  bool string(Token& token) {
    int startLine = line_;
    ++pos_;  // the opening quote
    token.kind = TokenKind::String;
    while (true) {
      if (pos_ >= text_.size() || text_[pos_] == '\n') {
        fail(startLine, "unterminated string");
        return false;
      }
      char c = text_[pos_++];
      if (c == '"') {
        // A doubled quote stands for one quote inside the string, so "a""b" reads as a"b and not
        // as two strings.
        if (peek() != '"') return true;
        token.text += '"';
        ++pos_;
      } else if (c == '\\') {
        // A backslash at the very end of the text makes peek give '\0', which falls to the unknown
        // escape error.
        char e = peek();
        ++pos_;
        switch (e) {
          case 't':
            token.text += '\t';
            break;
          case 'n':
            token.text += '\n';
            break;
          case 'r':
            token.text += '\r';
            break;
          case '\\':
            token.text += '\\';
            break;
          case '"':
            token.text += '"';
            break;
          default:
            fail(line_, "unknown escape in string");
            return false;
        }
      } else {
        token.text += c;
      }
    }
  }

  std::string_view text_;
  const std::map<std::string, std::int64_t>& known_;
  std::vector<NamedNumber> names_;
  std::map<std::string, std::int64_t> defined_;  // names_ by name
  std::size_t pos_ = 0;
  int line_ = 1;
  std::optional<ScriptError> error_;
};

}  // namespace

LexResult tokenize(std::string_view text, const std::map<std::string, std::int64_t>& known) {
  return Lexer(text, known).run();
}

}  // namespace qwell::rc
