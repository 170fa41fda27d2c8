#include "platform/dialogs/dialog_canvas.h"

#include "platform/charset/cp1252.h"

namespace qwell::platform {

void DialogCanvas::put(int x, int y, char32_t ch, const Style& style) {
  grid_.put(x, y - scroll_, Cell{ch, style.fg, style.bg, style.attrs});
}

int DialogCanvas::text(int x, int y, std::string_view text, const Style& style, int maxWidth) {
  for (std::size_t i = 0; i < text.size() && int(i) < maxWidth; ++i, ++x)
    put(x, y, displayGlyph(std::uint8_t(text[i])), style);
  return x;
}

char32_t nextUtf8(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i++);
  std::size_t extra = 0;
  char32_t cp = lead;
  if (lead >= 0x80) {
    if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07;
    } else {
      return U'\uFFFD';
    }
  }
  for (std::size_t k = 0; k < extra; ++k) {
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return U'\uFFFD';
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
  bool invalid = (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF;
  return control || invalid ? U'\uFFFD' : cp;
}

std::string utf8ToCp1252Shown(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    auto byte = unicodeToCp1252(nextUtf8(text, i));
    shown += byte ? char(*byte) : '?';
  }
  return shown;
}

int DialogCanvas::utf8Text(int x, int y, std::string_view text, const Style& style, int maxWidth) {
  int shown = 0;
  for (std::size_t i = 0; i < text.size() && shown < maxWidth; ++shown, ++x)
    put(x, y, nextUtf8(text, i), style);
  return x;
}

void DialogCanvas::fill(const CellRect& r, const Style& style, char32_t ch) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) put(x, y, ch, style);
}

void DialogCanvas::frame(const CellRect& r, const Style& style) {
  if (r.width() < 2 || r.height() < 2) {
    if (r.height() == 1) horizontalLine(r.left, r.top, r.width(), style);
    if (r.width() == 1) verticalLine(r.left, r.top, r.height(), style);
    return;
  }
  horizontalLine(r.left + 1, r.top, r.width() - 2, style);
  horizontalLine(r.left + 1, r.bottom - 1, r.width() - 2, style);
  verticalLine(r.left, r.top + 1, r.height() - 2, style);
  verticalLine(r.right - 1, r.top + 1, r.height() - 2, style);
  put(r.left, r.top, U'┌', style);
  put(r.right - 1, r.top, U'┐', style);
  put(r.left, r.bottom - 1, U'└', style);
  put(r.right - 1, r.bottom - 1, U'┘', style);
}

void DialogCanvas::horizontalLine(int x, int y, int width, const Style& style) {
  for (int i = 0; i < width; ++i) put(x + i, y, U'─', style);
}

void DialogCanvas::verticalLine(int x, int y, int height, const Style& style) {
  for (int i = 0; i < height; ++i) put(x, y + i, U'│', style);
}

void DialogCanvas::blit(int x, int y, const CellGrid& cells) {
  for (int row = 0; row < cells.height(); ++row)
    for (int col = 0; col < cells.width(); ++col)
      grid_.put(x + col, y + row - scroll_, cells.at(col, row));
}

}  // namespace qwell::platform
