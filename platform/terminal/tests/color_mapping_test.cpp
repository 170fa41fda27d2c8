// SPDX-License-Identifier: MIT

#include "platform/terminal/color_mapping.h"

#include <gtest/gtest.h>

namespace qwell::platform {
namespace {

// Checks terminalStyle row by row against a table of cells drawn with 16, 8 or no colours; this
// helper builds the expected style, and fields it does not set keep their defaults.
TerminalStyle style(int fg, int bg, bool bold = false, bool reverse = false) {
  TerminalStyle s;
  s.fg = fg, s.bg = bg, s.bold = bold, s.reverse = reverse;
  return s;
}

TEST(TerminalStyle, SixteenEightAndNoColours) {
  struct Case {
    const char* name;
    Cell cell;
    int colors;
    TerminalStyle expected;
  };
  // Bright colours are 8 above their base, so yellow is 3 + 8 = 11. With 8 colours a bright
  // foreground becomes base plus bold: white 15 gives 7 bold. Where that would equal the
  // background (dark grey 0 on 0, white 7 on 7), another foreground is expected. Without colours
  // both are -1, and two reversals cancel out.
  const Case cases[] = {
      {"16: as given", {U'x', Color::Yellow, Color::Blue}, 16, style(11, 4)},
      {"8: bright is bold", {U'x', Color::White, Color::Blue}, 8, style(7, 4, true)},
      {"8: bright background loses brightness",
       {U'x', Color::Black, Color::LightCyan},
       8,
       style(0, 6)},
      {"8: dark grey on black stays readable",
       {U'x', Color::DarkGray, Color::Black},
       8,
       style(7, 0, true)},
      {"8: white on light grey stays readable",
       {U'x', Color::White, Color::LightGray},
       8,
       style(0, 7, true)},
      {"none: light on dark is normal", {U'x', Color::White, Color::Blue}, 0, style(-1, -1)},
      {"none: dark on light is reverse",
       {U'x', Color::Black, Color::LightGray},
       0,
       style(-1, -1, false, true)},
      {"none: reverse of dark on light is normal",
       {U'x', Color::Black, Color::Cyan, ATTR_REVERSE},
       0,
       style(-1, -1)},
      {"none: attributes stay",
       {U'x', Color::LightGray, Color::Black, ATTR_BOLD},
       0,
       style(-1, -1, true)},
  };
  // EXPECT, not ASSERT, so one failing row does not hide the rest.
  for (const Case& c : cases) EXPECT_EQ(terminalStyle(c.cell, c.colors), c.expected) << c.name;
}

}  // namespace
}  // namespace qwell::platform
