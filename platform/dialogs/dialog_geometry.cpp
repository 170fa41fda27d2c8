#include "platform/dialogs/dialog_geometry.h"

#include <algorithm>

namespace qwell::platform {

namespace {

int roundedDivide(int value, int divisor) {
  // Floor of (value / divisor + 1/2), for negative values too.
  int twice = 2 * value + divisor;
  int q = twice / (2 * divisor);
  if (twice % (2 * divisor) < 0) --q;
  return q;
}

}  // namespace

CellRect dialogUnitsToCells(int x, int y, int width, int height) {
  CellRect r;
  r.left = roundedDivide(x, DIALOG_UNITS_PER_COLUMN);
  r.top = roundedDivide(y, DIALOG_UNITS_PER_ROW);
  r.right = roundedDivide(x + width, DIALOG_UNITS_PER_COLUMN);
  r.bottom = roundedDivide(y + height, DIALOG_UNITS_PER_ROW);
  if (width > 0 && r.right <= r.left) r.right = r.left + 1;
  if (height > 0 && r.bottom <= r.top) r.bottom = r.top + 1;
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
