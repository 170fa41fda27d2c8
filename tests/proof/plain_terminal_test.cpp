// SPDX-License-Identifier: MIT
// The whole program as a terminal without colours (vt100, vt220) in an 8-bit
// locale shows it: every cell of the desktop is drawn as the terminal will
// draw it (attributes for colours, the locale's characters, the alternate
// character set for lines, ASCII look-alikes), and the screens stay legible:
// no cell becomes "?", and the selected item of a menu or a list and the
// focused button stand out from the rest.

#include <set>
#include <string>
#include <vector>

#include "platform/glyph_fallback/glyph_fallback.h"
#include "platform/terminal/color_mapping.h"
#include "tests/proof/program_driver.h"

namespace qwell::proof {
namespace {

using platform::HeadlessBackend;
using platform::Key;
using platform::TerminalStyle;

// What a cell looks like on a terminal without colours whose locale holds
// Latin-1: its attributes and the character drawn ('\1' marks a line of the
// alternate character set, which is always legible).
struct Shown {
  TerminalStyle style;
  char32_t ch;
};

Shown shown(const platform::Cell& cell) {
  Shown s{platform::terminalStyle(cell, 0), cell.ch};
  if (cell.ch >= 0x100) {
    s.ch = platform::alternateCharacter(cell.ch) != 0 ? U'\1' : platform::asciiFallback(cell.ch);
  }
  return s;
}

// The attributes of the cells of a text on the screen (its first place).
std::set<std::vector<bool>> stylesOf(const HeadlessBackend& b, std::string_view text) {
  std::set<std::vector<bool>> styles;
  auto at = b.locate(text);
  EXPECT_TRUE(at.has_value()) << "no " << text << "\n" << b.text();
  if (!at) return styles;
  for (int x = at->x; x < at->x + int(text.size()); ++x) {
    TerminalStyle s = shown(b.cell(x, at->y)).style;
    styles.insert({s.reverse, s.bold, s.underline, s.dim});
  }
  return styles;
}

class PlainTerminal : public ProgramDriver {
 protected:
  PlainTerminal() : ProgramDriver({80, 24}) {}

  // No cell of the screen is drawn as "?" where it was not one.
  void expectLegible(const char* what) {
    then([what](HeadlessBackend& b) {
      for (int y = 0; y < b.size().height; ++y) {
        for (int x = 0; x < b.size().width; ++x) {
          const platform::Cell& cell = b.cell(x, y);
          if (cell.ch == U'?') continue;
          EXPECT_NE(shown(cell).ch, U'?') << what << ": U+" << std::hex << std::uint32_t(cell.ch)
                                          << " at " << std::dec << x << "," << y << "\n"
                                          << b.text();
        }
      }
    });
  }
  // The first text stands out from the others on a screen without colours.
  void expectStandsOut(std::string selected, std::vector<std::string> others) {
    then([selected, others](HeadlessBackend& b) {
      auto mine = stylesOf(b, selected);
      for (const std::string& other : others)
        EXPECT_NE(mine, stylesOf(b, other)) << selected << " looks like " << other << "\n"
                                            << b.text();
    });
  }
};

TEST_F(PlainTerminal, MenusListsAndDialogsStayLegibleWithoutColours) {
  thenLine("the cat sat on the mat");
  expectLegible("the conversation window");

  then([](HeadlessBackend& b) { b.pushChar(U'f', true); });
  then([](HeadlessBackend& b) { b.pushKey(Key::Down); });
  expectLegible("the File menu");
  expectStandsOut("Open Dictionary...", {"New Dictionary", "Save Dictionary..."});
  then([](HeadlessBackend& b) { b.pushKey(Key::Escape); });
  then([](HeadlessBackend& b) { b.pushKey(Key::Escape); });

  thenMenu(U'h', U'a');
  expectLegible("the About box");
  // At 80x24 the box opens at its top; moving the focus there and back
  // brings its buttons into view.
  then([](HeadlessBackend& b) { b.pushKey(Key::Tab); });
  then([](HeadlessBackend& b) { b.pushKey(Key::Tab, /*shift=*/true); });
  expectStandsOut("OK", {"Help"});
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });

  thenMenu(U'd', U'b');
  then([](HeadlessBackend& b) { b.pushKey(Key::Tab, /*shift=*/true); });
  then([](HeadlessBackend& b) { b.pushKey(Key::Down); });
  expectLegible("the vocabulary list");
  then([](HeadlessBackend& b) {
    // One word of the list is selected: its row looks unlike the others.
    std::set<std::set<std::vector<bool>>> looks;
    for (const char* word : {"cat", "mat", "on", "sat", "the"}) {
      auto at = b.locate(std::string("\xe2\x94\x82") + word);
      ASSERT_TRUE(at.has_value()) << word << "\n" << b.text();
      std::set<std::vector<bool>> styles;
      TerminalStyle s = shown(b.cell(at->x + 1, at->y)).style;
      styles.insert({s.reverse, s.bold, s.underline, s.dim});
      looks.insert(styles);
    }
    EXPECT_EQ(looks.size(), 2u) << "one selected word among the others\n" << b.text();
  });
  run();
}

}  // namespace
}  // namespace qwell::proof
