#pragma once
// SPDX-License-Identifier: MIT
// The colours of dialogs and their controls, from the desktop's theme, so
// that dialogs match message boxes and menus (and NO_COLOR is kept).

#include "platform/window/theme.h"

namespace qwell::platform {

struct DialogLook {
  Style body;
  Style light;  // the lit edge of raised panels and lines
  Style dark;   // the shaded edge of recessed panels
  Style field;  // list interiors
  Style entry;  // edit fields and the text of combo boxes: underlined, so
                // that they show as fields in every mode (with 8 colours
                // the bright white of a field is the grey of the dialog)
  Style selection;
  Style selectionUnfocused;
  Style button;
  Style buttonFocused;
  Style scrollBar;
  Style banner;  // a label over a picture

  static DialogLook from(const Theme& theme) {
    DialogLook look;
    look.body = theme.style(Role::BoxBody);
    look.button = theme.style(Role::Button);
    look.buttonFocused = theme.style(Role::ButtonFocused);
    look.selection = theme.style(Role::MenuHighlight);
    look.scrollBar = theme.style(Role::ScrollTrack);
    if (theme.noColor()) {
      look.light = look.body;
      look.dark = {Color::LightGray, Color::Black, ATTR_DIM};
      look.field = {Color::LightGray, Color::Black, ATTR_UNDERLINE};
      look.entry = look.field;
      look.selectionUnfocused = {Color::LightGray, Color::Black, ATTR_BOLD | ATTR_UNDERLINE};
      look.banner = {Color::LightGray, Color::Black, ATTR_BOLD | ATTR_REVERSE};
    } else {
      look.light = {Color::White, look.body.bg};
      look.dark = {Color::DarkGray, look.body.bg};
      look.field = {Color::Black, Color::White};
      look.entry = {Color::Black, Color::White, ATTR_UNDERLINE};
      look.selectionUnfocused = {Color::Black, Color::Cyan};
      look.banner = {Color::Blue, look.body.bg, ATTR_BOLD};
    }
    return look;
  }
};

}  // namespace qwell::platform
