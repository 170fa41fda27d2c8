// SPDX-License-Identifier: MIT

#include "platform/dialogs/dialog_geometry.h"

#include <algorithm>

namespace qwell::platform {

namespace {

// Maps dialog units to character cells and fits a dialog's frame and scroll position to the
// desktop. The unit conversions all end in this floor division, which rounds down where plain
// division rounds towards zero: -1 over 3 gives -1, so positions left of or above the origin round
// the same way as the others. The rectangle functions round each edge by itself, while placeDialog
// and scrollToShow work in whole cells.
int floorDivide(int value, int divisor) {
  int q = value / divisor;
  return (value % divisor < 0) ? q - 1 : q;
}

}  // namespace

int cellOf(int units, UnitScale scale) {
  return floorDivide(units * scale.cells, scale.units);
}

int nearestCellEdge(int units, UnitScale scale) {
  // With eight units to a row, 4 units give 15 / 16 = 0 and 5 units give 17 / 16 = 1.
  return floorDivide(2 * units * scale.cells + scale.units - 1, 2 * scale.units);
}

int cellOfMiddle(int units, int span, UnitScale scale) {
  return floorDivide((2 * units + span) * scale.cells, 2 * scale.units);
}

CellRect dialogUnitsToCells(int x, int y, int width, int height) {
  CellRect r;
  r.left = nearestCellEdge(x, COLUMN_SCALE);
  r.top = nearestCellEdge(y, ROW_SCALE);
  // Rounding the sum rather than the width gives a control that starts where this one ends the
  // same edge.
  r.right = nearestCellEdge(x + width, COLUMN_SCALE);
  r.bottom = nearestCellEdge(y + height, ROW_SCALE);
  if (width > 0 && r.right <= r.left) r.right = r.left + 1;
  if (height > 0 && r.bottom <= r.top) r.bottom = r.top + 1;
  return r;
}

CellRect dialogUnitsToTextCells(int x, int y, int width, int height) {
  CellRect r = dialogUnitsToCells(x, y, width, height);
  r.right = std::max(r.left + (width > 0 ? 1 : 0), cellOf(x + width, COLUMN_SCALE));
  return r;
}

CellRect dialogUnitsToOuterCells(int x, int y, int width, int height) {
  auto ceilOf = [](int units, UnitScale scale) { return -cellOf(-units, scale); };
  CellRect r;
  r.left = cellOf(x, COLUMN_SCALE);
  r.top = cellOf(y, ROW_SCALE);
  r.right = std::max(r.left + 1, ceilOf(x + width, COLUMN_SCALE));
  r.bottom = std::max(r.top + 1, ceilOf(y + height, ROW_SCALE));
  return r;
}

DialogPlacement placeDialog(Point position, Size client, Size desktop, bool caption) {
  int above = caption ? 2 : 1;
  int frameWidth = std::min(client.width + 2, desktop.width);
  int frameHeight = std::min(client.height + above + 1, desktop.height);
  int left = std::clamp(position.x, 0, std::max(0, desktop.width - frameWidth));
  int top = std::clamp(position.y, 0, std::max(0, desktop.height - frameHeight));
  DialogPlacement p;
  p.frame = {left, top, left + frameWidth, top + frameHeight};
  p.client = {left + 1, top + above, std::max(left + 1, p.frame.right - 1),
              std::max(top + above, p.frame.bottom - 1)};
  return p;
}

int scrollToShow(int scroll, int viewRows, int layoutRows, int top, int bottom) {
  int maxScroll = std::max(0, layoutRows - viewRows);
  // A span taller than the view keeps its top: with 10 rows in view, rows 5 to 20 count as 5 to
  // 15, so scroll 0 becomes 5 and not 10.
  if (bottom - top > viewRows) bottom = top + viewRows;
  if (top < scroll) scroll = top;
  if (bottom > scroll + viewRows) scroll = bottom - viewRows;
  return std::clamp(scroll, 0, maxScroll);
}

}  // namespace qwell::platform
