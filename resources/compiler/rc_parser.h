#pragma once
// SPDX-License-Identifier: MIT
// Reads a resource script into the program's resource table.
//
// The script language is the subset of Windows resource scripts that QWELL
// uses:
//   name MENU { POPUP "text" { MENUITEM "text", id | MENUITEM SEPARATOR ... } ... }
//   name ICON "file"            name BITMAP "file"
//   name DIALOG x, y, w, h
//     STYLE expr | CLASS "class" | CAPTION "text" | FONT size, "face"
//   { controls }
// BEGIN and END may stand for braces. A name is a word or a number. Memory
// options (PRELOAD, MOVEABLE, DISCARDABLE, ...) are accepted and ignored.
// Expressions are numbers joined by | and +, with unary - and ~ and
// parentheses; + binds closer than |. A number may be a name that a
// #define line before it gives (see rc_lexer.h), or one of the standard
// button ids ID_OK, ID_CANCEL and ID_HELP.
//
// Controls:
//   CONTROL "text", id, "class" | BUTTON | STATIC | EDIT | LISTBOX | COMBOBOX
//           | SCROLLBAR, style, x, y, w, h      (the style taken as written)
//   LTEXT | CTEXT | RTEXT "text", id, x, y, w, h [, style]
//   ICON name, id, x, y [, w, h [, style]]
//   EDITTEXT | LISTBOX | COMBOBOX id, x, y, w, h [, style]
// A shorthand statement without a style gets its usual default; a style
// given with it is taken as written, plus WS_CHILD | WS_VISIBLE.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resource_types.h"
#include "resources/compiler/rc_lexer.h"

namespace qwell::rc {

// Gives the bytes of a file that the script names, or nothing when the
// file cannot be read.
using FileLoader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& name)>;

struct ParseResult {
  platform::ResourceTable table;
  std::vector<NamedNumber> names;    // what the script's #define lines name
  std::optional<ScriptError> error;  // the first error; the table is then incomplete
};

// The names every script may use: the buttons with standard faces.
const std::map<std::string, std::int64_t>& standardNames();

ParseResult parseResourceScript(std::string_view text, const FileLoader& loadFile);

}  // namespace qwell::rc
