// SPDX-License-Identifier: MIT

#include "resources/compiler/rc_parser.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace qwell::rc {
namespace {

// Files the scripts may name, kept in memory.
FileLoader fakeFiles() {
  return [](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
    // The parser looks at leading bytes, not at file extensions, so not-an-icon.ico holds bitmap
    // bytes under an icon's name. The final 42 in a.ico marks the end of the data for a later
    // check.
    static const std::map<std::string, std::vector<std::uint8_t>> files = {
        {"a.ico", {0, 0, 1, 0, 1, 0, 42}},
        {"b.bmp", {'B', 'M', 7}},
        {"not-an-icon.ico", {'B', 'M', 7}},
    };
    auto found = files.find(name);
    // An absent name gives no value at all, which the parser turns into its "cannot read" error.
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
}

// The temporary loader lives until the call returns, which is long enough for the parser's
// reference to it.
ParseResult parse(std::string_view text) {
  return parseResourceScript(text, fakeFiles());
}

// Mixes braces with BEGIN and END at different levels, and puts a pop-up inside a pop-up to
// exercise the recursion.
TEST(RcParser, ReadsNestedMenusWithSeparatorsAndEscapes) {
  // In a raw string the \t stays a backslash and a letter, so decoding the escape is left to the
  // tokenizer.
  ParseResult result = parse(R"(
    // a comment
    MAIN MENU DISCARDABLE
    {
      POPUP "&File" BEGIN
        MENUITEM "&Open\tCtrl+O", 102
        MENUITEM SEPARATOR
        POPUP "&More" { MENUITEM "Say ""hi""", 7 }
      END
      /* a block
         comment */
      MENUITEM "&Last", 0x10
    }
  )");
  // The message is evaluated only when the assertion fails, so an empty optional is not read here.
  // ASSERT also ends the test before the lookups below.
  ASSERT_FALSE(result.error) << result.error->message;
  const platform::MenuTemplate* menu = result.table.findMenu("MAIN");
  // Must be an ASSERT, since the next lines read through the pointer.
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->items.size(), 2u);
  const platform::MenuItemTemplate& file = menu->items[0];
  EXPECT_EQ(file.text, "&File");
  ASSERT_TRUE(file.isPopup());
  ASSERT_EQ(file.items.size(), 3u);
  // This \t is a real tab, unlike the two characters in the script.
  EXPECT_EQ(file.items[0].text, "&Open\tCtrl+O");
  EXPECT_EQ(file.items[0].id, 102);
  EXPECT_TRUE(file.items[1].separator);
  ASSERT_TRUE(file.items[2].isPopup());
  EXPECT_EQ(file.items[2].items[0].text, "Say \"hi\"");
  // The script writes 0x10, so this also covers hexadecimal command numbers.
  EXPECT_EQ(menu->items[1].id, 16);
  EXPECT_FALSE(menu->items[1].isPopup());
}

TEST(RcParser, ReadsIconsAndBitmapsWithNumericNames) {
  // PRELOAD stands between the type and the file name and must be skipped for the string to be
  // found.
  ParseResult result = parse("APP_ICON ICON \"a.ico\"\n1123 BITMAP PRELOAD \"b.bmp\"\n");
  ASSERT_FALSE(result.error) << result.error->message;
  ASSERT_NE(result.table.findIcon("APP_ICON"), nullptr);
  // The last byte shows that the file's data reaches the table to its end, beyond the header that
  // the parser checks.
  EXPECT_EQ(result.table.findIcon("APP_ICON")->bytes.back(), 42);
  // The script's number 1123 is looked up as text, because resource names are stored as strings.
  ASSERT_NE(result.table.findBitmap("1123"), nullptr);
  EXPECT_EQ(result.table.findBitmap("1123")->bytes.size(), 3u);
}

// Covers a full dialog header and the long CONTROL form, with both quoted and unquoted classes.
TEST(RcParser, ReadsDialogHeaderAndControlsInOrder) {
  ParseResult result = parse(R"(
    BOX DIALOG 185, 40, 145, 79
    STYLE 0x80000000 | 0xC00000 | 0x80000 | 0xC0
    CLASS "BORDLG"
    CAPTION "A Box"
    FONT 8, "Helv"
    BEGIN
      CONTROL "", 102, "COMBOBOX", 0x50210802, 12, 20, 123, 123
      CONTROL "Cap", -1, "BorShade", 0x50008101, 7, 6, 133, 33
      CONTROL "Ok", 1, BUTTON, 0x50010000L, 6, 49, 36, 24
    END
  )");
  ASSERT_FALSE(result.error) << result.error->message;
  const platform::DialogTemplate* box = result.table.findDialog("BOX");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->className, "BORDLG");
  EXPECT_EQ(box->caption, "A Box");
  EXPECT_EQ(box->fontSize, 8);
  EXPECT_EQ(box->fontName, "Helv");
  // The four parts joined: 0x80000000 | 0xC00000 | 0x80000 | 0xC0 is 0x80C800C0.
  EXPECT_EQ(box->style, 0x80C800C0u);
  EXPECT_EQ((std::array{box->x, box->y, box->width, box->height}), (std::array{185, 40, 145, 79}));
  ASSERT_EQ(box->controls.size(), 3u);
  const platform::DialogControlTemplate& shade = box->controls[1];
  // The mixed case must survive, since a quoted class is not changed to upper case.
  EXPECT_EQ(shade.className, "BorShade");
  EXPECT_EQ(shade.text, "Cap");
  // A lone -1 keeps its sign and is not turned into 65535.
  EXPECT_EQ(shade.id, -1);
  EXPECT_EQ(shade.style, 0x50008101u);
  EXPECT_EQ((std::array{shade.x, shade.y, shade.width, shade.height}), (std::array{7, 6, 133, 33}));
  // This class was written without quotes, and the style before its position carries an L suffix.
  EXPECT_EQ(box->controls[2].className, "BUTTON");
  EXPECT_EQ(box->controls[0].style, 0x50210802u);
}

// Puts each statement alone into a small dialog, so a failure points to one shorthand. The
// statement is added to each message for the same reason.
TEST(RcParser, ShorthandControlsTakeTheirClassAndDefaultStyle) {
  struct Case {
    const char* statement;
    const char* className;
    const char* text;
    int id;
    std::uint32_t style;
    int width;
  };
  // The rows cover each shorthand with its default style, the icon name with and without quotes,
  // and an icon without a size, whose width stays 0. The last row shows that a given 0 counts as a
  // style and removes the default's WS_GROUP.
  const Case cases[] = {
      {"LTEXT \"Left\", -1, 1, 2, 30, 8", "STATIC", "Left", -1, 0x50020000, 30},
      {"CTEXT \"Mid\", 5, 1, 2, 30, 8", "STATIC", "Mid", 5, 0x50020001, 30},
      {"RTEXT \"Right\", 5, 1, 2, 30, 8", "STATIC", "Right", 5, 0x50020002, 30},
      {"ICON \"APP_ICON\", -1, 1, 2, 18, 20", "STATIC", "APP_ICON", -1, 0x50000003, 18},
      {"ICON APP_ICON, -1, 1, 2", "STATIC", "APP_ICON", -1, 0x50000003, 0},
      {"LISTBOX 101, 1, 2, 80, 137", "LISTBOX", "", 101, 0x50A00001, 80},
      {"EDITTEXT 103, 1, 2, 135, 12", "EDIT", "", 103, 0x50810000, 135},
      {"COMBOBOX 102, 1, 2, 40, 50", "COMBOBOX", "", 102, 0x50010001, 40},
      // A given style is taken as written, with child and visible added.
      {"COMBOBOX 102, 1, 2, 40, 50, 0x00210803", "COMBOBOX", "", 102, 0x50210803, 40},
      {"LTEXT \"L\", -1, 1, 2, 30, 8, 0", "STATIC", "L", -1, 0x50000000, 30},
  };
  for (const Case& c : cases) {
    std::string script = std::string("D DIALOG 0, 0, 10, 10\nBEGIN\n") + c.statement + "\nEND\n";
    ParseResult result = parse(script);
    ASSERT_FALSE(result.error) << c.statement << ": " << result.error->message;
    // The checked at() throws if the dialog or the control is absent, where plain indexing would
    // be undefined.
    const platform::DialogControlTemplate& control = result.table.dialogs.at(0).controls.at(0);
    EXPECT_EQ(control.className, c.className) << c.statement;
    EXPECT_EQ(control.text, c.text) << c.statement;
    EXPECT_EQ(control.id, c.id) << c.statement;
    EXPECT_EQ(control.style, c.style) << c.statement;
    // The same position is used in each row, so it needs no field in Case.
    EXPECT_EQ(control.x, 1) << c.statement;
    EXPECT_EQ(control.y, 2) << c.statement;
    EXPECT_EQ(control.width, c.width) << c.statement;
  }
}

// Covers errors from both the tokenizer and the parser, which reach the caller through the same
// field.
TEST(RcParser, ReportsErrorsAtTheirLine) {
  struct Case {
    const char* script;
    int line;
    const char* message;  // a part of the message
  };
  const Case cases[] = {
      {"M MENU\nBEGIN\n  MENUITEM \"x\" 101\nEND\n", 3, "expected ','"},
      {"M MENU\nBEGIN\n  MENUITEM \"x\", 101, GRAYED\nEND\n", 3, "options are not supported"},
      {"M MENU\nBEGIN\n  POPUP \"p\"\n  BEGIN\n  END\nEND\n", 3, "has no items"},
      {"M MENU\nBEGIN\n  MENUITEM \"x\", 101\n", 4, "at the end of the script"},
      {"M MENU\nBEGIN\n  MENUITEM \"unclosed, 101\nEND\n", 3, "unterminated string"},
      {"\n\n/* never\nclosed\n", 3, "unterminated comment"},
      {"#include <windows.h>\n", 1, "'#include' is not supported"},
      {"#define A 1\n\n#define A 2\n", 3, "'A' is defined twice"},
      {"#define ID_OK 5\n", 1, "'ID_OK' is a standard name"},
      {"\n#define A\n", 2, "expected a number after #define A"},
      {"#define 7 1\n", 1, "expected a name after #define"},
      {"#define A 1 | 2\n", 1, "unexpected text after #define A"},
      {"#define A 0x100000000\n", 1, "32 bits"},
      {"#define A -0x80000001\n", 1, "32 bits"},
      {"M MENU # define A 1\n", 1, "only at the start of a line"},
      // A name stands for its number only after its line, and with its case.
      {"M MENU\nBEGIN\n  MENUITEM \"x\", A\nEND\n#define A 1\n", 3, "expected a number"},
      {"#define A 1\nM MENU\nBEGIN\n  MENUITEM \"x\", a\nEND\n", 4, "expected a number"},
      {"D DIALOG 1, 2, 3, 4\nSTYLE 0xFFFFFFFF +\n 1\nBEGIN\nEND\n", 2, "32 bits"},
      {"I ICON \"a.ico\"\n\nI ICON \"a.ico\"\n", 3, "duplicate ICON 'I'"},
      {"\nI ICON \"missing.ico\"\n", 2, "cannot read 'missing.ico'"},
      {"I ICON \"not-an-icon.ico\"\n", 1, "is not an icon file"},
      {"B BITMAP \"a.ico\"\n", 1, "is not a bitmap file"},
      {"X STRINGTABLE\n", 1, "unknown resource type 'STRINGTABLE'"},
      {"D DIALOG 1, 2, 3\nBEGIN\nEND\n", 2, "expected ','"},
      {"D DIALOG 1, 2, 3, 4\nSTYLE 0x80C800C0\nMENU M\nBEGIN\nEND\n", 3,
       "unknown dialog statement 'MENU'"},
      {"D DIALOG 1, 2, 3, 4\nBEGIN\n  CONTROL \"\", 1, 2, 0, 1, 2, 3, 4\nEND\n", 3,
       "expected the control's class"},
      {"D DIALOG 1, 2, 3, 4\nBEGIN\n  PUSHBOX 1, 2, 3, 4, 5\nEND\n", 3,
       "unknown control statement 'PUSHBOX'"},
      {"D DIALOG 1, 2, 3, 4\nBEGIN\n  LTEXT \"a\", 70000, 1, 2, 3, 4\nEND\n", 3, "out of range"},
      {"D DIALOG 1, 2, 3, 4\nSTYLE 0x100000000\nBEGIN\nEND\n", 2, "32 bits"},
      {"D DIALOG 1, 2, 3, 4\nSTYLE 0x50 @\nBEGIN\nEND\n", 2, "unexpected character '@'"},
      {"D DIALOG 1, 2, 3, 4\nCAPTION \"bad \\q\"\nBEGIN\nEND\n", 2, "unknown escape"},
  };
  for (const Case& c : cases) {
    ParseResult result = parse(c.script);
    // Must stop the test, because the following lines read the error.
    ASSERT_TRUE(result.error) << c.script;
    EXPECT_EQ(result.error->line, c.line) << c.script;
    // Only a part of the message is compared, so its wording may change around that part.
    EXPECT_NE(result.error->message.find(c.message), std::string::npos)
        << c.script << " gave: " << result.error->message;
  }
}

TEST(RcParser, NamedNumbersStandForTheirNumbersEverywhere) {
  ParseResult result = parse(R"(
#define CM_OPEN 102   // a comment may follow
  #define FIRST_FIELD 0x64
#define PICTURE -1
#define BIG 0xFFFFFFFF
#define PICTURE_BITMAP 1123
    M MENU BEGIN POPUP "&File" BEGIN MENUITEM "&Open", CM_OPEN END END
    PICTURE_BITMAP BITMAP "b.bmp"
    D DIALOG 1, 2, 3, 4
    STYLE BIG
    BEGIN
      CONTROL "Text", FIRST_FIELD + 1, "BorStatic", 0x50000000, 1, 2, 3, 4
      CONTROL "", PICTURE, "BorShade", 0x50000000 | 2 + 1, 1, 2, 3, 4
      CONTROL "", ID_HELP, "BorBtn", 0x50010000, 1, 2, 3, 4
      LISTBOX ID_OK + ID_CANCEL, 1, 2, 3, 4
    END
  )");
  ASSERT_FALSE(result.error) << result.error->line << ": " << result.error->message;
  EXPECT_EQ(result.table.menus.at(0).items.at(0).items.at(0).id, 102);
  // The resource is found under the number that PICTURE_BITMAP stands for, not under that word.
  EXPECT_NE(result.table.findBitmap("1123"), nullptr);
  const platform::DialogTemplate& dialog = result.table.dialogs.at(0);
  // The largest 32-bit value passes the style's range check without losing bits.
  EXPECT_EQ(dialog.style, 0xFFFFFFFFu);
  ASSERT_EQ(dialog.controls.size(), 4u);
  // FIRST_FIELD is 0x64, which is 100, and the script adds 1.
  EXPECT_EQ(dialog.controls[0].id, 101);
  EXPECT_EQ(dialog.controls[1].id, -1);
  EXPECT_EQ(dialog.controls[1].style, 0x50000003u);  // + binds closer than |
  EXPECT_EQ(dialog.controls[2].id, 998);
  // ID_OK + ID_CANCEL is 1 + 2, so standard names work inside expressions as well.
  EXPECT_EQ(dialog.controls[3].id, 3);
  // The script's own names, in its order and with their lines; the
  // standard ones are not among them.
  std::vector<std::tuple<std::string, std::int64_t, int>> names;
  // NamedNumber has no comparison of its own, so its fields are copied into tuples that can be
  // compared as one list.
  for (const NamedNumber& n : result.names) names.emplace_back(n.name, n.value, n.line);
  EXPECT_EQ(names,
            (std::vector<std::tuple<std::string, std::int64_t, int>>{{"CM_OPEN", 102, 2},
                                                                     {"FIRST_FIELD", 100, 3},
                                                                     {"PICTURE", -1, 4},
                                                                     {"BIG", 0xFFFFFFFF, 5},
                                                                     {"PICTURE_BITMAP", 1123, 6}}));
}

// The script opens a thousand pop-ups and closes none. The depth limit must stop it at the eighth,
// long before the parser could reach the end of the script and complain about that instead.
TEST(RcParser, RefusesMenusNestedWithoutEnd) {
  std::string script = "M MENU BEGIN\n";
  for (int i = 0; i < 1000; ++i) script += "POPUP \"p\" BEGIN\n";
  ParseResult result = parse(script);
  ASSERT_TRUE(result.error);
  EXPECT_NE(result.error->message.find("nested too deeply"), std::string::npos);
}

}  // namespace
}  // namespace qwell::rc
