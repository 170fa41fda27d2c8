// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "resources/theme_icons/png_writer.h"
#include "resources/theme_icons/scale_image.h"

namespace qwell::theme_icons {
namespace {

using platform::Image;
using platform::rgbaPixel;

// Tests the two steps that make a theme icon: scaling a picture and writing it as a PNG. Scaling
// is checked in memory against pixels worked out by hand. Writing goes to a temporary folder made
// for each test, and the result is read back through libpng's simplified reader, so that writePng
// is not checked against its own code.
constexpr std::uint32_t RED = rgbaPixel(255, 0, 0), BLUE = rgbaPixel(0, 0, 255),
                        CLEAR = rgbaPixel(0, 0, 0, 0), WHITE = rgbaPixel(255, 255, 255);

// Pixels are listed row by row from the top, the order in which scaleImage fills its target.
Image picture(int width, int height, std::vector<std::uint32_t> pixels) {
  return Image{width, height, std::move(pixels)};
}

TEST(ScaleImage, AveragesTheAreaEachPixelCoversWeightedByAlpha) {
  struct Case {
    const char* what;
    Image source;
    int width, height;
    std::vector<std::uint32_t> expected;
  };
  // The expected values include the rounding: halving red and blue gives 127.5 in each channel,
  // hence 128. For 2 pixels to 3, the middle one takes a third of a cell from each side, so 200
  // and 100 meet at 150.
  const Case cases[] = {
      {"halved: four pixels become their mean",
       picture(2, 2, {RED, BLUE, RED, BLUE}),
       1,
       1,
       {rgbaPixel(128, 0, 128)}},
      {"transparent pixels lend no colour, only transparency",
       picture(2, 2, {RED, CLEAR, CLEAR, CLEAR}),
       1,
       1,
       {rgbaPixel(255, 0, 0, 64)}},
      {"wholly transparent stays transparent", picture(2, 1, {CLEAR, CLEAR}), 1, 1, {CLEAR}},
      {"one and a half times: the middle pixel shares both",
       picture(2, 1, {rgbaPixel(200, 0, 40), rgbaPixel(100, 60, 0)}),
       3,
       1,
       {rgbaPixel(200, 0, 40), rgbaPixel(150, 30, 20), rgbaPixel(100, 60, 0)}},
      {"the same size is the same picture", picture(2, 1, {RED, BLUE}), 2, 1, {RED, BLUE}},
      {"grown to double: each pixel becomes a block",
       picture(1, 2, {RED, BLUE}),
       2,
       4,
       {RED, RED, RED, RED, BLUE, BLUE, BLUE, BLUE}},
  };
  for (const Case& c : cases) {
    Image scaled = scaleImage(c.source, c.width, c.height);
    EXPECT_EQ(scaled.width, c.width) << c.what;
    EXPECT_EQ(scaled.height, c.height) << c.what;
    EXPECT_EQ(scaled.rgba, c.expected) << c.what;
  }
}

class PngFiles : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qwell-png-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer, and
    // `pattern` holds the real folder name only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The picture in a PNG file, read back through libpng, or nothing.
  static std::optional<Image> readPng(const std::filesystem::path& path) {
    png_image png{};
    // libpng's simplified reader refuses a png_image whose version is not set.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    // Has to be set between the two calls: beginning the read fills in the file's own format, and
    // this one asks for four bytes a pixel instead. PNG_IMAGE_SIZE below depends on it.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(png));
    // The 0 stands for tightly packed rows, which lets the loop below step through the bytes four
    // at a time.
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) return std::nullopt;
    Image image{int(png.width), int(png.height), {}};
    for (std::size_t i = 0; i < bytes.size(); i += 4)
      image.rgba.push_back(rgbaPixel(bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]));
    return image;
  }

  std::filesystem::path folder_;
};

// The pixel with alpha 4 would lose its colour if the values were premultiplied on the way, so an
// exact match shows they are stored as they are.
TEST_F(PngFiles, KeepEveryPixelAndItsTransparency) {
  const Image image =
      picture(3, 2, {RED, BLUE, CLEAR, rgbaPixel(1, 2, 3, 4), WHITE, rgbaPixel(9, 8, 7, 200)});
  ASSERT_TRUE(writePng(image, folder_ / "icon.png"));
  std::optional<Image> back = readPng(folder_ / "icon.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, image.rgba);
  // The rename has moved the partial file away, so nothing is left beside the icon.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "icon.png.part"));
}

TEST_F(PngFiles, FailWithoutLeavingAFileWhereNoneCanBeWritten) {
  const Image image = picture(1, 1, {RED});
  // The parent folder does not exist, so the partial file cannot even be opened.
  EXPECT_FALSE(writePng(image, folder_ / "no such folder" / "icon.png"));
  EXPECT_FALSE(writePng(Image{}, folder_ / "empty.png"));
  // A folder where the file would go: written beside it, and not put in place.
  std::filesystem::create_directory(folder_ / "taken");
  EXPECT_FALSE(writePng(image, folder_ / "taken"));
  // Only the folder "taken" may remain: neither "empty.png" nor the partial file "taken.part".
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace qwell::theme_icons
