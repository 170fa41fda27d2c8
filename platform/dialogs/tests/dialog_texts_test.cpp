// SPDX-License-Identifier: MIT
// The program's own dialogs, laid out in cells: every text they show fits
// its control in whole words, captions fit their frames, and each dialog
// fits an 80-column terminal.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialogs/dialog_core.h"
#include "platform/dialogs/static_controls.h"
#include "resources/qwell_ids.h"
#include "resources/qwell_resources.h"

namespace qwell::platform {
namespace {

// Each resource named here is built into a DialogCore, painted once into a CellGrid, and then
// checked in two ways: by the rectangles its controls report and by the characters that landed in
// the cells. The parameterised tests share that dialog and grid through the fixture, which paints
// before a test body runs, and only read them. The two plain tests build their own dialogs,
// because one needs a particular pair of texts per dialog and the other must set a text before
// painting.
constexpr const char* DIALOGS[] = {"ABOUT_QWELL", "MESS_DIALOG",   "DICTIONARY",
                                   "FULL_LIST",   "DELETE_DIALOG", "CORRECT_DIALOG"};

// Splits on whitespace of any kind, so a line break in the text and a break made by wrapping
// compare alike.
std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Gives exactly one char per cell, so an offset found in the string is also a column of the grid.
// The tests that search or measure a row rely on this.
std::string rowText(const CellGrid& grid, int y) {
  std::string s;
  for (int x = 0; x < grid.width(); ++x) {
    char32_t c = grid.at(x, y).ch;
    s += c < 0x80 ? char(c) : '#';  // frames and pictures are not text
  }
  return s;
}

class ProgramDialogTexts : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const DialogTemplate* t = qwellResources().findDialog(GetParam());
    // A fatal failure here keeps the test body from running, so the tests use `dialog` without
    // checking it for null.
    ASSERT_NE(t, nullptr);
    dialog = std::make_unique<DialogCore>(*t);
    // The grid takes its size from the laid-out dialog, so this has to follow the construction and
    // come before the paint.
    grid = CellGrid(dialog->layoutSize());
    dialog->paint(grid, DialogLook::from(Theme(true)));
  }
  std::unique_ptr<DialogCore> dialog;
  CellGrid grid;
};

TEST_P(ProgramDialogTexts, EveryStaticTextShowsWholeInWholeWords) {
  for (const auto& c : dialog->controls()) {
    if (!dynamic_cast<const StaticControl*>(c.get()) || c->source().text.empty()) continue;
    const std::string& text = c->source().text;
    const CellRect& r = c->rect();
    // Wraps with the control's own width, then expects line i on row r.top + i of the painted
    // grid.
    std::vector<std::string> lines = wrapText(text, r.width());
    EXPECT_LE(int(lines.size()), r.height())
        << '"' << text << "\" is cut in " << r.width() << " columns";
    std::vector<std::string> shown;
    for (const std::string& line : lines)
      for (const std::string& w : wordsOf(line)) shown.push_back(w);
    // Compares word sequences, not strings: a word split over two lines arrives as two entries
    // where the source has one, and the vectors differ.
    EXPECT_EQ(shown, wordsOf(text)) << '"' << text << "\" breaks a word";
    // And no other control draws over it.
    for (int i = 0; i < int(lines.size()) && i < r.height(); ++i)
      EXPECT_NE(rowText(grid, r.top + i).find(lines[std::size_t(i)]), std::string::npos)
          << '"' << lines[std::size_t(i)] << "\" not on row " << r.top + i << ":\n"
          << rowText(grid, r.top + i);
  }
}

TEST_P(ProgramDialogTexts, FrameCaptionsShowWhole) {
  for (const auto& c : dialog->controls()) {
    if (c->source().className != "BorShade" || c->source().text.empty()) continue;
    // The caption must appear with a blank on both sides, so one that touches the frame line or
    // loses its last letter is not found.
    std::string caption = " " + c->source().text + " ";
    EXPECT_NE(rowText(grid, c->rect().top).find(caption), std::string::npos)
        << caption << " cut:\n"
        << rowText(grid, c->rect().top);
  }
}

TEST_P(ProgramDialogTexts, TextsLeaveTheEdgesOfFramesAlone) {
  for (const auto& c : dialog->controls()) {
    const auto* shade = dynamic_cast<const ShadeControl*>(c.get());
    const CellRect& r = c->rect();
    std::uint32_t kind = c->source().style & 0xFF;
    // The low byte of the style selects the kind of shade. A frame under three rows has no row
    // between its top and bottom edges to look at.
    if (!shade || kind == 2 || kind == 3 || r.height() < 3) continue;  // lines, low panels
    // Leaves out the first and last rows, where corners stand instead of side lines. A frame with
    // top 4 and bottom 8 is checked on rows 5 and 6.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
      EXPECT_EQ(grid.at(r.left, y).ch, U'│') << "left edge at row " << y << ":\n"
                                             << rowText(grid, y);
      EXPECT_EQ(grid.at(r.right - 1, y).ch, U'│') << "right edge at row " << y << ":\n"
                                                  << rowText(grid, y);
    }
  }
}

TEST_P(ProgramDialogTexts, FitsEightyColumnsWithItsCaption) {
  // The layout size covers the inside only; the two extra columns are the left and right sides of
  // the frame.
  int frameWidth = dialog->layoutSize().width + 2;
  EXPECT_LE(frameWidth, 80);
  // The caption row holds the system menu box, the close box and the title.
  std::string caption = dialog->dialogTemplate().caption;
  if (!caption.empty()) {
    // Reserves four columns at each end of the caption row. In an 80-column frame a caption of 72
    // still fits, as 72 + 8 = 80.
    EXPECT_LE(int(caption.size()) + 2 * 4, frameWidth) << caption;
  }
}

TEST_P(ProgramDialogTexts, NoControlRunsOutOfTheDialog) {
  Size size = dialog->layoutSize();
  for (const auto& c : dialog->controls()) {
    const CellRect& r = c->rect();
    if (dynamic_cast<const ShadeControl*>(c.get())) continue;  // rules run edge to edge
    EXPECT_GE(r.left, 0) << c->id();
    // `right` is one past the last column, so a control may end exactly at the width.
    EXPECT_LE(r.right, size.width) << c->id() << " " << c->source().text;
  }
}

TEST_P(ProgramDialogTexts, HorizontalRulesKeepOffTextsAndEdges) {
  for (const auto& c : dialog->controls()) {
    const auto* rule = dynamic_cast<const ShadeControl*>(c.get());
    if (!rule || rule->shape() != ShadeControl::Shape::HorizontalLine || !rule->shown()) continue;
    std::string row = rowText(grid, rule->line());
    // The rule's own cells read as '#', which is not alphanumeric, so only a letter or digit drawn
    // in its span fails. The cast is there because std::isalnum takes no negative values.
    for (int x = c->rect().left; x < c->rect().right && x < int(row.size()); ++x)
      EXPECT_FALSE(std::isalnum(static_cast<unsigned char>(row[std::size_t(x)])))
          << "a rule meets a text on row " << rule->line() << ":\n"
          << row;
    // Only rows are compared, so a rule may not share a row with a frame's top or bottom edge even
    // where the two stand side by side.
    for (const auto& other : dialog->controls()) {
      const auto* frame = dynamic_cast<const ShadeControl*>(other.get());
      if (!frame || frame->isLine() || frame->rect().height() < 2) continue;
      EXPECT_NE(rule->line(), frame->rect().top) << "a rule on a frame's top edge";
      EXPECT_NE(rule->line(), frame->rect().bottom - 1) << "a rule on a frame's bottom edge";
    }
  }
}

// Where the rules of the dialogs show: each divides what it was meant to.
struct RuleCase {
  const char* dialog;
  const char* above;  // a text or caption on a row above the rule
  const char* below;  // and one below it
};

TEST(DialogRules, EachRuleShowsBetweenWhatItDivides) {
  const RuleCase cases[] = {
      {"ABOUT_QWELL", "The more you tell it", "Save what it has learned"},
      {"ABOUT_QWELL", "Press Help", "Help "},
      {"DELETE_DIALOG", " Select a Word to Delete ", " OK "},
      {"CORRECT_DIALOG", " Select a Word to Correct ", " Enter the correct spelling below "},
  };
  for (const RuleCase& c : cases) {
    DialogCore dialog(*qwellResources().findDialog(c.dialog));
    CellGrid grid(dialog.layoutSize());
    dialog.paint(grid, DialogLook::from(Theme(true)));
    // `above` keeps the first matching row and `below` the last. This matters when the lower text
    // also occurs higher up: "Help " can match within the "Press Help" row, and the later match
    // then replaces it.
    int above = -1, below = -1;
    for (int y = 0; y < grid.height(); ++y) {
      if (above < 0 && rowText(grid, y).find(c.above) != std::string::npos) above = y;
      if (rowText(grid, y).find(c.below) != std::string::npos) below = y;
    }
    ASSERT_GE(above, 0) << c.dialog << " " << c.above;
    // Also catches a lower text that was not found, since -1 is never greater than a valid row.
    ASSERT_GT(below, above) << c.dialog << " " << c.below;
    bool rule = false;
    for (const auto& control : dialog.controls()) {
      const auto* shade = dynamic_cast<const ShadeControl*>(control.get());
      // The rule must be shown and lie strictly between the two rows; sharing a row with either
      // text does not count.
      if (shade && shade->shape() == ShadeControl::Shape::HorizontalLine && shade->shown() &&
          shade->line() > above && shade->line() < below)
        rule = true;
    }
    EXPECT_TRUE(rule) << c.dialog << ": no rule between \"" << c.above << "\" and \"" << c.below
                      << "\"";
  }
}

// The progress note's panel is two rows: its text shows inside it, between
// its sides and in the middle, not on an edge.
TEST(ProgressNote, TheTextShowsInTheMiddleOfItsPanel) {
  const DialogTemplate* t = qwellResources().findDialog("MESS_DIALOG");
  ASSERT_NE(t, nullptr);
  DialogCore note(*t);
  auto* text = dynamic_cast<StaticControl*>(note.bindStatic(PROGRESS_TEXT_ID, 51));
  ASSERT_NE(text, nullptr);
  // Set before the paint below, because the grid holds only what the controls show at that moment.
  text->setText("Loading Dictionary");
  const Control* panel = note.control(PROGRESS_PANEL_ID);
  ASSERT_NE(panel, nullptr);
  CellGrid grid(note.layoutSize());
  note.paint(grid, DialogLook::from(Theme(true)));
  const CellRect& p = panel->rect();
  int row = text->rect().top;
  // With the bottom exclusive, a panel with top 5 and bottom 7 leaves row 6 as the only one
  // accepted.
  ASSERT_GT(row, p.top);
  ASSERT_LT(row, p.bottom);
  EXPECT_EQ(grid.at(p.left, row).ch, U'│') << rowText(grid, row);
  EXPECT_EQ(grid.at(p.right - 1, row).ch, U'│') << rowText(grid, row);
  std::string shown = rowText(grid, row);
  std::size_t at = shown.find("Loading Dictionary");
  ASSERT_NE(at, std::string::npos) << shown;
  // Counts the free columns between each side and the text. With p.left 2, p.right 30 and the
  // 18-letter text at 7, before is 7 - 3 = 4 and after is 29 - 25 = 4.
  int before = int(at) - (p.left + 1);
  int after = (p.right - 1) - int(at + std::strlen("Loading Dictionary"));
  // An odd number of free columns cannot be split evenly, so a difference of one passes.
  EXPECT_LE(std::abs(before - after), 1) << shown;
}

// Runs each TEST_P above once per name, so a dialog added to DIALOGS gets all of these checks.
INSTANTIATE_TEST_SUITE_P(Resources, ProgramDialogTexts, ::testing::ValuesIn(DIALOGS));

}  // namespace
}  // namespace qwell::platform
