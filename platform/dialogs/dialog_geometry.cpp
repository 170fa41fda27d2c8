#include "platform/dialogs/dialog_geometry.h"

#include <algorithm>

namespace qwell::platform {

namespace {

int floorDivide(int value, int divisor) {
  int q = value / divisor;
  return (value % divisor < 0) ? q - 1 : q;
}

}  // namespace

CellRect dialogUnitsToCells(int x, int y, int width, int height) {
  // Nearest cell, halves down: 2 * value - 1 over twice the divisor, floored, plus one half.
  auto nearest = [](int value, int divisor) {
    return floorDivide(2 * value + divisor - 1, 2 * divisor);
  };
  CellRect r;
  r.left = nearest(x, DIALOG_UNITS_PER_COLUMN);
  r.top = nearest(y, DIALOG_UNITS_PER_ROW);
  r.right = nearest(x + width, DIALOG_UNITS_PER_COLUMN);
  r.bottom = nearest(y + height, DIALOG_UNITS_PER_ROW);
  if (width > 0 && r.right <= r.left) r.right = r.left + 1;
  if (height > 0 && r.bottom <= r.top) r.bottom = r.top + 1;
  return r;
}

CellRect dialogUnitsToOuterCells(int x, int y, int width, int height) {
  auto ceilDivide = [](int value, int divisor) { return -floorDivide(-value, divisor); };
  CellRect r;
  r.left = floorDivide(x, DIALOG_UNITS_PER_COLUMN);
  r.top = floorDivide(y, DIALOG_UNITS_PER_ROW);
  r.right = std::max(r.left + 1, ceilDivide(x + width, DIALOG_UNITS_PER_COLUMN));
  r.bottom = std::max(r.top + 1, ceilDivide(y + height, DIALOG_UNITS_PER_ROW));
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
  if (bottom - top > viewRows) bottom = top + viewRows;
  if (top < scroll) scroll = top;
  if (bottom > scroll + viewRows) scroll = bottom - viewRows;
  return std::clamp(scroll, 0, maxScroll);
}

}  // namespace qwell::platform
