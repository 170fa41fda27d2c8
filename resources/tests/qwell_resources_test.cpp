// SPDX-License-Identifier: MIT
// The compiled resource table holds what the program's dialogs and menus
// are built from; these checks hold it to the layouts the program expects.

#include "resources/qwell_resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/image/image.h"

namespace qwell {
namespace {

using platform::DialogControlTemplate;
using platform::DialogTemplate;
using platform::MenuItemTemplate;

TEST(QwellResources, MenuHoldsEveryItemInOrder) {
  const platform::MenuTemplate* menu = qwellResources().findMenu("QWELL_MENU");
  ASSERT_NE(menu, nullptr);
  // {pop-up or item text, command}; a separator is {"-", 0}, a pop-up {text, -1}.
  const std::vector<std::pair<std::string, int>> expected = {
      {"&File", -1},
      {"&New Dictionary", 101},
      {"&Open Dictionary...", 102},
      {"&Save Dictionary...", 103},
      {"-", 0},
      {"E&xit", 108},
      {"&Dictionary", -1},
      {"&Brief List...", 109},
      {"&Full list...", 110},
      {"-", 0},
      {"&Delete word", 104},
      {"&Correct Spelling Mistake", 105},
      {"-", 0},
      {"&Statistics...", 112},
      {"&Explain Last Reply...", 113},
      {"&Undo", 114},
      {"&Import", -1},
      {"&Import Text File...", 111},
      {"&Help", -1},
      {"&Index\tF1", 901},
      {"&How QWELL Works", 903},
      {"&Using help", 905},
      {"-", 0},
      {"&About QWELL...", 999},
  };
  std::vector<std::pair<std::string, int>> actual;
  for (const MenuItemTemplate& popup : menu->items) {
    ASSERT_TRUE(popup.isPopup()) << popup.text;
    actual.emplace_back(popup.text, -1);
    for (const MenuItemTemplate& item : popup.items) {
      EXPECT_FALSE(item.isPopup()) << item.text;
      if (item.separator)
        actual.emplace_back("-", 0);
      else
        actual.emplace_back(item.text, item.id);
    }
  }
  EXPECT_EQ(actual, expected);
}

// {class, id, x, y, w, h, style}
using Control = std::tuple<std::string, int, int, int, int, int, std::uint32_t>;

std::vector<Control> controlsOf(const DialogTemplate& dialog) {
  std::vector<Control> controls;
  for (const DialogControlTemplate& c : dialog.controls)
    controls.emplace_back(c.className, c.id, c.x, c.y, c.width, c.height, c.style);
  return controls;
}

struct DialogCase {
  const char* name;
  const char* caption;
  const char* fontName;
  int fontSize;
  std::array<int, 4> place;
  std::uint32_t style;
  std::vector<Control> controls;
};

TEST(QwellResources, DialogsHoldEveryControlInTemplateOrder) {
  const std::vector<DialogCase> cases = {
      {"ABOUT_QWELL",
       "About QWELL",
       "Helv",
       8,
       {63, 19, 208, 219},
       0x80C800C0,
       {{"BorBtn", 123, 19, 10, 170, 24, 0x50018000},
        {"BorShade", -1, 10, 5, 188, 73, 0x50008001},
        {"STATIC", -1, 28, 45, 152, 8, 0x50020001},
        {"STATIC", -1, 32, 36, 144, 8, 0x50020001},
        {"STATIC", -1, 28, 57, 152, 8, 0x50020001},
        {"STATIC", -1, 28, 67, 152, 8, 0x50020000},
        {"BorShade", -1, 3, 85, 202, 99, 0x50008006},
        {"BorShade", -1, 0, 81, 208, 4, 0x50000002},
        {"BorBtn", 1, 47, 192, 36, 24, 0x50010000},
        {"BorShade", -1, 0, 189, 208, 3, 0x50000002},
        {"STATIC", -1, 6, 96, 195, 25, 0x50020000},
        {"STATIC", -1, 6, 120, 195, 17, 0x50020000},
        {"STATIC", -1, 6, 139, 195, 25, 0x50020000},
        {"STATIC", -1, 6, 164, 192, 18, 0x50020000},
        {"BorShade", -1, 3, 137, 200, 3, 0x50000002},
        {"BorBtn", 998, 125, 192, 36, 24, 0x50010000}}},
      {"MESS_DIALOG",
       "",
       "MS Sans Serif",
       14,
       {74, 24, 82, 17},
       0x904401C0,
       {{"BorShade", 101, 3, 3, 78, 13, 0x50008001}, {"BorStatic", 102, 9, 5, 65, 8, 0x50000001}}},
      {"DICTIONARY",
       "QWELL's Vocabulary List",
       "Helv",
       8,
       {84, 30, 155, 175},
       0x80C800C0,
       {{"BorStatic", 100, 70, 17, 23, 8, 0x50000000},
        {"LISTBOX", 101, 11, 29, 80, 137, 0x50A00001},
        {"BorShade", -1, 6, 5, 90, 164, 0x50008001},
        {"BorBtn", 1, 108, 145, 36, 24, 0x50010000},
        {"BorShade", -1, 103, 6, 46, 106, 0x50008006},
        {"STATIC", -1, 107, 35, 38, 74, 0x50020000},
        {"BorBtn", 998, 108, 117, 36, 24, 0x50010000},
        {"STATIC", -1, 116, 11, 18, 20, 0x50000003},
        {"BorShade", -1, 99, 0, 2, 178, 0x50000003},
        {"STATIC", -1, 9, 17, 59, 8, 0x50020000}}},
      {"FULL_LIST",
       "QWELL's Full Dictionary and Links",
       "Helv",
       8,
       {86, 31, 152, 175},
       0x80C800C0,
       {{"BorStatic", 100, 69, 5, 23, 8, 0x50000000},
        {"LISTBOX", 101, 10, 62, 79, 107, 0x50A00001},
        {"COMBOBOX", 102, 9, 30, 80, 123, 0x50210803},
        {"BorBtn", 1, 106, 145, 36, 24, 0x50010000},
        {"BorBtn", 998, 106, 117, 36, 24, 0x50010000},
        {"BorShade", -1, 5, 49, 89, 121, 0x50008001},
        {"BorShade", -1, 101, 6, 46, 106, 0x50008006},
        {"STATIC", -1, 105, 35, 41, 74, 0x50020000},
        {"STATIC", -1, 114, 11, 18, 20, 0x50000003},
        {"BorShade", -1, 97, 0, 2, 178, 0x50000003},
        {"BorShade", -1, 5, 18, 89, 28, 0x50008001},
        {"STATIC", -1, 8, 5, 59, 8, 0x50020000},
        {"BorShade", -1, 5, 3, 89, 12, 0x50008006}}},
      {"DELETE_DIALOG",
       "DELETE WORD",
       "Helv",
       8,
       {185, 40, 145, 79},
       0x80C800C0,
       {{"COMBOBOX", 102, 12, 20, 123, 123, 0x50210802},
        {"BorShade", -1, 7, 6, 133, 33, 0x50008101},
        {"BorShade", -1, 0, 43, 146, 2, 0x50000002},
        {"BorBtn", 1, 6, 49, 36, 24, 0x50010000},
        {"BorBtn", 2, 46, 49, 36, 24, 0x50010000},
        {"BorBtn", 998, 103, 49, 36, 24, 0x50010000}}},
      {"CORRECT_DIALOG",
       "Correct Spelling",
       "Helv",
       8,
       {191, 38, 158, 120},
       0x80C800C0,
       {{"COMBOBOX", 102, 12, 20, 134, 123, 0x50210802},
        {"EDIT", 103, 13, 63, 135, 12, 0x50810000},
        {"BorShade", -1, 7, 6, 146, 33, 0x50008101},
        {"BorShade", -1, 0, 43, 160, 2, 0x50000002},
        {"BorBtn", 1, 11, 91, 36, 24, 0x50010000},
        {"BorBtn", 2, 52, 91, 36, 24, 0x50010000},
        {"BorShade", -1, 7, 48, 146, 33, 0x50008101},
        {"BorShade", -1, 0, 86, 159, 3, 0x50000002},
        {"BorBtn", 998, 112, 91, 36, 24, 0x50010000}}},
  };
  // Besides these, STATISTICS and EXPLAIN_REPLY, whose layout is free.
  EXPECT_EQ(qwellResources().dialogs.size(), cases.size() + 2);
  for (const DialogCase& c : cases) {
    const DialogTemplate* dialog = qwellResources().findDialog(c.name);
    ASSERT_NE(dialog, nullptr) << c.name;
    EXPECT_EQ(dialog->className, "BORDLG") << c.name;
    EXPECT_EQ(dialog->caption, c.caption) << c.name;
    EXPECT_EQ(dialog->fontName, c.fontName) << c.name;
    EXPECT_EQ(dialog->fontSize, c.fontSize) << c.name;
    EXPECT_EQ((std::array{dialog->x, dialog->y, dialog->width, dialog->height}), c.place) << c.name;
    EXPECT_EQ(dialog->style, c.style) << c.name;
    EXPECT_EQ(controlsOf(*dialog), c.controls) << c.name;
  }
}

TEST(QwellResources, StatisticsAndExplainHaveTheirFieldsOkAndHelp) {
  auto ids = [](const char* name) {
    std::set<int> found;
    for (const DialogControlTemplate& c : qwellResources().findDialog(name)->controls)
      found.insert(c.id);
    return found;
  };
  std::set<int> statistics = ids("STATISTICS");
  for (int id = 100; id <= 113; ++id) EXPECT_TRUE(statistics.count(id)) << id;
  for (int id : {1, 998}) EXPECT_TRUE(statistics.count(id)) << id;
  for (int id : {1, 100, 101, 102, 998}) EXPECT_TRUE(ids("EXPLAIN_REPLY").count(id)) << id;
}

const DialogControlTemplate& control(const char* dialog, std::size_t index) {
  return qwellResources().findDialog(dialog)->controls.at(index);
}

TEST(QwellResources, ControlsCarryTheTextsTheProgramShowsOrReplaces) {
  EXPECT_EQ(control("MESS_DIALOG", 1).text, "Loading Dictionary");
  EXPECT_EQ(control("DICTIONARY", 0).text, "Text");
  EXPECT_EQ(control("DICTIONARY", 2).text, "QWELL's current Dictionary");
  EXPECT_EQ(control("DICTIONARY", 5).text,
            "Select FULL LIST from the Dictionary menu, if you wish to see the word links also.");
  EXPECT_EQ(control("DICTIONARY", 7).text, "QWELL_ICON");
  EXPECT_EQ(control("DICTIONARY", 9).text, "Number of words:");
  EXPECT_EQ(control("FULL_LIST", 5).text, "Links from the word above");
  EXPECT_EQ(control("FULL_LIST", 7).text,
            "Select Brief List from the Dictionary Menu to simply list the vocabulary without "
            "the word links.");
  EXPECT_EQ(control("FULL_LIST", 8).text, "QWELL_ICON");
  EXPECT_EQ(control("FULL_LIST", 10).text, "Current Word");
  EXPECT_EQ(control("DELETE_DIALOG", 1).text, "Select a Word to Delete");
  EXPECT_EQ(control("CORRECT_DIALOG", 2).text, "Select a Word to Correct");
  EXPECT_EQ(control("CORRECT_DIALOG", 6).text, "Enter the correct spelling below");
  EXPECT_EQ(control("ABOUT_QWELL", 3).text.rfind("Version 1.0", 0), 0u);
}

TEST(QwellResources, EmbedsTheIconAndTheAboutPicture) {
  const platform::BinaryResource* iconFile = qwellResources().findIcon("QWELL_ICON");
  ASSERT_NE(iconFile, nullptr);
  std::optional<platform::Image> icon = platform::decodeIco(iconFile->bytes);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  EXPECT_EQ(platform::pixelAlpha(icon->at(0, 0)), 0);  // rounded corners
  EXPECT_EQ(platform::pixelAlpha(icon->at(16, 16)), 255);

  const platform::BinaryResource* bitmapFile = qwellResources().findBitmap("1123");
  ASSERT_NE(bitmapFile, nullptr);
  std::optional<platform::Image> bitmap = platform::decodeBmp(bitmapFile->bytes);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->width, 300);
  EXPECT_EQ(bitmap->height, 40);
  // A raised frame: lit from the top left.
  EXPECT_EQ(bitmap->at(0, 0), platform::rgbaPixel(255, 255, 255));
  EXPECT_EQ(bitmap->at(299, 39), platform::rgbaPixel(0, 0, 0));
  EXPECT_EQ(bitmap->at(152, 20), platform::rgbaPixel(192, 192, 192));
}

}  // namespace
}  // namespace qwell
