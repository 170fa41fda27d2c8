// SPDX-License-Identifier: MIT

#include "platform/image/image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace qwell::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds small bitmap and icon files byte by byte, decodes them and checks the pixels or the
// refusal. The helpers nest: put16 and put32 write little-endian fields, dib lays out header,
// palette and rows, and bmp or ico wraps the result in its file header. The tests of bad input
// start from a good file and then cut it or overwrite single fields, so their byte offsets depend
// on the layout these helpers produce.
void put16(Bytes& b, std::uint16_t v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
  put16(b, std::uint16_t(v));
  put16(b, std::uint16_t(v >> 16));
}

// A DIB: info header, palette (given as 0xRRGGBB), then the rows as given
// (already padded, bottom row first unless the height is negative).
Bytes dib(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
          const Bytes& rows, std::uint32_t compression = 0) {
  Bytes b;
  put32(b, 40);
  put32(b, std::uint32_t(width));
  // A negative height is stored as two's complement, which the decoder reads back as top-down.
  put32(b, std::uint32_t(height));
  put16(b, 1);
  put16(b, std::uint16_t(bits));
  put32(b, compression);
  put32(b, std::uint32_t(rows.size()));
  put32(b, 0);
  put32(b, 0);
  put32(b, std::uint32_t(palette.size()));
  put32(b, 0);
  // Little-endian order turns 0xRRGGBB into the bytes blue, green, red, 0, just as a palette entry
  // is stored.
  for (std::uint32_t c : palette) put32(b, c);
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

Bytes bmp(const Bytes& dibBytes, std::size_t paletteEntries) {
  Bytes b = {'B', 'M'};
  put32(b, std::uint32_t(14 + dibBytes.size()));
  put32(b, 0);
  // The rows follow both headers and the palette, so paletteEntries must match the palette given
  // to dib, or decoding starts at the wrong byte.
  put32(b, std::uint32_t(14 + 40 + 4 * paletteEntries));
  b.insert(b.end(), dibBytes.begin(), dibBytes.end());
  return b;
}

Bytes ico(const std::vector<Bytes>& pictures, const std::vector<int>& widths) {
  Bytes b;
  put16(b, 0);
  put16(b, 1);
  put16(b, std::uint16_t(pictures.size()));
  // Pictures follow the directory back to back: with two of them the first starts at 6 + 32 = 38.
  std::uint32_t offset = std::uint32_t(6 + 16 * pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // The decoder reads neither these sizes nor the depth below; it takes both from the picture's
    // own header.
    b.push_back(std::uint8_t(widths[i]));
    b.push_back(std::uint8_t(widths[i]));
    b.push_back(0);
    b.push_back(0);
    put16(b, 1);
    put16(b, 4);
    put32(b, std::uint32_t(pictures[i].size()));
    put32(b, offset);
    offset += std::uint32_t(pictures[i].size());
  }
  for (const Bytes& p : pictures) b.insert(b.end(), p.begin(), p.end());
  return b;
}

constexpr std::uint32_t RED = rgbaPixel(255, 0, 0), GREEN = rgbaPixel(0, 255, 0),
                        BLUE = rgbaPixel(0, 0, 255), BLACK = rgbaPixel(0, 0, 0);

TEST(DecodeBmp, ReadsEveryDepthBottomUpWithRowPadding) {
  const std::vector<std::uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF};
  struct Case {
    int bits;
    Bytes rows;  // 3 x 2, bottom row first: red green blue, then blue red green
  };
  const Case cases[] = {
      {4, {0x01, 0x20, 0, 0, 0x20, 0x10, 0, 0}},
      {8, {0, 1, 2, 0, 2, 0, 1, 0}},
      {24, {0,    0, 0xFF, 0, 0xFF, 0,    0xFF, 0,    0, 0, 0, 0,  //
            0xFF, 0, 0,    0, 0,    0xFF, 0,    0xFF, 0, 0, 0, 0}},
      // 32 bits with an alpha channel of zeros: opaque.
      {32, {0,    0, 0xFF, 0, 0, 0xFF, 0,    0, 0xFF, 0,    0, 0,  //
            0xFF, 0, 0,    0, 0, 0,    0xFF, 0, 0,    0xFF, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> pal = c.bits <= 8 ? palette : std::vector<std::uint32_t>{};
    const Bytes& rows = c.rows;
    std::optional<Image> image = decodeBmp(bmp(dib(3, 2, c.bits, pal, rows), pal.size()));
    ASSERT_TRUE(image) << c.bits;
    ASSERT_EQ(image->width, 3);
    ASSERT_EQ(image->height, 2);
    // The image has its top row first, so the second stored row, blue red green, leads.
    EXPECT_EQ(image->rgba, (std::vector<std::uint32_t>{BLUE, RED, GREEN, RED, GREEN, BLUE}))
        << c.bits << " bits";
  }
}

TEST(DecodeBmp, ReadsOneBitAndTopDownRows) {
  // Each row is padded to 4 bytes and only its top 3 bits are pixels. The negative height keeps
  // the order as written, so 101 is the upper row.
  Bytes rows = {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0};
  std::optional<Image> image = decodeBmp(bmp(dib(3, -2, 1, {0x000000, 0xFFFFFF}, rows), 2));
  ASSERT_TRUE(image);
  const std::uint32_t W = rgbaPixel(255, 255, 255);
  EXPECT_EQ(image->rgba, (std::vector<std::uint32_t>{W, BLACK, W, BLACK, W, BLACK}));
}

TEST(DecodeBmp, PaletteIndexPastTheEndShowsBlack) {
  // The palette has one entry and the pixel asks for index 7.
  std::optional<Image> image = decodeBmp(bmp(dib(1, 1, 8, {0xFF0000}, {7, 0, 0, 0}), 1));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->at(0, 0), BLACK);
}

TEST(DecodeBmp, RefusesWhatItCannotReadWithoutReadingPastTheEnd) {
  // The 8 row bytes are two rows of 3 pixels, each padded to 4. Nothing follows them, so a cut of
  // even one byte must be refused.
  const Bytes good = bmp(dib(3, 2, 8, {0xFF0000}, {0, 0, 0, 0, 0, 0, 0, 0}), 1);
  ASSERT_TRUE(decodeBmp(good));
  // Every cut of a good file fails cleanly (the sanitizers watch the reads).
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(decodeBmp(std::span(good.data(), n))) << n << " bytes";

  // Offsets count from the file's start: 14 plus the field's place in the info header, except for
  // the pixel offset at 10.
  auto with = [&](std::size_t at, std::uint32_t value) {
    Bytes b = good;
    std::memcpy(&b[at], &value, 4);  // the fields are little-endian, as is the test machine
    return b;
  };
  EXPECT_FALSE(decodeBmp(with(14 + 16, 1)));           // run-length compressed
  EXPECT_FALSE(decodeBmp(with(14 + 4, 100000)));       // too wide
  EXPECT_FALSE(decodeBmp(with(14 + 4, 0)));            // no width
  EXPECT_FALSE(decodeBmp(with(14 + 8, 0x80000000u)));  // the most negative height
  EXPECT_FALSE(decodeBmp(with(10, 0xFFFFFFF0u)));      // pixels far past the end
  EXPECT_FALSE(decodeBmp(with(14 + 32, 300)));         // more colours than 8 bits hold
  EXPECT_FALSE(decodeBmp(with(14, 12)));               // an old-style core header
  Bytes notBmp = good;
  notBmp[0] = 'X';
  EXPECT_FALSE(decodeBmp(notBmp));
}

// A 2 x 2, 4-bit icon picture: colour rows, then the AND mask.
Bytes iconPicture(std::uint8_t maskTopRow) {
  // Index 1 is red and 2 is green, so the upper row shows green, red. The mask has its bottom row
  // first too, which puts maskTopRow last.
  Bytes rows = {0x12, 0, 0, 0, 0x21,       0, 0, 0,  // bottom row: 1 2, top row: 2 1
                0,    0, 0, 0, maskTopRow, 0, 0, 0};
  std::vector<std::uint32_t> palette(16, 0);
  palette[1] = 0xFF0000;
  palette[2] = 0x00FF00;
  // The height is 4 for a picture 2 high, as the mask rows are counted in.
  return dib(2, 4, 4, palette, rows);
}

TEST(DecodeIco, UsesTheMaskForTransparency) {
  // The second bit from the left masks x = 1 of the top row, a red pixel, and leaves the other
  // three opaque.
  std::optional<Image> image = decodeIco(ico({iconPicture(0b01000000)}, {2}));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 2);
  ASSERT_EQ(image->height, 2);
  EXPECT_EQ(image->at(0, 0), GREEN);
  EXPECT_EQ(pixelAlpha(image->at(1, 0)), 0);  // masked out
  EXPECT_EQ(image->at(0, 1), RED);
  EXPECT_EQ(image->at(1, 1), GREEN);
}

TEST(DecodeIco, PicksThePictureNearestThePreferredSize) {
  Bytes small = iconPicture(0);
  // Four colour rows and four mask rows of 4 bytes each make the 32 bytes.
  Bytes large = dib(4, 8, 1, {0x000000, 0xFFFFFF}, Bytes(4 * 8, 0));
  Bytes file = ico({small, large}, {2, 4});
  EXPECT_EQ(decodeIco(file, 2)->width, 2);
  // Widths 2 and 4 are 30 and 28 away from 32, so the larger is nearer.
  EXPECT_EQ(decodeIco(file, 32)->width, 4);
}

TEST(DecodeIco, RefusesDamagedFiles) {
  const Bytes good = ico({iconPicture(0)}, {2});
  // The only picture ends the file, so any cut leaves its entry reaching past the end, or breaks
  // the directory itself.
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(decodeIco(std::span(good.data(), n))) << n << " bytes";
  Bytes cursor = good;
  cursor[2] = 2;
  EXPECT_FALSE(decodeIco(cursor));
  Bytes offsetPastEnd = good;
  // The low byte of the first entry's offset changes from 22 to 255, beyond the file's 142 bytes.
  offsetPastEnd[6 + 12] = 0xFF;
  EXPECT_FALSE(decodeIco(offsetPastEnd));
  Bytes png = good;
  // Byte 22 is where the picture starts. Its header size becomes 0x5089, or 20617, which passes
  // the minimum of 40; readDib then refuses it because the palette would end past the picture's
  // 120 bytes.
  png[22] = 0x89;  // the picture's header is no DIB header
  png[23] = 'P';
  EXPECT_FALSE(decodeIco(png));
}

}  // namespace
}  // namespace qwell::platform
