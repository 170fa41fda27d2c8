// SPDX-License-Identifier: MIT

#include "shell/text_model/text_view_geometry.h"

#include <gtest/gtest.h>

#include "shell/text_model/scroll_keys.h"

namespace qwell {
namespace {

// Checks the pure arithmetic that turns pixels, cells, scroll requests and keys into view
// positions and window sizes. No window is needed: each test passes plain numbers and compares the
// result. The 8 by 16 cell has unequal sides, so swapping width and height would change the
// results.
constexpr PixelSize CELL{8, 16};

TEST(TextViewGeometry, ClientAreaHoldsWholeCellsAndTheRangeIsWhatIsLeft) {
  // The extra 7 and 15 pixels are each one short of another cell and must not count.
  CellExtent client = clientCells({8 * 78 + 7, 16 * 20 + 15}, CELL);
  EXPECT_EQ(client, (CellExtent{78, 20}));
  EXPECT_EQ(scrollRange({80, 200}, client), (CellExtent{2, 180}));
  // A client area larger than the buffer gives a range of 0, not a negative one.
  EXPECT_EQ(scrollRange({80, 200}, {100, 300}), (CellExtent{0, 0}));
}

TEST(TextViewGeometry, OriginMovesOnlyAsFarAsNeededToShowTheCursor) {
  struct Case {
    int cursor, origin, client, expected;
  };
  // With origin 0 and 20 cells, cursor 30 becomes the last visible cell: 30 - 20 + 1 = 11. Cursor
  // 3 lies before origin 10, so the origin drops to 3.
  for (Case c : {Case{5, 0, 20, 0}, Case{30, 0, 20, 11}, Case{3, 10, 20, 3}, Case{15, 10, 20, 10},
                 Case{199, 0, 22, 178}}) {
    EXPECT_EQ(originToShow(c.cursor, c.origin, c.client), c.expected)
        << "cursor " << c.cursor << " origin " << c.origin;
  }
}

TEST(TextViewGeometry, ScrollRequestsMoveTheView) {
  // Here the position is 10, the page 5 and the end of the range 50; the second argument counts
  // only for a thumb position.
  EXPECT_EQ(scrollTarget(LINE_UP, 0, 10, 5, 50), 9);
  EXPECT_EQ(scrollTarget(LINE_DOWN, 0, 10, 5, 50), 11);
  EXPECT_EQ(scrollTarget(PAGE_UP, 0, 10, 5, 50), 5);
  EXPECT_EQ(scrollTarget(PAGE_DOWN, 0, 10, 5, 50), 15);
  EXPECT_EQ(scrollTarget(THUMB_POSITION, 33, 10, 5, 50), 33);
  EXPECT_EQ(scrollTarget(TOP, 0, 10, 5, 50), 0);
  EXPECT_EQ(scrollTarget(BOTTOM, 0, 10, 5, 50), 50);
  EXPECT_EQ(scrollTarget(5, 33, 10, 5, 50), std::nullopt);  // thumb tracking
  EXPECT_EQ(scrollTarget(8, 0, 10, 5, 50), std::nullopt);   // end of scroll
}

TEST(TextViewGeometry, CaretSitsAtTheAscentOfTheCursorCell) {
  // Across (10 - 2) * 8 = 64; down (5 - 3) * 16 + 13 = 45.
  EXPECT_EQ(caretPosition(10, 5, 2, 3, CELL, 13), (PixelSize{64, 45}));
}

TEST(TextViewGeometry, SizeLimitsFollowTheBufferAndTheScreen) {
  WindowMetrics metrics{CELL, {8 * 80, 16 * 24}, 8, 16, 8, 16, 16};
  SizeLimits limits = windowSizeLimits(metrics, {80, 200});
  // Wider than the screen would be: the screen width, plus the frames.
  EXPECT_EQ(limits.largest, (PixelSize{2 * 8 + 8 * 80, 2 * 16 + 16 * 24}));
  // A client area of exactly 16 by 4 cells at the smallest.
  EXPECT_EQ(limits.smallestTracking, (PixelSize{8 + 16 * 8 + 2 * 8, 16 + 4 * 16 + 2 * 16 + 16}));

  // The screen is now large enough for all 80 by 25 cells, so the buffer sets the limit: 664 by
  // 464 pixels.
  metrics.screen = {8 * 200, 16 * 300};
  limits = windowSizeLimits(metrics, {80, 25});
  EXPECT_EQ(limits.largest, (PixelSize{2 * 8 + 8 + 80 * 8, 2 * 16 + 16 + 25 * 16 + 16}));
}

TEST(ScrollKeys, TableMapsKeysAndCtrlToBarAndRequest) {
  struct Case {
    int key;
    bool ctrl;
    std::optional<ScrollKeyAction> expected;
  };
  const auto H = ScrollBarSide::Horizontal;
  const auto V = ScrollBarSide::Vertical;
  // Home and End change from the horizontal to the vertical bar with Ctrl, while Up and Page Up
  // with Ctrl map to nothing.
  const Case cases[] = {
      {VK_LEFT_KEY, false, ScrollKeyAction{H, LINE_UP}},
      {VK_RIGHT_KEY, false, ScrollKeyAction{H, LINE_DOWN}},
      {VK_LEFT_KEY, true, ScrollKeyAction{H, PAGE_UP}},
      {VK_RIGHT_KEY, true, ScrollKeyAction{H, PAGE_DOWN}},
      {VK_HOME_KEY, false, ScrollKeyAction{H, TOP}},
      {VK_END_KEY, false, ScrollKeyAction{H, BOTTOM}},
      {VK_UP_KEY, false, ScrollKeyAction{V, LINE_UP}},
      {VK_DOWN_KEY, false, ScrollKeyAction{V, LINE_DOWN}},
      {VK_PRIOR_KEY, false, ScrollKeyAction{V, PAGE_UP}},
      {VK_NEXT_KEY, false, ScrollKeyAction{V, PAGE_DOWN}},
      {VK_HOME_KEY, true, ScrollKeyAction{V, TOP}},
      {VK_END_KEY, true, ScrollKeyAction{V, BOTTOM}},
      {VK_UP_KEY, true, std::nullopt},
      {VK_PRIOR_KEY, true, std::nullopt},
      {0x70 /* F1 */, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findScrollKey(c.key, c.ctrl), c.expected) << "key " << c.key << " ctrl " << c.ctrl;
  }
}

}  // namespace
}  // namespace qwell
