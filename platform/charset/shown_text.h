#pragma once
// SPDX-License-Identifier: MIT
// The one way text leaves the program for a stream of bytes (standard
// output, standard error): nothing in it can move the cursor, set colours,
// turn the text's direction or end a line. Line ends are the caller's own.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qwell::platform {

// Appends the UTF-8 of one code point.
void appendUtf8(std::string& output, char32_t ch);

// How many bytes the UTF-8 sequence that `lead` starts should have: 1 for
// ASCII and for bytes that start no sequence.
std::size_t utf8SequenceLength(unsigned char lead);

// The character of the UTF-8 sequence at text[i], moving i past it; nullopt
// for a sequence that is broken, cut off or overlong, a surrogate or a value
// past Unicode, i then moving past its first byte only.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& i);

// The program's own text (Windows-1252, such as the Dictionary's words).
// Through UTF-8 each byte is shown as on screen (displayGlyph); in any other
// character set only printable ASCII is shown as it is, every other byte
// as "?".
void appendShownProgramText(std::string& output, std::string_view text, bool utf8);

// Text in the locale's character set from outside the program: file names,
// command-line words, the environment, the system's messages. Through
// UTF-8 a control character is shown as its control picture and whatever
// is not well-formed or not safe to show as U+FFFD; in any other character
// set only printable ASCII is shown as it is, every other byte as "?".
void appendShownSystemText(std::string& output, std::string_view text, bool utf8);

}  // namespace qwell::platform
