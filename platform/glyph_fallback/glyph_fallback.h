#pragma once
// SPDX-License-Identifier: MIT
// What to draw for a character the terminal's locale cannot show: a line,
// corner, shade, block or arrow of the terminal's alternate character set,
// or else a plain ASCII look-alike, so that frames and arrows keep their
// shape.

namespace qwell::platform {

// An ASCII character standing for `ch` (`ch` itself below 0x7F; '?' when
// nothing looks alike).
char32_t asciiFallback(char32_t ch);

// The letter that stands for `ch` in the alternate character set ('q' for a
// horizontal line, 'l' for an upper left corner ...), 0 when it has none.
// Double lines become single ones; a terminal without one of these draws
// its own ASCII look-alike.
char alternateCharacter(char32_t ch);

}  // namespace qwell::platform
