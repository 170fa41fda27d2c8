#pragma once
// SPDX-License-Identifier: MIT
// How a cell's colours and attributes look on a terminal with 16 colours,
// with 8, or with none (also when NO_COLOR asks for none).

#include "platform/cell_grid.h"

namespace qwell::platform {

struct TerminalStyle {
  int fg = -1;  // terminal colour number; -1: the terminal's own (no colours)
  int bg = -1;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool dim = false;
  friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

// `colors`: how many colours the terminal can show; below 8 means none.
TerminalStyle terminalStyle(const Cell& cell, int colors);

// Perceived brightness of a colour, 0..255, from its usual RGB value.
int brightness(Color color);

}  // namespace qwell::platform
