// SPDX-License-Identifier: MIT
// Build step: turns 8x16 console fonts (.psf or .psf.gz, PSF1 or PSF2 with
// a Unicode table) into the C++ table the pixel screens draw their cells
// with. The first font that has a character gives its glyph; block elements
// that no font has, the pointer triangles, the double frame lines and the
// control pictures (as the PC's symbols for the control bytes) are made here.
//   psf_font_table OUTPUT.cpp FONT...

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Glyph = std::array<std::uint8_t, 16>;
using Font = std::map<char32_t, Glyph>;

constexpr std::size_t MAX_FONT_BYTES = 1 << 20;

std::optional<std::vector<std::uint8_t>> readGzip(const char* path) {
  gzFile file = gzopen(path, "rb");
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[8192];
  int n;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0 && bytes.size() < MAX_FONT_BYTES)
    bytes.insert(bytes.end(), buffer, buffer + n);
  bool failed = n < 0;
  gzclose(file);
  if (failed || bytes.size() >= MAX_FONT_BYTES) return std::nullopt;
  return bytes;
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

// Decodes one UTF-8 character of a PSF2 table at `i`; 0xFFFFFFFF on a fault.
char32_t nextUtf8(const std::vector<std::uint8_t>& b, std::size_t& i) {
  std::uint8_t lead = b[i++];
  int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= b.size()) return 0xFFFFFFFF;
    ch = ch << 6 | (b[i++] & 0x3F);
  }
  return ch;
}

// Adds every glyph of the font that a single character maps to (sequences
// of combining characters are passed over). False when it is no 8x16 font.
bool addFont(const std::vector<std::uint8_t>& b, Font& font) {
  std::size_t glyphs = 0, start = 0, table = 0;
  bool psf2 = false;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    if (b[3] != 16 || !(b[2] & 0x02)) return false;
    glyphs = (b[2] & 0x01) ? 512 : 256;
    start = 4;
  } else if (b.size() >= 32 && le32(b, 0) == 0x864AB572) {
    if (le32(b, 24) != 16 || le32(b, 28) != 8 || le32(b, 20) != 16 || !(le32(b, 12) & 1))
      return false;
    psf2 = true;
    glyphs = le32(b, 16);
    start = le32(b, 8);
  } else {
    return false;
  }
  table = start + glyphs * 16;
  if (table > b.size()) return false;
  std::size_t i = table;
  for (std::size_t g = 0; g < glyphs && i < b.size(); ++g) {
    Glyph glyph;
    for (int row = 0; row < 16; ++row)
      glyph[std::size_t(row)] = b[start + g * 16 + std::size_t(row)];
    bool inSequence = false;
    while (i < b.size()) {
      char32_t ch;
      if (psf2) {
        if (b[i] == 0xFF) {
          ++i;
          break;
        }
        if (b[i] == 0xFE) {
          ++i;
          inSequence = true;
          continue;
        }
        ch = nextUtf8(b, i);
      } else {
        if (i + 1 >= b.size()) {
          i = b.size();
          break;
        }
        ch = char32_t(b[i] | b[i + 1] << 8);
        i += 2;
        if (ch == 0xFFFF) break;
        if (ch == 0xFFFE) {
          inSequence = true;
          continue;
        }
      }
      if (!inSequence && ch <= 0x10FFFF) font.emplace(ch, glyph);
    }
  }
  return true;
}

// The block elements U+2580..U+259F as shapes of the cell.
std::optional<Glyph> blockElement(char32_t ch) {
  Glyph g{};
  auto rows = [&](int from, int to, std::uint8_t bits) {
    for (int r = from; r < to; ++r) g[std::size_t(r)] |= bits;
  };
  auto leftColumns = [](int n) { return std::uint8_t(0xFF << (8 - n)); };
  // Quadrants: bit 0 upper left, 1 upper right, 2 lower left, 3 lower right.
  auto quadrants = [&](int q) {
    if (q & 1) rows(0, 8, 0xF0);
    if (q & 2) rows(0, 8, 0x0F);
    if (q & 4) rows(8, 16, 0xF0);
    if (q & 8) rows(8, 16, 0x0F);
  };
  auto shade = [&](std::uint8_t even, std::uint8_t odd) {
    for (int r = 0; r < 16; ++r) g[std::size_t(r)] = (r % 2) ? odd : even;
  };
  if (ch == 0x2580)
    rows(0, 8, 0xFF);
  else if (ch >= 0x2581 && ch <= 0x2588)
    rows(16 - 2 * int(ch - 0x2580), 16, 0xFF);
  else if (ch >= 0x2589 && ch <= 0x258F)
    rows(0, 16, leftColumns(8 - int(ch - 0x2588)));
  else if (ch == 0x2590)
    rows(0, 16, 0x0F);
  else if (ch == 0x2591)
    shade(0x88, 0x22);
  else if (ch == 0x2592)
    shade(0xAA, 0x55);
  else if (ch == 0x2593)
    shade(0x77, 0xDD);
  else if (ch == 0x2594)
    rows(0, 2, 0xFF);
  else if (ch == 0x2595)
    rows(0, 16, 0x01);
  else if (ch >= 0x2596 && ch <= 0x259F) {
    constexpr int SHAPES[] = {4, 8, 1, 1 | 4 | 8, 1 | 8, 1 | 2 | 4, 1 | 2 | 8, 2, 2 | 4, 2 | 4 | 8};
    quadrants(SHAPES[ch - 0x2596]);
  } else {
    return std::nullopt;
  }
  return g;
}

// Solid triangles pointing up, right, down or left, as the PC's own.
std::optional<Glyph> pointer(char32_t ch) {
  Glyph g{};
  auto columns = [](int from, int to) {
    std::uint8_t bits = 0;
    for (int c = from; c <= to; ++c) bits = std::uint8_t(bits | (0x80 >> c));
    return bits;
  };
  if (ch == 0x25B2 || ch == 0x25BC) {
    for (int r = 0; r < 8; ++r) {
      int half = r / 2;
      g[std::size_t(ch == 0x25B2 ? 4 + r : 11 - r)] = columns(3 - half, 3 + half);
    }
  } else if (ch == 0x25BA || ch == 0x25C4) {
    for (int r = 0; r < 11; ++r) {
      int width = r <= 5 ? r + 1 : 11 - r;
      g[std::size_t(2 + r)] = ch == 0x25BA ? columns(0, width - 1) : columns(7 - width, 6);
    }
  } else {
    return std::nullopt;
  }
  return g;
}

// The double frame lines as the PC draws them (rows 5 and 7, columns 2-3
// and 5-6); the fonts draw them as single lines.
std::optional<Glyph> doubleLine(char32_t ch) {
  Glyph g{};
  auto rows = [&](int from, int to, std::uint8_t bits) {
    for (int r = from; r < to; ++r) g[std::size_t(r)] = bits;
  };
  switch (ch) {
    case 0x2550:  // horizontal
      g[5] = g[7] = 0xFF;
      break;
    case 0x2551:  // vertical
      rows(0, 16, 0x36);
      break;
    case 0x2554:  // down and right
      g[5] = 0x3F, g[6] = 0x30, g[7] = 0x37;
      rows(8, 16, 0x36);
      break;
    case 0x2557:  // down and left
      g[5] = 0xFE, g[6] = 0x06, g[7] = 0xF6;
      rows(8, 16, 0x36);
      break;
    case 0x255A:  // up and right
      rows(0, 5, 0x36);
      g[5] = 0x37, g[6] = 0x30, g[7] = 0x3F;
      break;
    case 0x255D:  // up and left
      rows(0, 5, 0x36);
      g[5] = 0xF6, g[6] = 0x06, g[7] = 0xFE;
      break;
    default:
      return std::nullopt;
  }
  return g;
}

// The PC's own pictures of the control bytes 0..31, which stand for the
// control pictures U+2400..U+241F (and the house for DEL's U+2421).
constexpr std::array<char32_t, 32> CONTROL_SYMBOLS{
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

void addMadeGlyphs(Font& font) {
  for (char32_t ch = 0x2580; ch <= 0x259F; ++ch)
    if (!font.count(ch)) font.emplace(ch, *blockElement(ch));
  // The fonts draw these as arrows; scroll bars want the solid triangles.
  for (char32_t ch : {0x25B2, 0x25BA, 0x25BC, 0x25C4}) font[ch] = *pointer(ch);
  for (char32_t ch : {0x2550, 0x2551, 0x2554, 0x2557, 0x255A, 0x255D}) font[ch] = *doubleLine(ch);
  for (std::size_t i = 0; i < CONTROL_SYMBOLS.size(); ++i) {
    auto symbol = font.find(CONTROL_SYMBOLS[i]);
    if (symbol != font.end()) font.emplace(char32_t(0x2400 + i), symbol->second);
  }
  auto house = font.find(0x2302);
  if (house != font.end()) font.emplace(0x2421, house->second);
}

bool writeTable(const char* path, const Font& font) {
  std::FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::fprintf(out,
               "// Made by psf_font_table from the console fonts; do not edit.\n"
               "#include \"platform/cell_painter/console_font.h\"\n"
               "namespace qwell::platform {\n"
               "extern const ConsoleGlyph CONSOLE_GLYPHS[] = {\n");
  for (const auto& [ch, glyph] : font) {
    std::fprintf(out, "    {0x%04X, {", unsigned(ch));
    for (std::size_t r = 0; r < glyph.size(); ++r)
      std::fprintf(out, "%s0x%02X", r ? ", " : "", glyph[r]);
    std::fprintf(out, "}},\n");
  }
  std::fprintf(out, "};\nextern const std::size_t CONSOLE_GLYPH_COUNT = %zu;\n}\n", font.size());
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: psf_font_table OUTPUT.cpp FONT...\n", stderr);
    return 2;
  }
  Font font;
  for (int i = 2; i < argc; ++i) {
    auto bytes = readGzip(argv[i]);
    if (!bytes || !addFont(*bytes, font)) {
      std::fprintf(stderr, "psf_font_table: %s is no 8x16 console font with a Unicode table\n",
                   argv[i]);
      return 1;
    }
  }
  addMadeGlyphs(font);
  if (!writeTable(argv[1], font)) {
    std::fprintf(stderr, "psf_font_table: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
