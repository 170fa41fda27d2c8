#pragma once
// SPDX-License-Identifier: MIT
// What to draw for a character the terminal's locale cannot show: a plain
// ASCII look-alike, so that frames and arrows keep their shape.

namespace qwell::platform {

// An ASCII character standing for `ch` (`ch` itself below 0x7F; '?' when
// nothing looks alike).
char32_t asciiFallback(char32_t ch);

}  // namespace qwell::platform
