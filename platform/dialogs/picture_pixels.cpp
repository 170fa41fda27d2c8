// SPDX-License-Identifier: MIT

#include "platform/dialogs/picture_pixels.h"

#include <algorithm>
#include <cmath>

#include "platform/picture_tiles.h"
#include "platform/window/cells.h"
#include "platform/window/theme.h"

namespace qwell::platform {

namespace {

// Scales and centres a picture on the pixel rectangle of some cells, then has the backend keep it
// so that ordinary cells can show it. pictureTiles limits the size and calls layPictureOnCells,
// which blends each picture pixel with the background. The slot the backend returns goes into the
// character of every cell, together with the cell's column and row.
std::uint32_t blend(std::uint32_t pixel, COLORREF behind) {
  unsigned alpha = pixelAlpha(pixel);
  auto mix = [&](unsigned c, unsigned b) {
    // Alpha 255 gives the picture's value exactly and 0 the background's: 200 over 100 at alpha
    // 128 gives 38300 / 255, rounded down to 150.
    return std::uint8_t((c * alpha + b * (255 - alpha)) / 255);
  };
  return rgbaPixel(mix(pixelRed(pixel), GetRValue(behind)),
                   mix(pixelGreen(pixel), GetGValue(behind)),
                   mix(pixelBlue(pixel), GetBValue(behind)));
}

}  // namespace

Image layPictureOnCells(const Image& image, Size cells, Color background) {
  Image laid;
  laid.width = std::max(0, cells.width) * PIXELS_PER_COLUMN;
  laid.height = std::max(0, cells.height) * PIXELS_PER_ROW;
  COLORREF behind = paletteColor(background);
  laid.rgba.assign(std::size_t(laid.width) * std::size_t(laid.height),
                   rgbaPixel(GetRValue(behind), GetGValue(behind), GetBValue(behind)));
  // What cannot be drawn leaves the plain background. The test also keeps the divisions below from
  // a zero size and the reads within the pixels.
  if (image.width <= 0 || image.height <= 0 || laid.rgba.empty() ||
      image.rgba.size() != std::size_t(image.width) * std::size_t(image.height))
    return laid;
  // Whole multiples upwards; downwards as much as the rectangle needs.
  double scale = std::min(double(laid.width) / image.width, double(laid.height) / image.height);
  // A 16 by 16 picture on 5 by 3 cells (40 by 48 pixels) could grow 2.5 times; it grows twice, to
  // 32 by 32, and starts at (4, 8).
  if (scale >= 1) scale = std::floor(scale);
  // A long thin picture scaled down would otherwise round to no pixels at all across its short
  // side.
  int width = std::max(1, int(image.width * scale));
  int height = std::max(1, int(image.height * scale));
  int left = (laid.width - width) / 2, top = (laid.height - height) / 2;
  for (int y = 0; y < height; ++y) {
    int sourceY = std::min(image.height - 1, int(y / scale));
    for (int x = 0; x < width; ++x) {
      int sourceX = std::min(image.width - 1, int(x / scale));
      laid.rgba[std::size_t(top + y) * std::size_t(laid.width) + std::size_t(left + x)] =
          blend(image.at(sourceX, sourceY), behind);
    }
  }
  return laid;
}

std::optional<CellGrid> pictureTiles(Backend& backend, const Image& image, Size cells,
                                     Color background) {
  // The grid may come out smaller than asked, since the tile coordinates below must stay under
  // these limits.
  cells.width = std::min(cells.width, PICTURE_TILE_COLUMNS);
  cells.height = std::min(cells.height, PICTURE_TILE_ROWS);
  if (cells.width <= 0 || cells.height <= 0) return std::nullopt;
  std::optional<int> slot = backend.keepPicture(layPictureOnCells(image, cells, background));
  if (!slot) return std::nullopt;
  CellGrid grid(cells);
  for (int y = 0; y < cells.height; ++y) {
    for (int x = 0; x < cells.width; ++x) {
      Cell& cell = grid.at(x, y);
      cell.ch = pictureTileChar({*slot, x, y});
      cell.bg = background;
    }
  }
  return grid;
}

}  // namespace qwell::platform
