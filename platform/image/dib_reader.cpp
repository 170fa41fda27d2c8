// SPDX-License-Identifier: MIT

#include "platform/image/dib_reader.h"

#include <array>

namespace qwell::platform::detail {
namespace {

// Turns the bytes of an uncompressed bitmap into RGBA pixels with the top row first. The small
// readers return nothing past the end, and readDib builds on them: it checks the header, loads the
// palette, works out where the rows and the optional mask end, and only then allocates and
// decodes. After that one check of the end, the pixel loops index the bytes directly, so a change
// to the layout sums must keep the check in step. Transparency is settled last, since it depends
// on all the pixels.
constexpr std::uint32_t BI_RGB = 0;
constexpr std::size_t INFO_HEADER_SIZE = 40;

std::optional<std::int32_t> readI32(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::optional<std::uint32_t> value = readU32(bytes, at);
  if (!value) return std::nullopt;
  // The bits are kept and read as two's complement: 0xFFFFFFFE gives -2, a top-down height of 2.
  return std::int32_t(*value);
}

// Bytes in one stored row: whole 32-bit words.
std::uint64_t rowStride(std::uint64_t width, std::uint64_t bitsPerPixel) {
  // Rounds up to whole words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, so 12
  // bytes with 3 of padding.
  return (width * bitsPerPixel + 31) / 32 * 4;
}

}  // namespace

std::optional<std::uint16_t> readU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  // Testing `at` first keeps the unsigned subtraction from wrapping round to a huge count.
  if (at > bytes.size() || bytes.size() - at < 2) return std::nullopt;
  return std::uint16_t(bytes[at] | bytes[at + 1] << 8);
}

std::optional<std::uint32_t> readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
  return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
         std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

std::optional<Image> readDib(std::span<const std::uint8_t> dib, const DibLayout& layout) {
  std::optional<std::uint32_t> headerSize = readU32(dib, 0);
  std::optional<std::int32_t> width = readI32(dib, 4);
  std::optional<std::int32_t> storedHeight = readI32(dib, 8);
  std::optional<std::uint16_t> bits = readU16(dib, 14);
  std::optional<std::uint32_t> compression = readU32(dib, 16);
  std::optional<std::uint32_t> colorsUsed = readU32(dib, 32);
  // Later header versions (108, 124 bytes) begin with the same fields.
  if (!headerSize || *headerSize < INFO_HEADER_SIZE || !colorsUsed || !compression || !bits)
    return std::nullopt;
  if (*compression != BI_RGB) return std::nullopt;
  const std::uint16_t bitsPerPixel = *bits;
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 &&
      bitsPerPixel != 32)
    return std::nullopt;

  // Width and height need no test for presence: colorsUsed was read at offset 32, so the earlier
  // fields are there too. In 64 bits even -2147483648 can be negated, and the limit below then
  // refuses it.
  std::int64_t height = *storedHeight;
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (layout.iconWithMask) {
    if (topDown || height % 2 != 0) return std::nullopt;
    // Half the stored rows are colour: a stored height of 4 means a picture 2 high with 2 mask
    // rows.
    height /= 2;
  }
  if (*width <= 0 || *width > MAX_IMAGE_SIDE || height <= 0 || height > MAX_IMAGE_SIDE)
    return std::nullopt;
  const auto w = std::size_t(*width);
  const auto h = std::size_t(height);

  // The palette follows the header: 4 bytes an entry, blue, green, red.
  std::array<std::uint32_t, 256> palette{};
  std::size_t paletteEntries = 0;
  if (bitsPerPixel <= 8) {
    std::size_t full = std::size_t(1) << bitsPerPixel;
    // Zero stands for a full palette, so 4 bits give 16 entries. A larger count than the depth can
    // index is refused, which also keeps the loop within the array.
    paletteEntries = *colorsUsed == 0 ? full : std::size_t(*colorsUsed);
    if (paletteEntries > full) return std::nullopt;
  }
  const std::uint64_t paletteStart = *headerSize;
  // For 24 and 32 bits the entry count stays 0, so this is just the header's end.
  const std::uint64_t paletteEnd = paletteStart + 4 * std::uint64_t(paletteEntries);
  if (paletteEnd > dib.size()) return std::nullopt;
  for (std::size_t i = 0; i < paletteEntries; ++i) {
    std::size_t at = std::size_t(paletteStart) + 4 * i;
    palette[i] = rgbaPixel(dib[at + 2], dib[at + 1], dib[at]);
  }
  // Indices past the palette's end show black, as they would on screen.
  for (std::size_t i = paletteEntries; i < palette.size(); ++i) palette[i] = rgbaPixel(0, 0, 0);

  const std::uint64_t pixelStart = layout.pixelOffset ? *layout.pixelOffset : paletteEnd;
  const std::uint64_t stride = rowStride(w, bitsPerPixel);
  const std::uint64_t maskStride = rowStride(w, 1);
  const std::uint64_t maskStart = pixelStart + stride * h;
  const std::uint64_t end = layout.iconWithMask ? maskStart + maskStride * h : maskStart;
  // Covers each row read below. With sides of at most 4096 the sums stay far from overflowing 64
  // bits. An icon must hold its mask even if its own alpha is used later.
  if (end > dib.size()) return std::nullopt;

  Image image;
  image.width = int(w);
  image.height = int(h);
  image.rgba.resize(w * h);
  bool anyAlpha = false;
  for (std::size_t row = 0; row < h; ++row) {
    // Bottom-up files store the last row first: with h = 2, stored row 0 goes to y = 1.
    const std::size_t y = topDown ? row : h - 1 - row;
    const std::uint8_t* in = dib.data() + pixelStart + row * stride;
    std::uint32_t* out = image.rgba.data() + y * w;
    for (std::size_t x = 0; x < w; ++x) {
      switch (bitsPerPixel) {
        case 1:
          // The leftmost pixel is the highest bit: 0b10100000 gives indices 1, 0, 1.
          out[x] = palette[(in[x / 8] >> (7 - x % 8)) & 1];
          break;
        case 4:
          // The high half comes first, so 0x12 gives index 1, then 2.
          out[x] = palette[(in[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
          break;
        case 8:
          out[x] = palette[in[x]];
          break;
        case 24:
          out[x] = rgbaPixel(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
          break;
        case 32: {
          std::uint8_t alpha = in[4 * x + 3];
          anyAlpha = anyAlpha || alpha != 0;
          out[x] = rgbaPixel(in[4 * x + 2], in[4 * x + 1], in[4 * x], alpha);
          break;
        }
        default:
          break;
      }
    }
  }
  // A 32-bit picture with an alpha channel brings its own transparency; for
  // all others (and 32-bit ones whose alpha is all zero) it is opaque or
  // comes from the icon's mask.
  const bool useOwnAlpha = bitsPerPixel == 32 && anyAlpha;
  // These pixels were stored with alpha 0 and would all be invisible, so they are made opaque
  // before the mask is applied.
  if (bitsPerPixel == 32 && !useOwnAlpha)
    for (std::uint32_t& p : image.rgba) p |= 0xFF000000u;
  // A set mask bit clears only the alpha and leaves the colour. The mask is always bottom-up here,
  // as top-down icons were refused above.
  if (layout.iconWithMask && !useOwnAlpha) {
    for (std::size_t row = 0; row < h; ++row) {
      const std::size_t y = h - 1 - row;
      const std::uint8_t* mask = dib.data() + maskStart + row * maskStride;
      for (std::size_t x = 0; x < w; ++x)
        if ((mask[x / 8] >> (7 - x % 8)) & 1) image.rgba[y * w + x] &= 0x00FFFFFFu;
    }
  }
  return image;
}

}  // namespace qwell::platform::detail
