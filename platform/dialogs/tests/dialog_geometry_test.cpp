#include "platform/dialogs/dialog_geometry.h"

#include <gtest/gtest.h>

namespace qwell::platform {
namespace {

TEST(DialogGeometry, SevenUnitsTwoColumnsAndEightARow) {
  // The Delete word dialog's combo box, and its buttons side by side with a
  // column between them.
  EXPECT_EQ(dialogUnitsToCells(12, 20, 123, 12), (CellRect{3, 2, 39, 4}));
  EXPECT_EQ(dialogUnitsToCells(6, 49, 36, 24), (CellRect{2, 6, 12, 9}));
  EXPECT_EQ(dialogUnitsToCells(46, 49, 36, 24), (CellRect{13, 6, 23, 9}));
  // The group frame around the combo box widens to hold it.
  EXPECT_EQ(dialogUnitsToOuterCells(7, 6, 133, 33), (CellRect{2, 0, 40, 5}));
  // "Number of words:" fits before the count beside it.
  CellRect label = dialogUnitsToCells(9, 17, 59, 8);
  EXPECT_GE(label.width(), 16);
  EXPECT_LE(label.right, dialogUnitsToCells(70, 17, 23, 8).left - 1);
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
