// SPDX-License-Identifier: MIT
// For tests and notes: reads a screenshot of the desktop window (binary PPM,
// as `import -window ID ppm:FILE` writes it) and prints each row of cells as
// the text the console font shows there. A cell of one colour is a blank, a
// cell of two colours the character whose glyph has that shape (ASCII first),
// anything else '#' (a picture).
//   qwell_screen_text SCREENSHOT.ppm SCALE

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/cell_painter/console_font.h"
#include "platform/window/headless_backend.h"

namespace {

using qwell::platform::CONSOLE_GLYPH_COUNT;
using qwell::platform::CONSOLE_GLYPHS;
using qwell::platform::GlyphRows;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
};

std::optional<Picture> readPpm(const char* path) {
  std::FILE* in = std::fopen(path, "rb");
  if (!in) return std::nullopt;
  Picture p;
  int maxValue = 0;
  bool ok = std::fscanf(in, "P6 %d %d %d", &p.width, &p.height, &maxValue) == 3 &&
            maxValue == 255 && p.width > 0 && p.height > 0 && p.width <= 16384 &&
            p.height <= 16384 && std::fgetc(in) != EOF;
  if (ok) {
    std::vector<std::uint8_t> bytes(std::size_t(p.width) * std::size_t(p.height) * 3);
    ok = std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
    for (std::size_t i = 0; ok && i + 2 < bytes.size(); i += 3)
      p.rgb.push_back(std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 |
                      bytes[i + 2]);
  }
  std::fclose(in);
  if (!ok) return std::nullopt;
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  int scale = argc == 3 ? std::atoi(argv[2]) : 0;
  std::optional<Picture> picture = argc == 3 ? readPpm(argv[1]) : std::nullopt;
  if (!picture || scale < 1) {
    std::fputs("usage: qwell_screen_text SCREENSHOT.ppm SCALE\n", stderr);
    return 2;
  }
  // Each shape once: the lowest character, control pictures last.
  auto rank = [](char32_t ch) { return ch >= 0x2400 && ch <= 0x2421 ? ch + 0x110000 : ch; };
  constexpr std::size_t UNDERLINE_ROW = 14;
  // Underlined letters are found by their shape without the underline's row.
  std::map<GlyphRows, char32_t> shapes, underlined;
  auto add = [&](std::map<GlyphRows, char32_t>& to, GlyphRows rows, char32_t ch) {
    auto [at, added] = to.emplace(rows, ch);
    if (!added && rank(ch) < rank(at->second)) at->second = ch;
  };
  for (std::size_t i = 0; i < CONSOLE_GLYPH_COUNT; ++i) {
    GlyphRows rows = CONSOLE_GLYPHS[i].rows;
    add(shapes, rows, CONSOLE_GLYPHS[i].ch);
    rows[UNDERLINE_ROW] = 0;
    add(underlined, rows, CONSOLE_GLYPHS[i].ch);
  }
  int columns = picture->width / (8 * scale), rows = picture->height / (16 * scale);
  for (int row = 0; row < rows; ++row) {
    std::string line;
    for (int column = 0; column < columns; ++column) {
      auto at = [&](int px, int py) {
        return picture->rgb[std::size_t((row * 16 + py) * scale) * std::size_t(picture->width) +
                            std::size_t((column * 8 + px) * scale)];
      };
      std::uint32_t background = at(0, 0);
      std::optional<std::uint32_t> text;
      bool picturePixels = false;
      GlyphRows shape{};
      for (int py = 0; py < 16; ++py)
        for (int px = 0; px < 8; ++px) {
          std::uint32_t p = at(px, py);
          if (p == background) continue;
          if (text && p != *text) picturePixels = true;
          text = p;
          shape[std::size_t(py)] |= std::uint8_t(0x80 >> px);
        }
      char32_t ch = U'#';
      if (!text) {
        ch = U' ';
      } else if (!picturePixels) {
        auto find = [&](GlyphRows rows) {
          auto found = shapes.find(rows);
          if (found != shapes.end() || rows[UNDERLINE_ROW] != 0xFF) return found;
          rows[UNDERLINE_ROW] = 0;
          auto letter = underlined.find(rows);
          return letter != underlined.end() ? letter : shapes.end();
        };
        auto found = find(shape);
        if (found == shapes.end()) {
          // The top left pixel was the text's: the other colour is the background.
          for (auto& r : shape) r = std::uint8_t(~r);
          found = find(shape);
        }
        if (found != shapes.end()) ch = found->second;
      }
      qwell::platform::appendUtf8(line, ch);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::printf("%s\n", line.c_str());
  }
  return 0;
}
