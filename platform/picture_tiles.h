#pragma once
// SPDX-License-Identifier: MIT
// A picture that a pixel backend keeps is drawn through cells whose
// character names one tile of it: an 8 by 16 pixel piece. The tiles use the
// last two planes of private characters, which text never reaches the
// screen with.

#include <optional>

namespace qwell::platform {

inline constexpr char32_t PICTURE_TILE_FIRST = 0xF0000;
inline constexpr int PICTURE_TILE_COLUMNS = 64;  // the widest picture, in cells
inline constexpr int PICTURE_TILE_ROWS = 32;     // the tallest
inline constexpr int PICTURE_SLOTS = 8;          // pictures kept at once: 8 MB at most

struct PictureTile {
  int slot = 0;
  int column = 0;
  int row = 0;
  friend bool operator==(const PictureTile&, const PictureTile&) = default;
};

// The character of one tile; slot, column and row within their bounds.
constexpr char32_t pictureTileChar(PictureTile tile) {
  return PICTURE_TILE_FIRST +
         char32_t((tile.slot * PICTURE_TILE_ROWS + tile.row) * PICTURE_TILE_COLUMNS + tile.column);
}

// The tile a character names, or nothing for any other character.
constexpr std::optional<PictureTile> pictureTileOf(char32_t ch) {
  if (ch < PICTURE_TILE_FIRST || ch > 0x10FFFF) return std::nullopt;
  int index = int(ch - PICTURE_TILE_FIRST);
  return PictureTile{index / (PICTURE_TILE_COLUMNS * PICTURE_TILE_ROWS),
                     index % PICTURE_TILE_COLUMNS,
                     index / PICTURE_TILE_COLUMNS % PICTURE_TILE_ROWS};
}

}  // namespace qwell::platform
