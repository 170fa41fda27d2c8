#pragma once
// SPDX-License-Identifier: MIT
// The program's Windows-1252 text on plain streams: shown through UTF-8 when
// the locale uses it (by platform/charset/shown_text.h), and read from UTF-8
// input here.

#include <cstdint>
#include <optional>
#include <string>

namespace qwell {

// Turns UTF-8 input into Windows-1252 bytes one input byte at a time. A
// character that Windows-1252 cannot hold, a malformed or overlong
// sequence and a surrogate give nothing.
class Utf8ToCp1252 {
 public:
  std::optional<std::uint8_t> take(std::uint8_t byte);
  // Forgets a sequence cut off by a line end.
  void reset() { sequence_.clear(); }

 private:
  std::string sequence_;  // the bytes of the unfinished sequence
};

}  // namespace qwell
