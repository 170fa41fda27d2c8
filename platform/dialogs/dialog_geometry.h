#pragma once
// SPDX-License-Identifier: MIT
// Where a dialog and its controls lie on the desktop. Templates give
// positions in dialog units, which this maps to character cells.

#include "platform/cell_grid.h"

namespace qwell::platform {

// A rectangle of cells, right and bottom exclusive.
struct CellRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// How many cells a number of dialog units makes. Eight units are a row and
// three a column: the dialogs were laid out for a proportional font whose
// letters take fewer than four units on average, and at three a column
// their texts fit where they were meant to, whole words on every line,
// while the widest dialog still fits an 80-column terminal.
struct UnitScale {
  int cells;
  int units;
};
constexpr UnitScale COLUMN_SCALE{1, 3};
constexpr UnitScale ROW_SCALE{1, 8};

// The cell a dialog unit falls in, the nearest cell edge (halves towards
// the top left), and the cell that holds the middle of a span of units.
int cellOf(int units, UnitScale scale);
int nearestCellEdge(int units, UnitScale scale);
int cellOfMiddle(int units, int span, UnitScale scale);

// Each edge goes to the nearest cell edge (halves towards the top left),
// so controls that are apart in dialog units stay apart. A control that is
// not empty in dialog units keeps at least one cell each way.
CellRect dialogUnitsToCells(int x, int y, int width, int height);

// Texts end at the cell edge at or before their right edge, so that a text
// never takes the cell its edge only partly covers: that is often the edge
// of the panel around it. They keep at least one cell.
CellRect dialogUnitsToTextCells(int x, int y, int width, int height);

// Frames and panels widen to the cells their edges fall in, so that what
// they frame lies inside them.
CellRect dialogUnitsToOuterCells(int x, int y, int width, int height);

// The dialog's frame on the desktop: its client area of `client` size in
// cells, wrapped in a one-cell border with the caption, if any, on the row
// below the top edge, at the template's position. The frame is moved and, if need be, cut so that
// it lies wholly on the desktop; the client area then scrolls.
struct DialogPlacement {
  CellRect frame;   // on the desktop
  CellRect client;  // on the desktop, inside the frame
};
DialogPlacement placeDialog(Point position, Size client, Size desktop, bool caption);

// The first row of the client layout to show so that rows [top, bottom)
// are in view, keeping `scroll` when they already are.
int scrollToShow(int scroll, int viewRows, int layoutRows, int top, int bottom);

}  // namespace qwell::platform
