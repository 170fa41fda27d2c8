// SPDX-License-Identifier: MIT

#include "platform/window/theme.h"

#include <array>
#include <cstdlib>

#include "platform/window/win_constants.h"

namespace qwell::platform {

namespace {

// The table of these is read both ways: paletteColor uses a colour's number as the index,
// nearestColor searches by RGB. Its entries must therefore stand in the numeric order of Color.
struct Swatch {
  Color color;
  COLORREF rgb;
};

// The sixteen colours as the standard VGA palette gives them.
constexpr std::array<Swatch, 16> PALETTE{{
    {Color::Black, RGB(0, 0, 0)},
    {Color::Red, RGB(128, 0, 0)},
    {Color::Green, RGB(0, 128, 0)},
    {Color::Brown, RGB(128, 128, 0)},
    {Color::Blue, RGB(0, 0, 128)},
    {Color::Magenta, RGB(128, 0, 128)},
    {Color::Cyan, RGB(0, 128, 128)},
    {Color::LightGray, RGB(192, 192, 192)},
    {Color::DarkGray, RGB(128, 128, 128)},
    {Color::LightRed, RGB(255, 0, 0)},
    {Color::LightGreen, RGB(0, 255, 0)},
    {Color::Yellow, RGB(255, 255, 0)},
    {Color::LightBlue, RGB(0, 0, 255)},
    {Color::LightMagenta, RGB(255, 0, 255)},
    {Color::LightCyan, RGB(0, 255, 255)},
    {Color::White, RGB(255, 255, 255)},
}};

// Used when colours are off, where a light background becomes reverse video. LightRed, LightBlue
// and LightMagenta count as dark despite their names.
bool isLight(Color c) {
  return c == Color::LightGray || c == Color::White || c == Color::Yellow ||
         c == Color::LightCyan || c == Color::LightGreen;
}

}  // namespace

COLORREF paletteColor(Color color) {
  // The mask keeps the index within the sixteen entries; a value of 16 would wrap to entry 0.
  return PALETTE[std::size_t(color) & 15].rgb;
}

Color nearestColor(COLORREF rgb) {
  Color best = Color::Black;
  long bestDistance = -1;
  for (const Swatch& swatch : PALETTE) {
    long dr = long(GetRValue(rgb)) - GetRValue(swatch.rgb);
    long dg = long(GetGValue(rgb)) - GetGValue(swatch.rgb);
    long db = long(GetBValue(rgb)) - GetBValue(swatch.rgb);
    long distance = dr * dr + dg * dg + db * db;
    // A negative bestDistance means nothing has been compared yet, so the first swatch is taken. A
    // tie keeps the earlier entry: RGB(64, 0, 0) is 4096 from both black and red and gives Black.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = swatch.color;
    }
  }
  return best;
}

Style Theme::style(Role role) const {
  using C = Color;
  // Here the two colours stay the same and the attributes carry the difference. Roles not named,
  // such as MenuBar and Button, share the plain look, so a new role that must stand out needs a
  // case of its own.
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
  // Reached only by a value outside the enumeration, since the switch above names every role;
  // having no default there lets the compiler warn about a new one.
  return {};
}

Cell Theme::textCell(char32_t ch, COLORREF text, COLORREF background) const {
  Color fg = nearestColor(text);
  Color bg = nearestColor(background);
  if (!noColor_) return {ch, fg, bg, ATTR_NONE};
  // The text colour is dropped and the background decides: black on white becomes reverse, white
  // on black stays plain.
  return {ch, Color::LightGray, Color::Black, std::uint8_t(isLight(bg) ? ATTR_REVERSE : ATTR_NONE)};
}

Color Theme::brushColor(int systemColor) const {
  switch (systemColor) {
    case COLOR_BACKGROUND:
      // Goes through the theme, so without colours the desktop brush is Black instead of Cyan. The
      // colours below are fixed, and fillCell reduces them to reverse or plain.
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

bool noColorRequested() {
  const char* value = std::getenv("NO_COLOR");
  // getenv gives null for an unset variable, so that is checked before the first character is
  // read. NO_COLOR=0 counts as a request too.
  return value != nullptr && value[0] != '\0';
}

}  // namespace qwell::platform
