// SPDX-License-Identifier: MIT
// The compiled resource table holds the icon and the pictures whole. What
// the menu and the dialogs do with theirs is tested where they run (the
// menu commands' tests).

#include "resources/qwell_resources.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/image/image.h"

namespace qwell {
namespace {

TEST(QwellResources, EmbedsTheIconAndTheAboutPicture) {
  const platform::BinaryResource* iconFile = qwellResources().findIcon("QWELL_ICON");
  ASSERT_NE(iconFile, nullptr);
  std::optional<platform::Image> icon = platform::decodeIco(iconFile->bytes);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  EXPECT_EQ(platform::pixelAlpha(icon->at(0, 0)), 0);  // rounded corners
  EXPECT_EQ(platform::pixelAlpha(icon->at(16, 16)), 255);

  const platform::BinaryResource* bitmapFile = qwellResources().findBitmap("1123");
  ASSERT_NE(bitmapFile, nullptr);
  std::optional<platform::Image> bitmap = platform::decodeBmp(bitmapFile->bytes);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->width, 300);
  EXPECT_EQ(bitmap->height, 40);
  // A raised frame: lit from the top left.
  EXPECT_EQ(bitmap->at(0, 0), platform::rgbaPixel(255, 255, 255));
  EXPECT_EQ(bitmap->at(299, 39), platform::rgbaPixel(0, 0, 0));
  EXPECT_EQ(bitmap->at(152, 20), platform::rgbaPixel(192, 192, 192));
}

}  // namespace
}  // namespace qwell
