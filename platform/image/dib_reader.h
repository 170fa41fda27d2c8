#pragma once
// SPDX-License-Identifier: MIT
// Reads a device-independent bitmap (an info header, its palette and its
// pixel rows), the picture inside both .bmp and .ico files. Every read is
// checked against the end of the bytes.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/image/image.h"

namespace qwell::platform::detail {

// Little-endian fields, with nothing for a read past the end.
std::optional<std::uint16_t> readU16(std::span<const std::uint8_t> bytes, std::size_t at);
std::optional<std::uint32_t> readU32(std::span<const std::uint8_t> bytes, std::size_t at);

struct DibLayout {
  // Where the pixel rows begin, from the start of the DIB; for a .bmp the
  // file header gives it, for an icon they follow the palette.
  std::optional<std::size_t> pixelOffset;
  // An icon's DIB is twice as tall: its colour rows, then the AND mask.
  bool iconWithMask = false;
};

std::optional<Image> readDib(std::span<const std::uint8_t> dib, const DibLayout& layout);

}  // namespace qwell::platform::detail
