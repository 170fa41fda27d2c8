#pragma once
// SPDX-License-Identifier: MIT
// The arithmetic of the text window's view: how many whole cells the client
// area holds, how far the view can scroll, where it must go to show the
// cursor, where the caret sits, and how large the window may be made.

#include <algorithm>
#include <optional>

namespace qwell {

enum class ScrollBarSide { Horizontal, Vertical };

struct CellExtent {
  int columns = 0;
  int rows = 0;
  friend bool operator==(const CellExtent&, const CellExtent&) = default;
};

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Whole cells in a client area of the given pixel size.
inline CellExtent clientCells(PixelSize client, PixelSize cell) {
  return {client.width / cell.width, client.height / cell.height};
}

// The largest origin, per direction.
inline CellExtent scrollRange(CellExtent buffer, CellExtent client) {
  return {std::max(0, buffer.columns - client.columns), std::max(0, buffer.rows - client.rows)};
}

// The smallest move of the origin that brings `cursor` into a view of
// `client` cells, in one direction.
inline int originToShow(int cursor, int origin, int client) {
  return std::max(cursor - client + 1, std::min(origin, cursor));
}

// Where a scroll bar request moves the view in one direction (before it is
// cut into the range), or nothing when it leaves the view where it is. `page` is the page step of
// that direction.
enum ScrollRequest {
  LINE_UP = 0,
  LINE_DOWN = 1,
  PAGE_UP = 2,
  PAGE_DOWN = 3,
  THUMB_POSITION = 4,
  TOP = 6,
  BOTTOM = 7
};
inline std::optional<int> scrollTarget(int request, int thumb, int origin, int page, int range) {
  switch (request) {
    case LINE_UP:
      return origin - 1;
    case LINE_DOWN:
      return origin + 1;
    case PAGE_UP:
      return origin - page;
    case PAGE_DOWN:
      return origin + page;
    case THUMB_POSITION:
      return thumb;
    case TOP:
      return 0;
    case BOTTOM:
      return range;
    default:
      return std::nullopt;
  }
}

// The caret's top left corner in client pixels: a bar under the cursor cell,
// placed at the font's ascent.
inline PixelSize caretPosition(int cursorColumn, int cursorRow, int originColumn, int originRow,
                               PixelSize cell, int ascent) {
  return {(cursorColumn - originColumn) * cell.width,
          (cursorRow - originRow) * cell.height + ascent};
}

// The frame and bar sizes the window's size limits are made of.
struct WindowMetrics {
  PixelSize cell;
  PixelSize screen;
  int frameWidth = 0;
  int frameHeight = 0;
  int verticalScrollWidth = 0;
  int horizontalScrollHeight = 0;
  int captionHeight = 0;
};

struct SizeLimits {
  PixelSize largest;
  PixelSize smallestTracking;
  friend bool operator==(const SizeLimits&, const SizeLimits&) = default;
};

// As large as the whole buffer (or the screen), as small as 16 by 4 cells.
inline SizeLimits windowSizeLimits(const WindowMetrics& m, CellExtent buffer) {
  SizeLimits limits;
  limits.largest.width =
      2 * m.frameWidth +
      std::min(m.verticalScrollWidth + buffer.columns * m.cell.width, m.screen.width);
  limits.largest.height =
      2 * m.frameHeight +
      std::min(m.horizontalScrollHeight + buffer.rows * m.cell.height + m.captionHeight,
               m.screen.height);
  limits.smallestTracking.width = m.verticalScrollWidth + 16 * m.cell.width + 2 * m.frameWidth;
  limits.smallestTracking.height =
      m.horizontalScrollHeight + 4 * m.cell.height + 2 * m.frameHeight + m.captionHeight;
  return limits;
}

}  // namespace qwell
