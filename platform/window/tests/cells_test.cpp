// SPDX-License-Identifier: MIT
// Cells and pixels: the points mouse messages carry, sizes, and the window
// calls that take cells.

#include "platform/window/cells.h"

#include "platform/window/tests/window_fixture.h"
#include "platform/window/window_cells.h"

namespace qwell::platform::testing {
namespace {

TEST(Cells, MousePointsAreSignedAndCountDownForNegatives) {
  struct Case {
    int x, y;
    Point cell;
  };
  // A captured mouse left of or above the client area gives negative
  // points; they lie in the cells before the first, never in cell 0.
  for (const Case& c :
       {Case{0, 0, {0, 0}}, Case{7, 15, {0, 0}}, Case{8, 16, {1, 1}}, Case{-1, -1, {-1, -1}},
        Case{-8, -16, {-1, -1}}, Case{-9, -17, {-2, -2}}, Case{639, 383, {79, 23}}}) {
    LPARAM lParam = MAKELONG(WORD(std::int16_t(c.x)), WORD(std::int16_t(c.y)));
    EXPECT_EQ(cellOfMousePoint(lParam), c.cell) << c.x << "," << c.y;
    POINT point = mousePoint(lParam);
    EXPECT_EQ(point.x, c.x);
    EXPECT_EQ(point.y, c.y);
  }
}

TEST(Cells, SizesAndRectanglesConvertBothWays) {
  EXPECT_EQ(cellSizeOf(RECT{0, 0, 80 * 8 + 7, 24 * 16 + 15}), (Size{80, 24}));
  EXPECT_EQ(rowsOfSizeMessage(MAKELONG(WORD(640), WORD(24 * 16))), 24);
  RECT pixels = cellsToPixels({2, 3, 12, 8});
  EXPECT_EQ(pixels, (RECT{16, 48, 96, 128}));
  POINT size = cellSizeToPixels({10, 5});
  EXPECT_EQ(size.x, 80);
  EXPECT_EQ(size.y, 80);
  POINT corner = cellToPixel({-1, 2});
  EXPECT_EQ(pixelToCell(corner), (Point{-1, 2}));
}

class WindowCells : public WindowTest {};

TEST_F(WindowCells, WindowsAreMadeAndMeasuredInCells) {
  registerRecorder();
  HWND window =
      createWindowInCells(system, "Recorder", "In cells", WS_OVERLAPPEDWINDOW, {3, 2, 43, 14}, {});
  ASSERT_TRUE(window);
  EXPECT_EQ(windowOriginCell(system, window), (Point{3, 2}));
  // The frame takes a cell each side and the caption a row.
  EXPECT_EQ(clientCells(system, window), (Size{38, 9}));
  EXPECT_EQ(clientOriginCell(system, window), (Point{4, 4}));

  ASSERT_TRUE(createCellCaret(system, window));
  ASSERT_TRUE(setCaretCell(system, {5, 1}));
  POINT caret;
  ASSERT_TRUE(system.GetCaretPos(caret));
  EXPECT_EQ(caret.x, 40);
  EXPECT_EQ(caret.y, 16);

  system.DestroyWindow(window);
  EXPECT_EQ(clientCells(system, window), (Size{}));
  EXPECT_FALSE(windowOriginCell(system, window));
  EXPECT_FALSE(clientOriginCell(system, window));
}

}  // namespace
}  // namespace qwell::platform::testing
