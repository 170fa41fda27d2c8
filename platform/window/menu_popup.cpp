// SPDX-License-Identifier: MIT

#include "platform/window/menu_popup.h"

#include <algorithm>

#include "platform/window/cell_drawing.h"
#include "platform/window/win_constants.h"

namespace qwell::platform {

// Measures, draws and searches the rows of a pop-up menu. Item i sits on row box.top + 1 + i,
// inside a one-cell frame, and the size computed here must match the columns that the drawing
// uses. The searches return indexes into the same item vector, which is what the drawing takes as
// lit.
Size menuPopupSize(const std::vector<MenuItem>& items) {
  int textWidth = 0, keyWidth = 0;
  for (const MenuItem& entry : items) {
    MenuLabel label = parseMenuLabel(entry.text);
    textWidth = std::max(textWidth, int(label.text.size()));
    keyWidth = std::max(keyWidth, int(label.keyText.size()));
  }
  // The 4 covers the frame and one cell inside it on each side, the left one for the check mark. A
  // key text adds its width and a gap of 3: labels up to 7 wide with keys up to 6 give 7 + 9 + 4 =
  // 20 columns.
  return {textWidth + (keyWidth ? keyWidth + 3 : 0) + 4, int(items.size()) + 2};
}

void drawMenuPopup(CellGrid& grid, const Theme& theme, const RECT& box,
                   const std::vector<MenuItem>& items, int lit) {
  CellPainter painter(grid, {0, 0, grid.width(), grid.height()});
  Style normal = theme.style(Role::MenuBar);
  painter.fill(box, U' ', normal);
  painter.box(box, false, normal);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItem& entry = items[i];
    int y = box.top + 1 + int(i);
    if (entry.flags & MF_SEPARATOR) {
      for (int x = box.left + 1; x < box.right - 1; ++x) painter.put(x, y, U'─', normal);
      // The line's ends overwrite the box's side cells, which joins it to the frame.
      painter.put(box.left, y, U'├', normal);
      painter.put(box.right - 1, y, U'┤', normal);
      continue;
    }
    bool grayed = entry.flags & (MF_GRAYED | MF_DISABLED);
    Style style =
        theme.style(int(i) == lit ? (grayed ? Role::MenuGrayedHighlight : Role::MenuHighlight)
                                  : (grayed ? Role::MenuGrayed : Role::MenuBar));
    painter.fill({box.left + 1, y, box.right - 1, y + 1}, U' ', style);
    MenuLabel label = parseMenuLabel(entry.text);
    if (entry.flags & MF_CHECKED) painter.put(box.left + 1, y, U'\u221A', style);
    painter.text(box.left + 2, y, label.text, style);
    if (label.underline >= 0) {
      Style underlined = style;
      underlined.attrs |= ATTR_UNDERLINE;
      painter.text(box.left + 2 + label.underline, y,
                   label.text.substr(std::size_t(label.underline), 1), underlined);
    }
    if (!label.keyText.empty())
      painter.text(box.right - 2 - int(label.keyText.size()), y, label.keyText, style);
  }
}

int nextMenuItem(const std::vector<MenuItem>& items, int from, int direction) {
  int n = int(items.size());
  if (n == 0) return -1;
  int start = from < 0 ? (direction > 0 ? -1 : n) : from;
  for (int i = 1; i <= n; ++i) {
    // A C++ remainder can be negative, hence the added n: from 0 going up among 5 items, -1 % 5 is
    // -1 and becomes 4. The last step comes back to the start, so a lone item finds itself. Grayed
    // items are not skipped.
    int candidate = ((start + direction * i) % n + n) % n;
    if (!(items[std::size_t(candidate)].flags & MF_SEPARATOR)) return candidate;
  }
  return -1;
}

int menuItemByLetter(const std::vector<MenuItem>& items, std::uint8_t letter) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].flags & MF_SEPARATOR) continue;
    if (parseMenuLabel(items[i].text).mnemonic == foldLetter(letter)) return int(i);
  }
  return -1;
}

}  // namespace qwell::platform
