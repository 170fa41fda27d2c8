#pragma once
// SPDX-License-Identifier: MIT
// Reading one typed line with echo. Backspace takes back the last typed
// character, across the rows that a long line has wrapped over.

#include <cstddef>
#include <string_view>

#include "shell/text_model/text_screen.h"

namespace qwell {

// Terminal: `char readKey()`, `void echo(std::string_view)` (writes at the
// cursor), `TextScreen& screen()`, `void showCursor()` (scrolls the view to
// the cursor). Stores at most capacity - 2 typed characters, then CR and LF,
// and returns their number. Capacity must be at least 2.
template <class Terminal>
std::size_t readTypedLine(Terminal& terminal, char* buffer, std::size_t capacity) {
  std::size_t n = 0;
  for (;;) {
    char key = terminal.readKey();
    auto code = static_cast<unsigned char>(key);
    if (key == TextScreen::CARRIAGE_RETURN) break;
    if (key == TextScreen::BACKSPACE) {
      if (n == 0) continue;
      --n;
      // A character that wrapped sits at the end of the row above.
      terminal.screen().moveToEndOfPreviousRow();
      terminal.echo(std::string_view(&key, 1));
    } else if (code >= 32 && n + 2 < capacity) {
      buffer[n++] = key;
      terminal.echo(std::string_view(&key, 1));
    }
  }
  buffer[n] = '\r';
  buffer[n + 1] = '\n';
  terminal.echo("\r");
  terminal.showCursor();
  return n + 2;
}

}  // namespace qwell
