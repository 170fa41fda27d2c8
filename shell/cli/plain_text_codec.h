#pragma once
// SPDX-License-Identifier: MIT
// The program's Windows-1252 text on plain streams: shown through UTF-8 when
// the locale uses it, as the bytes themselves otherwise; control characters
// never go out raw.

#include <cstdint>
#include <optional>
#include <string>

namespace qwell {

// Appends what `byte` of the program's text looks like on the output. Under
// UTF-8 a control character becomes its visible glyph; otherwise the
// Windows-1252 byte goes out as it is, and a control character or a byte
// without a character becomes "?".
void appendShown(std::string& output, std::uint8_t byte, bool utf8);

// Turns UTF-8 input into Windows-1252 bytes one input byte at a time. A
// character that Windows-1252 cannot hold, a malformed or overlong
// sequence and a surrogate give nothing.
class Utf8ToCp1252 {
 public:
  std::optional<std::uint8_t> take(std::uint8_t byte);
  // Forgets a sequence cut off by a line end.
  void reset() { remaining_ = 0; }

 private:
  char32_t code_ = 0;
  char32_t smallest_ = 0;  // below this the sequence was overlong
  int remaining_ = 0;
};

}  // namespace qwell
