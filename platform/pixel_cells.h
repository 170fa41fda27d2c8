#pragma once
// SPDX-License-Identifier: MIT
// What every screen that draws in pixels shares with the window layer: the
// size of a character cell in pixels of the console font, and the sixteen
// colours in their red, green and blue.

#include <array>
#include <cstdint>

#include "platform/cell_grid.h"

namespace qwell::platform {

inline constexpr int CELL_PIXEL_WIDTH = 8;
inline constexpr int CELL_PIXEL_HEIGHT = 16;

struct PaletteRgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// The sixteen colours as the standard VGA palette gives them, in the order
// of Color.
inline constexpr std::array<PaletteRgb, 16> PALETTE_RGB{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

constexpr PaletteRgb paletteRgb(Color color) {
  return PALETTE_RGB[std::size_t(color) & 15];
}

// A colour of the palette as 0xFFRRGGBB.
constexpr std::uint32_t argbOf(Color color) {
  PaletteRgb rgb = paletteRgb(color);
  return 0xFF000000u | std::uint32_t(rgb.red) << 16 | std::uint32_t(rgb.green) << 8 | rgb.blue;
}

}  // namespace qwell::platform
