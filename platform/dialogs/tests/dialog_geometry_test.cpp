// SPDX-License-Identifier: MIT

#include "platform/dialogs/dialog_geometry.h"

#include <gtest/gtest.h>

namespace qwell::platform {
namespace {

struct UnitsCase {
  const char* what;
  int x, y, width, height;
  CellRect cells;
};

TEST(DialogGeometry, ThreeUnitsAColumnAndEightARow) {
  const UnitsCase cases[] = {
      // The Delete word dialog's combo box, and its buttons side by side with
      // columns between them.
      {"combo box", 12, 20, 123, 12, {4, 2, 45, 4}},
      {"OK", 6, 49, 36, 24, {2, 6, 14, 9}},
      {"Cancel", 46, 49, 36, 24, {15, 6, 27, 9}},
      {"Help", 103, 49, 36, 24, {34, 6, 46, 9}},
      // The About box, 208 units wide, fits an 80-column terminal.
      {"About box", 0, 0, 208, 219, {0, 0, 69, 27}},
  };
  for (const UnitsCase& c : cases)
    EXPECT_EQ(dialogUnitsToCells(c.x, c.y, c.width, c.height), c.cells) << c.what;
}

TEST(DialogGeometry, FramesWidenAndTextsStayInside) {
  // The group frame around the Delete word combo box widens to hold it.
  EXPECT_EQ(dialogUnitsToOuterCells(7, 6, 133, 33), (CellRect{2, 0, 47, 5}));
  // The full list's note ends 146 units in, a third of a column short of
  // the right edge of its panel (101 + 46 units): the text stops a cell
  // before that edge, where a rounded edge would have written over it.
  CellRect panel = dialogUnitsToOuterCells(101, 6, 46, 106);
  CellRect note = dialogUnitsToTextCells(105, 35, 41, 74);
  EXPECT_EQ(dialogUnitsToCells(105, 35, 41, 74).right, panel.right);
  EXPECT_EQ(note.right, panel.right - 1);
  EXPECT_EQ(note.left, 35);
  // "Number of words:" fits before the count beside it.
  CellRect label = dialogUnitsToTextCells(9, 17, 59, 8);
  EXPECT_GE(label.width(), 16);
  EXPECT_LE(label.right, dialogUnitsToTextCells(70, 17, 23, 8).left - 1);
  // A text narrower than a column keeps one.
  EXPECT_EQ(dialogUnitsToTextCells(10, 0, 1, 8).width(), 1);
}

TEST(DialogGeometry, ThinLinesKeepOneCell) {
  CellRect line = dialogUnitsToCells(99, 0, 2, 178);
  EXPECT_EQ(line.width(), 1);
  CellRect rule = dialogUnitsToCells(0, 43, 146, 2);
  EXPECT_EQ(rule.height(), 1);
}

TEST(DialogGeometry, PlacementStaysOnTheDesktop) {
  // Fits: placed where the template says.
  DialogPlacement fits = placeDialog({20, 5}, {36, 10}, {80, 24}, true);
  EXPECT_EQ(fits.frame, (CellRect{20, 5, 58, 18}));
  EXPECT_EQ(fits.client, (CellRect{21, 7, 57, 17}));
  DialogPlacement bare = placeDialog({20, 5}, {20, 2}, {80, 24}, false);
  EXPECT_EQ(bare.client, (CellRect{21, 6, 41, 8}));

  // Would run off the right and bottom edges: moved back.
  DialogPlacement moved = placeDialog({70, 20}, {36, 10}, {80, 24}, true);
  EXPECT_EQ(moved.frame, (CellRect{42, 11, 80, 24}));

  // Taller than the desktop: cut to it, the client area scrolls.
  DialogPlacement tall = placeDialog({16, 2}, {52, 27}, {80, 24}, true);
  EXPECT_EQ(tall.frame.top, 0);
  EXPECT_EQ(tall.frame.bottom, 24);
  EXPECT_EQ(tall.client.height(), 21);
}

TEST(DialogGeometry, ScrollFollowsTheRowsToShow) {
  EXPECT_EQ(scrollToShow(0, 10, 27, 2, 4), 0);     // already in view
  EXPECT_EQ(scrollToShow(0, 10, 27, 24, 27), 17);  // at the bottom
  EXPECT_EQ(scrollToShow(17, 10, 27, 1, 2), 1);    // back up
  EXPECT_EQ(scrollToShow(0, 30, 27, 24, 27), 0);   // no scrolling when all fits
}

}  // namespace
}  // namespace qwell::platform
