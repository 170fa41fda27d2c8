// SPDX-License-Identifier: MIT

#include "resources/compiler/rc_parser.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace qwell::rc {
namespace {

using platform::BinaryResource;
using platform::DialogControlTemplate;
using platform::DialogTemplate;
using platform::MenuItemTemplate;
using platform::MenuTemplate;

// Turns the tokens of a resource script into menus, icons, bitmaps and dialogs by recursive
// descent, looking at one token at a time and never going back. parseResourceScript tokenizes
// first and builds a Parser only when that succeeds; run() then reads resource after resource
// until the End token or the first error. The reading methods share the token position, the table
// and the error. One that returns false has recorded an error, so callers chain the calls with &&
// and leave at once. A menu or dialog grows in a local template and joins the table only when its
// whole block has been read.
constexpr std::uint32_t WS_CHILD_VISIBLE = 0x50000000;
// The menu's own block has depth 0, so seven pop-ups may nest inside each other and the eighth is
// refused. This bounds the recursion of menuItems.
constexpr int MAX_MENU_DEPTH = 8;

// The sizes are compared first because std::equal gets no end for b and would read past a shorter
// one. The casts matter for bytes above 0x7F: toupper is undefined for negative values other than
// EOF.
bool sameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

bool isMemoryOption(std::string_view word) {
  static constexpr std::array<std::string_view, 7> options = {
      "PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE", "PURE", "IMPURE"};
  return std::any_of(options.begin(), options.end(),
                     [&](std::string_view option) { return sameWord(word, option); });
}

// The control classes that a CONTROL statement may name without quotes.
bool isClassKeyword(std::string_view word) {
  static constexpr std::array<std::string_view, 6> classes = {"BUTTON",  "STATIC",   "EDIT",
                                                              "LISTBOX", "COMBOBOX", "SCROLLBAR"};
  return std::any_of(classes.begin(), classes.end(),
                     [&](std::string_view name) { return sameWord(word, name); });
}

// Works on a copy, so the token keeps the script's spelling for error messages.
std::string upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Parses one script and is then used up, since run() moves the table out.
class Parser {
 public:
  // The loader is held by reference and must outlive the Parser. The tokens must end with an End
  // token, because current() indexes without a bounds check.
  Parser(std::vector<Token> tokens, const FileLoader& loadFile)
      : tokens_(std::move(tokens)), loadFile_(loadFile) {}

  // Each pass consumes at least the name token, so the loop ends on any input.
  ParseResult run() {
    while (!error_ && current().kind != TokenKind::End) resource();
    ParseResult result;
    result.table = std::move(table_);
    result.error = error_;
    return result;
  }

 private:
  const Token& current() const { return tokens_[pos_]; }
  // Returns the token it steps past. End is returned without moving, which keeps pos_ inside
  // tokens_. The reference stays valid because tokens_ does not change after construction.
  const Token& advance() {
    const Token& token = tokens_[pos_];
    if (token.kind != TokenKind::End) ++pos_;
    return token;
  }
  // Only an unquoted word matches; the string "BEGIN" does not open a block.
  bool atWord(std::string_view word) const {
    return current().kind == TokenKind::Word && sameWord(current().text, word);
  }

  // Keeps the first error and drops later ones. The result is false in every case, so a caller can
  // write return fail(...).
  bool fail(const Token& at, std::string message) {
    if (!error_) error_ = ScriptError{at.line, std::move(message)};
    return false;
  }
  bool failHere(std::string message) {
    const Token& token = current();
    if (token.kind == TokenKind::End) return fail(token, message + " at the end of the script");
    return fail(token, std::move(message));
  }

  // Consumes the token only when it matches, so a failure is reported at the token found instead.
  bool expect(TokenKind kind, const char* what) {
    if (current().kind != kind) return failHere(std::string("expected ") + what);
    advance();
    return true;
  }
  bool comma() { return expect(TokenKind::Comma, "','"); }

  bool string(std::string& out, const char* what) {
    if (current().kind != TokenKind::String) return failHere(std::string("expected ") + what);
    out = advance().text;
    return true;
  }

  // The spelling is not remembered, so a block opened with '{' may be closed with END.
  bool blockStart() {
    if (current().kind == TokenKind::LeftBrace || atWord("BEGIN")) {
      advance();
      return true;
    }
    return failHere("expected BEGIN or '{'");
  }
  bool atBlockEnd() const { return current().kind == TokenKind::RightBrace || atWord("END"); }

  void skipMemoryOptions() {
    while (current().kind == TokenKind::Word && isMemoryOption(current().text)) advance();
  }

  // expr := sum { '|' sum }
  bool expression(std::int64_t& value) {
    if (!sum(value)) return false;
    while (current().kind == TokenKind::Pipe) {
      advance();
      std::int64_t rhs = 0;
      if (!sum(rhs)) return false;
      // Both sides are cut to 32 bits, so a joined value is never negative: -1 | 0 gives
      // 0xFFFFFFFF, while -1 alone stays -1. smallNumber accepts the second but not the first.
      value = std::int64_t(std::uint32_t(value) | std::uint32_t(rhs));
    }
    return true;
  }
  // sum := unary { '+' unary }, kept within 32 bits
  bool sum(std::int64_t& value) {
    if (!unary(value)) return false;
    while (current().kind == TokenKind::Plus) {
      const Token& at = advance();
      std::int64_t rhs = 0;
      if (!unary(rhs)) return false;
      value += rhs;
      // Checking after each addition keeps the running sum far from the limits of 64 bits.
      // 0xFFFFFFFF + 1 fails here, at the line of the '+'.
      if (value < -0xFFFFFFFFLL || value > 0xFFFFFFFFLL)
        return fail(at, "number does not fit in 32 bits");
    }
    return true;
  }
  // Signs nest from the right: in -~0 the inner ~0 gives 0xFFFFFFFF first, and the minus then
  // makes it -0xFFFFFFFF.
  bool unary(std::int64_t& value) {
    switch (current().kind) {
      case TokenKind::Minus:
        advance();
        if (!unary(value)) return false;
        value = -value;
        return true;
      case TokenKind::Tilde:
        advance();
        if (!unary(value)) return false;
        // Flips 32 bits and widens without a sign, so ~5 is 0xFFFFFFFA and not -6.
        value = std::int64_t(~std::uint32_t(value));
        return true;
      case TokenKind::LeftParen:
        advance();
        // Starts again at the loosest level, so (1 | 1) + 1 is 2, while 1 | 1 + 1 is 3.
        return expression(value) && expect(TokenKind::RightParen, "')'");
      case TokenKind::Number:
        value = advance().value;
        return true;
      default:
        return failHere("expected a number");
    }
  }

  // A number for an id, a position or a size: 16 bits, signed or not.
  bool smallNumber(int& out, const char* what) {
    // Taken before the expression is read, so a range error names the line where the number
    // starts.
    const Token& at = current();
    std::int64_t value = 0;
    if (!expression(value)) return false;
    // -1 and 65535 both pass and stay different ints; 70000 fails. out is written only on success.
    if (value < -32768 || value > 65535)
      return fail(at, std::string(what) + " out of range: " + std::to_string(value));
    out = int(value);
    return true;
  }
  bool style(std::uint32_t& out) {
    const Token& at = current();
    std::int64_t value = 0;
    if (!expression(value)) return false;
    // A negative style keeps its 32-bit pattern, so -1 becomes 0xFFFFFFFF. The lower bound is
    // still needed because sum lets values through down to -0xFFFFFFFF.
    if (value < -0x80000000LL || value > 0xFFFFFFFFLL) return fail(at, "style out of range");
    out = std::uint32_t(value);
    return true;
  }
  bool rectangle(int& x, int& y, int& w, int& h) {
    return smallNumber(x, "x") && comma() && smallNumber(y, "y") && comma() &&
           smallNumber(w, "width") && comma() && smallNumber(h, "height");
  }

  // Names are compared with their case and within one type only, so a menu and a dialog may both
  // be called MAIN.
  template <class T>
  bool checkUnique(const std::vector<T>& items, const std::string& name, const Token& at,
                   const char* type) {
    for (const T& item : items)
      if (item.name == name) return fail(at, std::string("duplicate ") + type + " '" + name + "'");
    return true;
  }

  // Consumes the name before looking at the type, so even a word such as MENU can name a resource.
  // The type word then picks the method that reads the rest.
  void resource() {
    const Token& nameToken = advance();
    std::string name;
    // A number names the resource by its decimal value: 0x10 and 16 give the same name "16", and a
    // #define name gives its number, not its own spelling.
    if (nameToken.kind == TokenKind::Word)
      name = nameToken.text;
    else if (nameToken.kind == TokenKind::Number)
      name = std::to_string(nameToken.value);
    else {
      fail(nameToken, "expected a resource name");
      return;
    }
    const Token& typeToken = current();
    if (atWord("MENU")) {
      advance();
      if (checkUnique(table_.menus, name, nameToken, "MENU")) menu(name);
    } else if (atWord("ICON")) {
      advance();
      if (checkUnique(table_.icons, name, nameToken, "ICON")) binary(name, table_.icons, true);
    } else if (atWord("BITMAP")) {
      advance();
      if (checkUnique(table_.bitmaps, name, nameToken, "BITMAP"))
        binary(name, table_.bitmaps, false);
    } else if (atWord("DIALOG")) {
      advance();
      if (checkUnique(table_.dialogs, name, nameToken, "DIALOG")) dialog(name);
    } else if (typeToken.kind == TokenKind::Word) {
      fail(typeToken, "unknown resource type '" + typeToken.text + "'");
    } else {
      failHere("expected a resource type after '" + name + "'");
    }
  }

  // Loads the file during parsing and adds it to the table only after its first bytes have been
  // checked.
  void binary(const std::string& name, std::vector<BinaryResource>& into, bool icon) {
    skipMemoryOptions();
    const Token& fileToken = current();
    std::string file;
    if (!string(file, "a file name")) return;
    std::optional<std::vector<std::uint8_t>> bytes = loadFile_(file);
    if (!bytes) {
      fail(fileToken, "cannot read '" + file + "'");
      return;
    }
    const std::vector<std::uint8_t>& b = *bytes;
    // An icon file starts with a zero word and then the type 1, low byte first, in a header of six
    // bytes. The size tests come first so that the indexing stays in range. Nothing after these
    // leading bytes is checked.
    bool valid = icon ? (b.size() >= 6 && b[0] == 0 && b[1] == 0 && b[2] == 1 && b[3] == 0)
                      : (b.size() >= 2 && b[0] == 'B' && b[1] == 'M');
    if (!valid) {
      fail(fileToken, "'" + file + "' is not " + (icon ? "an icon file" : "a bitmap file"));
      return;
    }
    // b refers to the bytes that are moved away here, so it must not be read after this line.
    into.push_back(BinaryResource{name, std::move(*bytes)});
  }

  void menu(const std::string& name) {
    skipMemoryOptions();
    MenuTemplate menu;
    menu.name = name;
    if (menuItems(menu.items, 0)) table_.menus.push_back(std::move(menu));
  }

  // Fills items from one block and calls itself for each pop-up. After a failure items may be
  // partly filled; menu() then drops the whole template.
  bool menuItems(std::vector<MenuItemTemplate>& items, int depth) {
    if (depth >= MAX_MENU_DEPTH) return failHere("menus nested too deeply");
    if (!blockStart()) return false;
    while (!atBlockEnd()) {
      const Token& keyword = current();
      MenuItemTemplate item;
      if (atWord("MENUITEM")) {
        advance();
        if (atWord("SEPARATOR")) {
          advance();
          item.separator = true;
        } else if (!string(item.text, "the item's text or SEPARATOR") || !comma() ||
                   !smallNumber(item.id, "command number")) {
          return false;
        }
      } else if (atWord("POPUP")) {
        advance();
        if (!string(item.text, "the pop-up's text")) return false;
        if (!menuItems(item.items, depth + 1)) return false;
        // Reported at the POPUP keyword, although the lack of items shows only at the end of the
        // block. A top-level menu without items is accepted.
        if (item.items.empty()) return fail(keyword, "the pop-up '" + item.text + "' has no items");
      } else {
        return failHere("expected MENUITEM, POPUP or END");
      }
      // Catches options such as GRAYED after the command number, which the next pass would only
      // report as a missing MENUITEM.
      if (current().kind == TokenKind::Comma)
        return failHere("menu item options are not supported");
      items.push_back(std::move(item));
    }
    advance();
    return true;
  }

  void dialog(const std::string& name) {
    skipMemoryOptions();
    DialogTemplate dialog;
    dialog.name = name;
    if (!rectangle(dialog.x, dialog.y, dialog.width, dialog.height)) return;
    // The header statements may come in any order, none is required, and a repeated one overwrites
    // the earlier value. The loop stops at BEGIN or at anything that is not a word, such as '{',
    // and blockStart judges that token.
    while (current().kind == TokenKind::Word && !atWord("BEGIN")) {
      const Token& statement = advance();
      bool ok = true;
      if (sameWord(statement.text, "STYLE")) {
        ok = style(dialog.style);
      } else if (sameWord(statement.text, "CLASS")) {
        ok = string(dialog.className, "the class name");
      } else if (sameWord(statement.text, "CAPTION")) {
        ok = string(dialog.caption, "the caption");
      } else if (sameWord(statement.text, "FONT")) {
        ok = smallNumber(dialog.fontSize, "font size") && comma() &&
             string(dialog.fontName, "the font's name");
      } else {
        fail(statement, "unknown dialog statement '" + statement.text + "'");
        return;
      }
      if (!ok) return;
    }
    if (!blockStart()) return;
    while (!atBlockEnd()) {
      DialogControlTemplate control;
      // The local variable hides the method of the same name, hence this->.
      if (!this->control(control)) return;
      dialog.controls.push_back(std::move(control));
    }
    advance();
    table_.dialogs.push_back(std::move(dialog));
  }

  // The optional style at the end of a shorthand statement.
  bool optionalStyle(DialogControlTemplate& control, std::uint32_t defaultStyle) {
    control.style = defaultStyle;
    if (current().kind != TokenKind::Comma) return true;
    advance();
    std::uint32_t given = 0;
    if (!style(given)) return false;
    // The given style replaces the default instead of adding to it: LTEXT with the style 0 ends as
    // 0x50000000, without WS_GROUP.
    control.style = given | WS_CHILD_VISIBLE;
    return true;
  }

  // Reads one statement into c, which may be partly filled after a failure; dialog() then discards
  // it.
  bool control(DialogControlTemplate& c) {
    if (current().kind != TokenKind::Word) return failHere("expected a control statement or END");
    const Token& keyword = advance();
    const std::string word = upper(keyword.text);
    if (word == "CONTROL") {
      if (!string(c.text, "the control's text") || !comma() || !smallNumber(c.id, "id") || !comma())
        return false;
      // A quoted class keeps its spelling, while an unquoted one must be a known keyword and is
      // stored in upper case, so button becomes BUTTON.
      if (current().kind == TokenKind::String) {
        c.className = advance().text;
      } else if (current().kind == TokenKind::Word && isClassKeyword(current().text)) {
        c.className = upper(advance().text);
      } else {
        return failHere("expected the control's class");
      }
      // Here the style is required and comes before the rectangle. It bypasses optionalStyle, so
      // no bits are added to it.
      return comma() && style(c.style) && comma() && rectangle(c.x, c.y, c.width, c.height);
    }
    if (word == "LTEXT" || word == "CTEXT" || word == "RTEXT") {
      c.className = "STATIC";
      // The value goes into the low bits of the default, so RTEXT gets 0x50020002. A style given
      // in the statement replaces the alignment as well.
      std::uint32_t alignment = word == "LTEXT" ? 0 : word == "CTEXT" ? 1 : 2;
      return string(c.text, "the control's text") && comma() && smallNumber(c.id, "id") &&
             comma() && rectangle(c.x, c.y, c.width, c.height) &&
             optionalStyle(c, 0x50020000 | alignment);  // WS_GROUP | SS_LEFT/CENTER/RIGHT
    }
    if (word == "ICON") {
      c.className = "STATIC";
      // The text holds the name of an icon, not a caption, and APP_ICON with or without quotes
      // gives the same text.
      if (current().kind == TokenKind::String || current().kind == TokenKind::Word)
        c.text = advance().text;
      else
        return failHere("expected the icon's name");
      if (!comma() || !smallNumber(c.id, "id") || !comma() || !smallNumber(c.x, "x") || !comma() ||
          !smallNumber(c.y, "y"))
        return false;
      c.style = 0x50000003;  // SS_ICON
      // The size may be left out, and width and height then keep the template's defaults. A style
      // can only follow a size.
      if (current().kind != TokenKind::Comma) return true;
      advance();
      return smallNumber(c.width, "width") && comma() && smallNumber(c.height, "height") &&
             optionalStyle(c, 0x50000003);
    }
    // The remaining statements share one layout without a text, so they differ only in class and
    // default style.
    std::uint32_t defaultStyle = 0;
    if (word == "EDITTEXT") {
      c.className = "EDIT";
      defaultStyle = 0x50810000;  // WS_BORDER | WS_TABSTOP | ES_LEFT
    } else if (word == "LISTBOX") {
      c.className = "LISTBOX";
      defaultStyle = 0x50A00001;  // WS_BORDER | WS_VSCROLL | LBS_NOTIFY
    } else if (word == "COMBOBOX") {
      c.className = "COMBOBOX";
      defaultStyle = 0x50010001;  // WS_TABSTOP | CBS_SIMPLE
    } else {
      return fail(keyword, "unknown control statement '" + keyword.text + "'");
    }
    return smallNumber(c.id, "id") && comma() && rectangle(c.x, c.y, c.width, c.height) &&
           optionalStyle(c, defaultStyle);
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  const FileLoader& loadFile_;
  platform::ResourceTable table_;
  std::optional<ScriptError> error_;
};

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::map<std::string, std::int64_t>& standardNames() {
  static const std::map<std::string, std::int64_t> names = {{"ID_OK", platform::ID_OK},
                                                            {"ID_CANCEL", platform::ID_CANCEL},
                                                            {"ID_HELP", platform::ID_HELP}};
  return names;
}

ParseResult parseResourceScript(std::string_view text, const FileLoader& loadFile) {
  LexResult lexed = tokenize(text, standardNames());
  // Tokens are sure to end with End only when there is no error, and the Parser relies on that.
  // The caller gets an empty table and no names.
  if (lexed.error) {
    ParseResult result;
    result.error = lexed.error;
    return result;
  }
  ParseResult result = Parser(std::move(lexed.tokens), loadFile).run();
  // The names are handed over even when parsing failed.
  result.names = std::move(lexed.names);
  return result;
}

}  // namespace qwell::rc
