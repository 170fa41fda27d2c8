#pragma once
// SPDX-License-Identifier: MIT
// The look of the desktop: the colours of a classic desktop in text
// mode, and with NO_COLOR the same roles told apart by attributes alone.

#include <cstdint>

#include "platform/cell_grid.h"
#include "platform/window/win_types.h"

namespace qwell::platform {

enum class Role {
  Desktop,
  FrameActive,
  FrameInactive,
  CaptionActive,
  CaptionInactive,
  MenuBar,
  MenuHighlight,
  MenuGrayed,
  MenuGrayedHighlight,
  ScrollTrack,
  ScrollButton,
  BoxBody,
  Button,
  ButtonFocused,
  IconStop,
  IconQuestion,
  IconInformation,
};

struct Style {
  Color fg = Color::LightGray;
  Color bg = Color::Black;
  std::uint8_t attrs = ATTR_NONE;
};

class Theme {
 public:
  explicit Theme(bool noColor = false) : noColor_(noColor) {}
  bool noColor() const { return noColor_; }

  Style style(Role role) const;
  // A cell drawn by the program in the given colours.
  Cell textCell(char32_t ch, COLORREF text, COLORREF background) const;
  Color brushColor(int systemColor) const;
  // A blank cell painted with a brush of the given colour.
  Cell fillCell(Color color) const;

 private:
  bool noColor_;
};

// The nearest of the sixteen colours to an RGB value.
Color nearestColor(COLORREF rgb);

// The RGB value of one of the sixteen colours (the standard VGA palette).
COLORREF paletteColor(Color color);

}  // namespace qwell::platform
