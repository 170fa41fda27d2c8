// SPDX-License-Identifier: MIT

#include "platform/charset/shown_text.h"

#include <cstdint>
#include <cstring>

#include "platform/charset/cp1252.h"

namespace qwell::platform {

namespace {

// Turns text into output a terminal only displays. Outside UTF-8 each input byte gives one byte,
// itself or a question mark. Through UTF-8, program text is mapped byte by byte with displayGlyph,
// while system text is decoded by decodeUtf8, which advances the caller's index, and then goes
// through visibleForm. Both end in appendUtf8, which checks nothing, so a safe code point must be
// chosen before it is called.
constexpr char32_t REPLACEMENT = U'\uFFFD';

bool isPrintableAscii(unsigned char byte) {
  return byte >= 0x20 && byte < 0x7F;
}

// Where the run of printable ASCII that starts at `at` ends: eight bytes at
// a time while all eight are printable, then byte by byte.
std::size_t printableRunEnd(std::string_view text, std::size_t at) {
  constexpr std::uint64_t HIGHS = 0x8080808080808080ull;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, text.data() + at, sizeof bytes);
    // With no high bit set no sum below carries into the next byte: each
    // byte plus 0x60 reaches 0x80 from 0x20 on, and plus 1 from 0x7F on.
    bool printable = (bytes & HIGHS) == 0 && ((bytes + 0x6060606060606060ull) & HIGHS) == HIGHS &&
                     ((bytes + 0x0101010101010101ull) & HIGHS) == 0;
    if (!printable) break;
  }
  while (at < text.size() && isPrintableAscii(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

// A control character as a small visible symbol; any other character that
// is not safe to show as the replacement character.
char32_t visibleForm(char32_t ch) {
  // These values fit a byte, so the cast loses nothing. C1 controls must not come this way: U+009B
  // would be read as a Windows-1252 byte and shown as another character.
  if (ch < 0x20 || ch == 0x7F) return displayGlyph(std::uint8_t(ch));
  return isSafeToShow(ch) ? ch : REPLACEMENT;
}

}  // namespace

void appendUtf8(std::string& output, char32_t ch) {
  if (ch < 0x80) {
    output.push_back(char(ch));
  } else if (ch < 0x800) {
    output.push_back(char(0xC0 | ch >> 6));
    output.push_back(char(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    output.push_back(char(0xE0 | ch >> 12));
    output.push_back(char(0x80 | (ch >> 6 & 0x3F)));
    output.push_back(char(0x80 | (ch & 0x3F)));
  } else {
    output.push_back(char(0xF0 | ch >> 18));
    output.push_back(char(0x80 | (ch >> 12 & 0x3F)));
    output.push_back(char(0x80 | (ch >> 6 & 0x3F)));
    output.push_back(char(0x80 | (ch & 0x3F)));
  }
}

std::size_t utf8SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The caller keeps i below text.size(), since the first byte is read without a check.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& i) {
  auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = utf8SequenceLength(lead);
  // Stepping one byte now lets every failure below simply return, and the bytes after the lead are
  // then tried on their own.
  std::size_t start = i++;
  if (lead < 0x80) return lead;
  if (length == 1) return std::nullopt;  // a continuation byte or 0xF8..0xFF
  // Drops the length bits of the lead: for E2 82 AC the mask is 0x0F, which leaves 2, and the loop
  // builds 0x82 and then 0x20AC.
  char32_t ch = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if (start + k >= text.size()) return std::nullopt;
    auto next = static_cast<unsigned char>(text[start + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    ch = ch << 6 | (next & 0x3F);
  }
  // Indexed by length. E0 80 AF decodes to 0x2F, below the 0x800 that three bytes need, so it is
  // refused as overlong.
  constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
  if (ch < SMALLEST[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  i = start + length;
  return ch;
}

void appendShownProgramText(std::string& output, std::string_view text, bool utf8) {
  output.reserve(output.size() + text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Printable ASCII is itself in every character set: most of a text goes
    // in runs, and each other byte is looked at on its own.
    std::size_t run = printableRunEnd(text, at);
    output.append(text.data() + at, run - at);
    if (run == text.size()) break;
    at = run;
    auto code = static_cast<unsigned char>(text[at]);
    if (!utf8) {
      output.push_back('?');
      continue;
    }
    char32_t glyph = displayGlyph(code);
    appendUtf8(output, isSafeToShow(glyph) ? glyph : REPLACEMENT);
  }
}

void appendShownSystemText(std::string& output, std::string_view text, bool utf8) {
  for (std::size_t i = 0; i < text.size();) {
    if (!utf8) {
      auto code = static_cast<unsigned char>(text[i++]);
      output.push_back(isPrintableAscii(code) ? char(code) : '?');
      continue;
    }
    std::optional<char32_t> ch = decodeUtf8(text, i);
    appendUtf8(output, ch ? visibleForm(*ch) : REPLACEMENT);
  }
}

}  // namespace qwell::platform
