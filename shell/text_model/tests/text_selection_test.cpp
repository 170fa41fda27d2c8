// SPDX-License-Identifier: MIT

#include "shell/text_model/text_selection.h"

#include <gtest/gtest.h>

namespace qwell {
namespace {

// Checks how a drag becomes a selection, how its text is read from a screen, and how it follows
// scrolling. The observer ignores every event, since only the stored characters matter here.
class NoScreenObserver : public TextScreenObserver {
  void drawStretch(int, int, int) override {}
  void scrolledUp() override {}
  void bell() override {}
};

TEST(TextSelection, SelectsInReadingOrderWhicheverWayTheDragGoes) {
  TextScreen screen(10, 4);
  NoScreenObserver observer;
  screen.write("one two\rthree\rfour  five", observer);
  struct Case {
    CellPosition from, to;
    const char* text;
  };
  // Both end cells belong to the selection: from (4, 0) to (2, 1) takes "two" and columns 0 to 2
  // of "three". The second case drags the same span backwards and must give the same text.
  for (Case c : {Case{{4, 0}, {2, 1}, "two\nthr"}, Case{{2, 1}, {4, 0}, "two\nthr"},
                 Case{{0, 0}, {9, 2}, "one two\nthree\nfour  five"},
                 Case{{6, 1}, {8, 1}, ""},               // blanks past the row's text
                 Case{{8, 0}, {0, 2}, "\nthree\nf"}}) {  // an empty row's end stays
    TextSelection selection;
    selection.begin(c.from);
    EXPECT_TRUE(selection.extend(c.to));
    EXPECT_EQ(selection.text(screen), c.text) << c.from.column << "," << c.from.row;
    EXPECT_TRUE(selection.contains(c.to.column, c.to.row));
    EXPECT_TRUE(selection.contains(c.from.column, c.from.row));
  }
}

TEST(TextSelection, NothingIsSelectedUntilTheDragMovesOn) {
  TextSelection selection;
  // Without begin there is no anchor, so extend must refuse the cell.
  EXPECT_FALSE(selection.extend({1, 1})) << "no drag begun";
  selection.begin({3, 1});
  EXPECT_FALSE(selection.extend({3, 1}));
  EXPECT_TRUE(selection.empty());
  EXPECT_FALSE(selection.contains(3, 1));
  // The selection now covers columns 3 and 4 of row 1, so 2 and 5 lie just outside.
  EXPECT_TRUE(selection.extend({4, 1}));
  EXPECT_FALSE(selection.contains(2, 1));
  EXPECT_FALSE(selection.contains(5, 1));
  selection.clear();
  EXPECT_TRUE(selection.empty());
}

TEST(TextSelection, MovesUpWithItsTextAndLosesWhatLeavesTheBuffer) {
  TextSelection selection;
  selection.begin({5, 0});
  selection.extend({2, 2});
  selection.scrolledUp();
  EXPECT_EQ(selection.first(), (CellPosition{0, 0})) << "the part that left starts at the top";
  EXPECT_EQ(selection.last(), (CellPosition{2, 1}));
  selection.scrolledUp();
  EXPECT_EQ(selection.last(), (CellPosition{2, 0}));
  // The end was on row 0, so this scroll takes the last selected row away and nothing remains.
  selection.scrolledUp();
  EXPECT_TRUE(selection.empty());
}

}  // namespace
}  // namespace qwell
