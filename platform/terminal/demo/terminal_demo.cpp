// SPDX-License-Identifier: MIT
// Shows the events the terminal backend receives and a colour chart.
// Ctrl+Q quits; SIGTERM and SIGHUP end it as a close request does.
//   qwell_terminal_demo [--pid-file FILE]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>

#include "platform/charset/cp1252.h"
#include "platform/terminal/terminal_backend.h"

using namespace qwell::platform;

namespace {

// Indexed by the numeric value of Key, so the order must match the enum exactly: F1 is value 15
// and must stay at index 15. A key added to the enum needs its name at the same place here, or
// describe reads the wrong entry or past the end.
const char* const KEY_NAMES[] = {
    "Char", "Enter", "Tab",    "Backspace", "Escape", "Up",     "Down", "Left", "Right",
    "Home", "End",   "PageUp", "PageDown",  "Insert", "Delete", "F1",   "F2",   "F3",
    "F4",   "F5",    "F6",     "F7",        "F8",     "F9",     "F10",  "F11",  "F12"};
// These two are indexed by MouseButton and MouseAction in the same way.
const char* const BUTTON_NAMES[] = {"None", "Left", "Middle", "Right", "WheelUp", "WheelDown"};
const char* const ACTION_NAMES[] = {"Press", "Release", "Move"};

// Each word brings its own leading space, so the result can be appended directly and is empty when
// no modifier is held.
std::string modifiers(bool shift, bool ctrl, bool alt) {
  std::string text;
  if (shift) text += " shift";
  if (ctrl) text += " ctrl";
  if (alt) text += " alt";
  return text;
}

// Tries the event's alternatives in turn; get_if gives null for an alternative the variant does
// not hold. A typed letter a becomes "key Char 97 'a'".
std::string describe(const InputEvent& event) {
  if (auto* k = std::get_if<KeyEvent>(&event)) {
    std::string text = std::string("key ") + KEY_NAMES[int(k->key)];
    if (k->key == Key::Char) {
      text += " " + std::to_string(std::uint32_t(k->ch));
      // Only printable ASCII is quoted, because the cast to char would cut off larger code points.
      if (k->ch >= 0x20 && k->ch < 0x7F) text += std::string(" '") + char(k->ch) + "'";
    }
    return text + modifiers(k->shift, k->ctrl, k->alt);
  }
  if (auto* m = std::get_if<MouseEvent>(&event)) {
    return std::string("mouse ") + BUTTON_NAMES[int(m->button)] + " " +
           ACTION_NAMES[int(m->action)] + " " + std::to_string(m->x) + "," + std::to_string(m->y) +
           modifiers(m->shift, m->ctrl, m->alt);
  }
  if (auto* r = std::get_if<ResizeEvent>(&event))
    return "resize " + std::to_string(r->width) + "x" + std::to_string(r->height);
  if (auto* p = std::get_if<PasteEvent>(&event)) {
    // The count is in characters, and each one adds exactly one byte below, with a dot for
    // anything outside printable ASCII: a, newline, b gives "paste 3 [a.b]".
    std::string text = "paste " + std::to_string(p->text.size()) + " [";
    for (char32_t ch : p->text) text += ch >= 0x20 && ch < 0x7F ? char(ch) : '.';
    return text + "]";
  }
  return "close request";
}

void text(CellGrid& grid, int x, int y, std::string_view s, Color fg = Color::LightGray,
          Color bg = Color::Black, std::uint8_t attrs = ATTR_NONE) {
  // The step through uint8_t keeps bytes from 0x80 on positive; where char is signed, 0xE9 would
  // otherwise widen to 0xFFFFFFE9.
  for (char c : s) grid.put(x++, y, Cell{char32_t(std::uint8_t(c)), fg, bg, attrs});
}

// Rebuilds the whole frame from blank cells each time, so nothing of the last one lingers; present
// compares it with what is shown and sends only the changed part of each row.
void draw(CellGrid& grid, const std::deque<std::string>& log, int colors) {
  grid.fill(Cell{});
  Size size = grid.size();
  text(grid, 0, 0,
       "QWELL terminal demo  Ctrl+Q quits  size " + std::to_string(size.width) + "x" +
           std::to_string(size.height) + " colours " + std::to_string(colors),
       Color::White, Color::Blue, ATTR_BOLD);
  // Every foreground on every background.
  for (int bg = 0; bg < 16; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      // Two cells for each pair: the chart fills columns 0 to 31 and rows 2 to 17, which leaves
      // row 18 for the attributes and column 34 for the log.
      grid.put(fg * 2, 2 + bg, Cell{U'A' + char32_t(fg), Color(fg), Color(bg)});
      grid.put(fg * 2 + 1, 2 + bg, Cell{U'b', Color(fg), Color(bg)});
    }
  }
  text(grid, 0, 18, "bold", Color::LightGray, Color::Black, ATTR_BOLD);
  text(grid, 5, 18, "under", Color::LightGray, Color::Black, ATTR_UNDERLINE);
  text(grid, 11, 18, "rev", Color::LightGray, Color::Black, ATTR_REVERSE);
  text(grid, 15, 18, "dim", Color::LightGray, Color::Black, ATTR_DIM);
  // Frame pieces, Windows-1252 text with controls, and cells that must never
  // reach the terminal raw (they show as '?').
  const char32_t frame[] = {U'\u250C', U'\u2500', U'\u2510', U'\u2502', U'\u2514',
                            U'\u2518', U'\u25B2', U'\u25BC', U'\u2592', U'\u25A0'};
  int x = 0;
  for (char32_t ch : frame) grid.put(x++, 19, Cell{ch});
  // x is 10 after the frame pieces, and incrementing it first leaves column 10 blank as a gap.
  for (std::uint8_t b : {std::uint8_t(0x1B), std::uint8_t(0x07), std::uint8_t(0x80),
                         std::uint8_t(0x93), std::uint8_t(0xE9), std::uint8_t(0x81)})
    grid.put(++x, 19, Cell{displayGlyph(b)});
  for (char32_t raw : {char32_t(0x1B), char32_t(0x9B), char32_t(0x07)})
    grid.put(++x, 19, Cell{raw});

  int logX = 34;
  text(grid, logX, 2, "Events:", Color::Yellow);
  int row = 3;
  // Clipped to the columns right of logX, 46 on an 80-column screen; max keeps a narrower screen
  // from turning a negative width into a huge size_t.
  for (const std::string& line : log)
    text(grid, logX, row++, line.substr(0, std::size_t(std::max(0, size.width - logX))));
  text(grid, 0, size.height - 1, "> ", Color::LightGreen);
}

}  // namespace

int main(int argc, char** argv) {
  if (!TerminalBackend::terminalAvailable()) {
    std::fprintf(stderr, "qwell_terminal_demo: standard input and output must be a terminal\n");
    return 2;
  }
  for (int i = 1; i + 1 < argc; ++i) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the backend starts.
    if (std::string(argv[i]) == "--pid-file") std::ofstream(argv[i + 1]) << getpid() << "\n";
  }
  // The demo is a program of its own, and keeps NO_COLOR as QWELL does.
  const char* noColor = std::getenv("NO_COLOR");
  // An empty NO_COLOR counts as unset. The destructor gives the terminal back, so the loop below
  // ends with break and lets main return.
  TerminalBackend backend(noColor != nullptr && noColor[0] != '\0');
  std::deque<std::string> log;
  CellGrid grid(backend.size());
  for (;;) {
    draw(grid, log, backend.colors());
    backend.present(grid, CursorState{true, {2, grid.height() - 1}});
    // No timeout, so the demo sleeps here and redraws only after something has happened.
    auto event = backend.waitEvent(std::nullopt);
    if (!event) continue;
    // The log keeps height - 5 lines, at least one: 19 on a 24-row screen, in rows 3 to 21, clear
    // of the prompt in the last row.
    log.push_back(describe(*event));
    while (log.size() > std::size_t(std::max(1, grid.height() - 5))) log.pop_front();
    // Must come before the next draw, which takes its layout from the grid's size.
    if (auto* r = std::get_if<ResizeEvent>(&*event)) grid.resize({r->width, r->height});
    // Ctrl+Q arrives as character 17, since raw input turns off the flow control that would
    // swallow it.
    if (auto* k = std::get_if<KeyEvent>(&*event); k && k->key == Key::Char && k->ch == 17) break;
    if (auto* k = std::get_if<KeyEvent>(&*event); k && k->key == Key::Char && k->ch == 7)
      backend.beep();
    if (std::holds_alternative<CloseRequestEvent>(*event)) break;
  }
  return 0;
}
