// SPDX-License-Identifier: MIT

#include "platform/window/cell_drawing.h"

#include "platform/charset/cp1252.h"

namespace qwell::platform {

// Draws characters, text, fills and box outlines into a cell grid, and splits menu text into what
// is shown and what is matched. Text, fills and boxes all go through `put`, which drops a cell
// outside the clip or the grid, so callers may pass coordinates that lie partly or wholly outside.
void CellPainter::put(int x, int y, char32_t ch, const Style& style) {
  if (!clip_.contains(x, y) || !grid_.contains(x, y)) return;
  grid_.at(x, y) = Cell{ch, style.fg, style.bg, style.attrs};
}

int CellPainter::text(int x, int y, std::string_view text, const Style& style, int maxWidth) {
  // The column advances for clipped cells too, so the returned column does not depend on the clip.
  for (std::size_t i = 0; i < text.size() && int(i) < maxWidth; ++i, ++x)
    put(x, y, displayGlyph(std::uint8_t(text[i])), style);
  return x;
}

void CellPainter::fill(const RECT& cells, char32_t ch, const Style& style) {
  for (int y = cells.top; y < cells.bottom; ++y)
    for (int x = cells.left; x < cells.right; ++x) put(x, y, ch, style);
}

void CellPainter::box(const RECT& r, bool doubleLine, const Style& style) {
  if (r.empty()) return;
  char32_t h = doubleLine ? U'═' : U'─', v = doubleLine ? U'║' : U'│';
  for (int x = r.left + 1; x < r.right - 1; ++x) {
    put(x, r.top, h, style);
    put(x, r.bottom - 1, h, style);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    put(r.left, y, v, style);
    put(r.right - 1, y, v, style);
  }
  // Corners go last, after edges that stop short of them; the inside is left as it was.
  put(r.left, r.top, doubleLine ? U'╔' : U'┌', style);
  put(r.right - 1, r.top, doubleLine ? U'╗' : U'┐', style);
  put(r.left, r.bottom - 1, doubleLine ? U'╚' : U'└', style);
  put(r.right - 1, r.bottom - 1, doubleLine ? U'╝' : U'┘', style);
}

std::uint8_t foldLetter(std::uint8_t byte) {
  if (byte >= 'A' && byte <= 'Z') return std::uint8_t(byte + 32);
  // 0xD7 is the multiplication sign, not a letter; 0xC9 folds to 0xE9.
  if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return std::uint8_t(byte + 32);
  return byte;
}

MenuLabel parseMenuLabel(std::string_view raw) {
  MenuLabel label;
  std::string_view main = raw;
  if (auto tab = raw.find('\t'); tab != std::string_view::npos) {
    main = raw.substr(0, tab);
    label.keyText = std::string(raw.substr(tab + 1));
  }
  for (std::size_t i = 0; i < main.size(); ++i) {
    // "&Index\tF1" gives text "Index", underline 0, mnemonic 'i' and key text "F1". Only the first
    // marked letter counts, and a '&' at the very end stays as text.
    if (main[i] == '&' && i + 1 < main.size()) {
      ++i;
      if (main[i] != '&' && label.underline < 0) {
        label.underline = int(label.text.size());
        label.mnemonic = foldLetter(std::uint8_t(main[i]));
      }
    }
    label.text += main[i];
  }
  return label;
}

}  // namespace qwell::platform
