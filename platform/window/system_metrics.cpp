// SPDX-License-Identifier: MIT

#include "platform/window/system_metrics.h"

#include "platform/window/cells.h"
#include "platform/window/win_constants.h"

namespace qwell::platform {

// Turns sizes in cells into pixels for the asked code, and describes the font as exactly one cell,
// so that text, frames and the desktop share one grid.
int systemMetric(int index, Size desktop) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return desktop.width * PIXELS_PER_COLUMN;
    case SM_CYSCREEN:
      return desktop.height * PIXELS_PER_ROW;
    case SM_CYFULLSCREEN:
      // One row less than the screen, for the caption: 24 rows give 23 * 16 = 368 pixels.
      return (desktop.height - 1) * PIXELS_PER_ROW;
    case SM_CXVSCROLL:
    case SM_CXHSCROLL:
    case SM_CXBORDER:
    case SM_CXDLGFRAME:
    case SM_CXFRAME:
    case SM_CXHTHUMB:
      return PIXELS_PER_COLUMN;
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CYCAPTION:
    case SM_CYBORDER:
    case SM_CYDLGFRAME:
    case SM_CYFRAME:
    case SM_CYMENU:
    case SM_CYVTHUMB:
      return PIXELS_PER_ROW;
    case SM_CXICON:
    case SM_CXCURSOR:
      return 4 * PIXELS_PER_COLUMN;
    case SM_CYICON:
    case SM_CYCURSOR:
      return 2 * PIXELS_PER_ROW;
    case SM_CXMIN:
    case SM_CXMINTRACK:
      return 12 * PIXELS_PER_COLUMN;
    case SM_CYMIN:
    case SM_CYMINTRACK:
      return 3 * PIXELS_PER_ROW;
    default:
      return 0;
  }
}

bool fixedFontMetrics(TEXTMETRIC& out) {
  // Clears the fields not set below, so none of the caller's old values stay.
  out = TEXTMETRIC{};
  out.tmHeight = PIXELS_PER_ROW;
  out.tmAscent = FONT_ASCENT;
  // The rest of the row, 16 - 12 = 4, so ascent and descent add up to the height.
  out.tmDescent = PIXELS_PER_ROW - FONT_ASCENT;
  out.tmExternalLeading = 0;
  out.tmAveCharWidth = PIXELS_PER_COLUMN;
  out.tmMaxCharWidth = PIXELS_PER_COLUMN;
  return true;
}

}  // namespace qwell::platform
