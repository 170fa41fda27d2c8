// SPDX-License-Identifier: MIT

#include "platform/dialogs/picture_cells.h"

#if QWELL_HAS_CHAFA
#include <chafa.h>
#endif

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/dialogs/picture_pixels.h"
#include "platform/window/theme.h"

namespace qwell::platform {

namespace {

// Turns picture resources into grids of character cells. A resource is looked up and decoded by
// kind and name; with colour on, the backend may show it as pixel tiles, and otherwise the image
// is reduced to cells. That reduction fits the picture to the room given, blends it over the
// background into opaque pixels, and then either lets chafa choose a symbol and two colours per
// cell or, in builds without chafa, fills each cell with its mean colour. An empty grid means
// there is nothing to draw.
constexpr int CELL_PIXELS_WIDE = 8;
constexpr int CELL_PIXELS_HIGH = 16;

#if QWELL_HAS_CHAFA
// One deleter serves all three chafa types: overload resolution picks the matching unref, which
// drops the reference its _new call returned.
struct ChafaDeleter {
  void operator()(ChafaSymbolMap* map) const { chafa_symbol_map_unref(map); }
  void operator()(ChafaCanvasConfig* config) const { chafa_canvas_config_unref(config); }
  void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
};
#endif

// Colours without a case, LightGray among them, count as light grey, so a background outside the
// list is blended as 192, 192, 192.
COLORREF rgbOf(Color color) {
  switch (color) {
    case Color::Black:
      return RGB(0, 0, 0);
    case Color::White:
      return RGB(255, 255, 255);
    case Color::DarkGray:
      return RGB(128, 128, 128);
    case Color::Blue:
      return RGB(0, 0, 128);
    case Color::Cyan:
      return RGB(0, 128, 128);
    default:
      return RGB(192, 192, 192);
  }
}

#if QWELL_HAS_CHAFA
// Chafa packs a colour as 0xRRGGBB and reports a transparent one as -1, which must be caught
// before the cast to unsigned.
Color colorOfPacked(gint packed, Color fallback) {
  if (packed < 0) return fallback;
  auto p = std::uint32_t(packed);
  return nearestColor(RGB(std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)));
}
#endif

}  // namespace

CellGrid pictureToCells(const Image& image, Size cells, Color background, bool noColor) {
  // The checks keep the divisions below from dividing by zero, and the size test keeps every pixel
  // index inside the buffer.
  if (image.width <= 0 || image.height <= 0 || cells.width <= 0 || cells.height <= 0 ||
      image.rgba.size() != std::size_t(image.width) * std::size_t(image.height))
    return {};
  // The smaller ratio wins, so the shape is kept. A 32 by 32 picture in 10 by 3 cells has ratios
  // 2.5 and 1.5; at 1.5 it takes 6 by 3 cells.
  double scale = std::min(double(cells.width * CELL_PIXELS_WIDE) / image.width,
                          double(cells.height * CELL_PIXELS_HIGH) / image.height);
  // A very flat or narrow picture could round to no cells at all, so each side keeps at least one.
  int width = std::clamp(int(std::lround(image.width * scale / CELL_PIXELS_WIDE)), 1, cells.width);
  int height =
      std::clamp(int(std::lround(image.height * scale / CELL_PIXELS_HIGH)), 1, cells.height);

  // Transparent pixels take the colour behind the picture, so that every
  // cell has real colours.
  COLORREF behind = rgbOf(background);
  std::vector<std::uint8_t> pixels(image.rgba.size() * 4);
  for (std::size_t i = 0; i < image.rgba.size(); ++i) {
    std::uint32_t p = image.rgba[i];
    unsigned alpha = pixelAlpha(p);
    // Alpha 255 gives the picture's own value and alpha 0 the background's; black at alpha 128
    // over 192 gives 95.
    auto mix = [&](unsigned c, unsigned b) {
      return std::uint8_t((c * alpha + b * (255 - alpha)) / 255);
    };
    pixels[4 * i] = mix(pixelRed(p), GetRValue(behind));
    pixels[4 * i + 1] = mix(pixelGreen(p), GetGValue(behind));
    pixels[4 * i + 2] = mix(pixelBlue(p), GetBValue(behind));
    pixels[4 * i + 3] = 255;
  }

#if QWELL_HAS_CHAFA
  // Only symbols that common terminal fonts have: sextants are missing
  // from many of them.
  std::unique_ptr<ChafaSymbolMap, ChafaDeleter> symbols(chafa_symbol_map_new());
  // A new symbol map is empty, so only the tags added here can appear.
  chafa_symbol_map_add_by_tags(
      symbols.get(),
      ChafaSymbolTags(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID | CHAFA_SYMBOL_TAG_BLOCK |
                      CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_QUAD));
  std::unique_ptr<ChafaCanvasConfig, ChafaDeleter> config(chafa_canvas_config_new());
  chafa_canvas_config_set_geometry(config.get(), width, height);
  chafa_canvas_config_set_cell_geometry(config.get(), CELL_PIXELS_WIDE, CELL_PIXELS_HIGH);
  chafa_canvas_config_set_canvas_mode(
      config.get(), noColor ? CHAFA_CANVAS_MODE_FGBG : CHAFA_CANVAS_MODE_INDEXED_16);
  chafa_canvas_config_set_symbol_map(config.get(), symbols.get());
  // Lettering drawn on the cell grid stays crisp: no dithering.
  chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_work_factor(config.get(), 1.0f);
  // The canvas takes its own copy of the configuration, so every setting has to be made before
  // this call.
  std::unique_ptr<ChafaCanvas, ChafaDeleter> canvas(chafa_canvas_new(config.get()));
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(),
                               image.width, image.height, image.width * 4);

  CellGrid grid(Size{width, height});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Cell& cell = grid.at(x, y);
      gunichar ch = chafa_canvas_get_char_at(canvas.get(), x, y);
      // Anything outside the printable range becomes a space, so no control character reaches the
      // grid.
      cell.ch = (ch >= 0x20 && ch <= 0x10FFFF) ? char32_t(ch) : U' ';
      if (noColor) {
        cell.fg = Color::LightGray;
        cell.bg = Color::Black;
        continue;
      }
      gint fg = -1, bg = -1;
      chafa_canvas_get_colors_at(canvas.get(), x, y, &fg, &bg);
      cell.fg = colorOfPacked(fg, background);
      cell.bg = colorOfPacked(bg, background);
    }
  }
  return grid;
#else
  // Without chafa (the web page's build, whose screen shows pictures in
  // their own pixels): each cell in the colour nearest to its pixels' mean.
  CellGrid grid(Size{width, height});
  for (int y = 0; y < height; ++y) {
    // Taking at least one pixel row keeps count above zero when the picture has fewer pixels than
    // cells. With 2 pixel rows over 3 cell rows, the cells read pixel rows 0, 0 and 1.
    int top = y * image.height / height,
        bottom = std::max(top + 1, (y + 1) * image.height / height);
    for (int x = 0; x < width; ++x) {
      int left = x * image.width / width, right = std::max(left + 1, (x + 1) * image.width / width);
      unsigned long sum[3] = {0, 0, 0}, count = 0;
      for (int py = top; py < bottom; ++py)
        for (int px = left; px < right; ++px, ++count)
          for (int c = 0; c < 3; ++c)
            sum[c] += pixels[4 * (std::size_t(py) * std::size_t(image.width) + std::size_t(px)) +
                             std::size_t(c)];
      Cell& cell = grid.at(x, y);
      cell.ch = U' ';
      cell.bg = noColor
                    ? Color::Black
                    : nearestColor(RGB(std::uint8_t(sum[0] / count), std::uint8_t(sum[1] / count),
                                       std::uint8_t(sum[2] / count)));
    }
  }
  return grid;
#endif
}

CellGrid drawPictureResource(WindowSystem& system, std::string_view kind, std::string_view name,
                             Size cells) {
  const ResourceTable* resources = system.resources();
  if (!resources) return {};
  // Any kind other than "icon" is looked up, and below decoded, as a bitmap.
  const BinaryResource* resource =
      kind == "icon" ? resources->findIcon(name) : resources->findBitmap(name);
  if (!resource) return {};
  std::optional<Image> image =
      kind == "icon" ? decodeIco(resource->bytes) : decodeBmp(resource->bytes);
  if (!image) return {};
  Color background = system.theme().style(Role::BoxBody).bg;
  // Tiles would bring the picture's own colours, so they are tried only when colour is allowed;
  // without a result the cell drawing below takes over.
  if (!system.theme().noColor()) {
    if (std::optional<CellGrid> tiles = pictureTiles(system.backend(), *image, cells, background))
      return *std::move(tiles);
  }
  return pictureToCells(*image, cells, background, system.theme().noColor());
}

}  // namespace qwell::platform
