#pragma once
// SPDX-License-Identifier: MIT
// Pictures decoded from the program's .bmp and .ico resources into plain
// pixels, for the window layer to draw as well as character cells allow.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qwell::platform {

// One pixel packs red in bits 0-7, green in 8-15, blue in 16-23 and alpha
// in 24-31, so on a little-endian machine its bytes lie in memory as R, G,
// B, A (unassociated alpha). Alpha is 0 where an icon is transparent.
constexpr std::uint32_t rgbaPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                  std::uint8_t a = 255) {
  return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 | std::uint32_t(a) << 24;
}
constexpr std::uint8_t pixelRed(std::uint32_t p) {
  return std::uint8_t(p);
}
constexpr std::uint8_t pixelGreen(std::uint32_t p) {
  return std::uint8_t(p >> 8);
}
constexpr std::uint8_t pixelBlue(std::uint32_t p) {
  return std::uint8_t(p >> 16);
}
constexpr std::uint8_t pixelAlpha(std::uint32_t p) {
  return std::uint8_t(p >> 24);
}

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgba;  // width * height pixels, rows from the top

  std::uint32_t at(int x, int y) const {
    return rgba[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
};

// The largest picture either decoder accepts, in each direction.
constexpr int MAX_IMAGE_SIDE = 4096;

// A .bmp file: uncompressed, 1, 4, 8, 24 or 32 bits a pixel, bottom-up or
// top-down. Anything else, or a damaged file, gives nothing.
std::optional<Image> decodeBmp(std::span<const std::uint8_t> file);

// A .ico file: the picture whose width is nearest `preferredSize` (of two
// alike, the one with more colours), with its AND mask as transparency.
// Pictures stored as PNG are passed over.
std::optional<Image> decodeIco(std::span<const std::uint8_t> file, int preferredSize = 32);

}  // namespace qwell::platform
