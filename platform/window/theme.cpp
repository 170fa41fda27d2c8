// SPDX-License-Identifier: MIT

#include "platform/window/theme.h"

#include <array>
#include <cstddef>

#include "platform/pixel_cells.h"
#include "platform/window/win_constants.h"

namespace qwell::platform {

namespace {

// Pairs a palette colour with its RGB value. PALETTE holds one pair per colour, and the free
// functions translate both ways: paletteColor looks a colour up by index, nearestColor searches by
// distance. Theme builds on them: textCell brings the program's RGB values down to palette
// colours, fillCell paints blanks, and style gives the desktop's own parts their fixed looks. With
// noColor_ set, attributes take over the job of the colours.
struct Swatch {
  Color color;
  COLORREF rgb;
};

// The palette of the pixel screens, as the window layer's colours.
constexpr std::array<Swatch, 16> PALETTE = [] {
  // Entry i holds Color(i), which is what lets paletteColor index the table directly instead of
  // searching it.
  std::array<Swatch, 16> swatches{};
  for (std::size_t i = 0; i < swatches.size(); ++i)
    swatches[i] = {Color(i), RGB(PALETTE_RGB[i].red, PALETTE_RGB[i].green, PALETTE_RGB[i].blue)};
  return swatches;
}();

// Decides whether a background is drawn reversed when there is no colour. LightGray counts as
// light, Cyan does not.
bool isLight(Color c) {
  return c == Color::LightGray || c == Color::White || c == Color::Yellow ||
         c == Color::LightCyan || c == Color::LightGreen;
}

}  // namespace

COLORREF paletteColor(Color color) {
  // The mask keeps the index within the sixteen entries: 17 would read entry 1.
  return PALETTE[std::size_t(color) & 15].rgb;
}

Color nearestColor(COLORREF rgb) {
  Color best = Color::Black;
  // A negative distance means nothing has been measured yet, so the first swatch is taken whatever
  // its distance.
  long bestDistance = -1;
  for (const Swatch& swatch : PALETTE) {
    long dr = long(GetRValue(rgb)) - GetRValue(swatch.rgb);
    long dg = long(GetGValue(rgb)) - GetGValue(swatch.rgb);
    long db = long(GetBValue(rgb)) - GetBValue(swatch.rgb);
    long distance = dr * dr + dg * dg + db * db;
    // Strictly smaller, so of two equally near colours the one with the lower number wins. RGB(10,
    // 0, 0) is 100 away from black and stays black.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = swatch.color;
    }
  }
  return best;
}

Style Theme::style(Role role) const {
  using C = Color;
  // Without colour each role is light gray on black, and only the attributes differ. Roles that
  // reach the default, such as Button and BoxBody, look the same.
  if (noColor_) {
    switch (role) {
      case Role::CaptionActive:
        return {C::LightGray, C::Black, ATTR_REVERSE | ATTR_BOLD};
      case Role::MenuHighlight:
      case Role::ButtonFocused:
        return {C::LightGray, C::Black, ATTR_REVERSE};
      case Role::MenuGrayed:
      case Role::FrameInactive:
        return {C::LightGray, C::Black, ATTR_DIM};
      case Role::MenuGrayedHighlight:
        return {C::LightGray, C::Black, ATTR_REVERSE | ATTR_DIM};
      case Role::FrameActive:
      case Role::IconStop:
      case Role::IconQuestion:
      case Role::IconInformation:
        return {C::LightGray, C::Black, ATTR_BOLD};
      default:
        return {C::LightGray, C::Black, ATTR_NONE};
    }
  }
  switch (role) {
    case Role::Desktop:
      return {C::Black, C::Cyan};
    case Role::FrameActive:
      return {C::White, C::Black, ATTR_BOLD};
    case Role::FrameInactive:
      return {C::LightGray, C::Black};
    case Role::CaptionActive:
      return {C::White, C::Blue, ATTR_BOLD};
    case Role::CaptionInactive:
      return {C::Black, C::LightGray};
    case Role::MenuBar:
    case Role::BoxBody:
      return {C::Black, C::LightGray};
    case Role::MenuHighlight:
    case Role::ButtonFocused:
      return {C::White, C::Blue, ATTR_BOLD};
    case Role::MenuGrayed:
      return {C::DarkGray, C::LightGray};
    case Role::MenuGrayedHighlight:
      return {C::LightGray, C::Blue};
    case Role::ScrollTrack:
      return {C::DarkGray, C::LightGray};
    case Role::ScrollButton:
      return {C::Black, C::LightGray};
    case Role::Button:
      return {C::Black, C::White};
    case Role::IconStop:
      return {C::White, C::Red, ATTR_BOLD};
    case Role::IconQuestion:
    case Role::IconInformation:
      return {C::White, C::Blue, ATTR_BOLD};
  }
  // Reached only by a value outside the enumeration; it gets the defaults of Style, light gray on
  // black.
  return {};
}

Cell Theme::textCell(char32_t ch, COLORREF text, COLORREF background) const {
  Color fg = nearestColor(text);
  Color bg = nearestColor(background);
  if (!noColor_) return {ch, fg, bg, ATTR_NONE};
  // The text colour is dropped and the background alone decides: black on white comes out
  // reversed, white on black plain.
  return {ch, Color::LightGray, Color::Black, std::uint8_t(isLight(bg) ? ATTR_REVERSE : ATTR_NONE)};
}

Color Theme::brushColor(int systemColor) const {
  switch (systemColor) {
    case COLOR_BACKGROUND:
      // Follows the desktop's style, so it is Black with noColor_. The other cases name a colour
      // either way and leave it to fillCell to turn it into an attribute.
      return style(Role::Desktop).bg;
    case COLOR_ACTIVECAPTION:
      return Color::Blue;
    case COLOR_MENU:
    case COLOR_BTNFACE:
    case COLOR_INACTIVECAPTION:
      return Color::LightGray;
    case COLOR_WINDOW:
      return Color::White;
    default:
      return Color::Black;
  }
}

Cell Theme::fillCell(Color color) const {
  if (!noColor_) return {U' ', Color::LightGray, color, ATTR_NONE};
  return {U' ', Color::LightGray, Color::Black,
          std::uint8_t(isLight(color) ? ATTR_REVERSE : ATTR_NONE)};
}

}  // namespace qwell::platform
