// SPDX-License-Identifier: MIT

#include "platform/terminal/color_mapping.h"

#include <array>

namespace qwell::platform {

int brightness(Color color) {
  // 0.299 R + 0.587 G + 0.114 B of the standard VGA palette.
  constexpr std::array<int, 16> LEVELS{0,   38, 75,  113, 15, 53,  90,  192,
                                       128, 76, 150, 226, 29, 105, 179, 255};
  return LEVELS[std::size_t(color) & 15];
}

TerminalStyle terminalStyle(const Cell& cell, int colors) {
  TerminalStyle style;
  style.bold = (cell.attrs & ATTR_BOLD) != 0;
  style.underline = (cell.attrs & ATTR_UNDERLINE) != 0;
  style.reverse = (cell.attrs & ATTR_REVERSE) != 0;
  style.dim = (cell.attrs & ATTR_DIM) != 0;
  int fg = int(cell.fg) & 15;
  int bg = int(cell.bg) & 15;
  if (colors >= 16) {
    style.fg = fg;
    style.bg = bg;
  } else if (colors >= 8) {
    // Bright foregrounds become bold; bright backgrounds lose their brightness.
    style.fg = fg & 7;
    style.bg = bg & 7;
    style.bold = style.bold || fg >= 8;
    if (style.fg == style.bg && fg != bg)  // e.g. dark grey on black: keep it readable
      style.fg = brightness(Color(style.bg)) >= 100 ? 0 : 7;
  } else if (brightness(cell.bg) > brightness(cell.fg)) {
    // Dark on light shows in reverse video, light on dark as normal text.
    style.reverse = !style.reverse;
  }
  return style;
}

}  // namespace qwell::platform
