// SPDX-License-Identifier: MIT
// The lettering of the program's pictures, drawn in cells, reads back as
// the letters it shows: each cell's symbol and colours are turned back into
// its two by two parts, and the parts in ink are compared with the letters'
// shapes.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog_geometry.h"
#include "platform/dialogs/picture_cells.h"
#include "platform/image/image.h"
#include "resources/qwell_ids.h"
#include "resources/qwell_resources.h"

namespace qwell::platform {
namespace {

// Which of a cell's parts a symbol covers, as "top-left top-right
// bottom-left bottom-right"; a part more than half covered counts.
std::optional<std::string> partsOf(char32_t ch) {
  static const std::map<char32_t, std::string> PARTS = {
      {U' ', "...."},
      {U'█', "####"},
      {U'▀', "##.."},
      {U'▄', "..##"},
      {U'▌', "#.#."},
      {U'▐', ".#.#"},
      {U'▘', "#..."},
      {U'▝', ".#.."},
      {U'▖', "..#."},
      {U'▗', "...#"},
      {U'▚', "#..#"},
      {U'▞', ".##."},
      {U'▙', "#.##"},
      {U'▛', "###."},
      {U'▜', "##.#"},
      {U'▟', ".###"},
      // Eighths: lower blocks fill the bottom from the foot up, left blocks
      // the left side; more than half of a part makes it count.
      {U'▁', "...."},
      {U'▂', "...."},
      {U'▃', "...."},
      {U'▅', "..##"},
      {U'▆', "..##"},
      {U'▇', "####"},
      {U'▏', "...."},
      {U'▎', "...."},
      {U'▍', "...."},
      {U'▋', "#.#."},
      {U'▊', "#.#."},
      {U'▉', "####"},
      {U'▔', "...."},
      {U'▕', "...."},
  };
  auto it = PARTS.find(ch);
  if (it == PARTS.end()) return std::nullopt;
  return it->second;
}

// The picture's parts, '#' where a letter is, '.' elsewhere. In colour a
// part is a letter's when its colour is `isLetter`; without colour, when
// the symbol covers it (light) or leaves it (dark), as `lettersAreLight`
// says. A symbol outside the common set fails the test.
std::vector<std::string> lettersOfCells(const CellGrid& cells, bool noColor,
                                        bool (*isLetter)(Color), bool lettersAreLight) {
  std::vector<std::string> rows(std::size_t(cells.height() * 2),
                                std::string(std::size_t(cells.width() * 2), '.'));
  for (int y = 0; y < cells.height(); ++y) {
    for (int x = 0; x < cells.width(); ++x) {
      const Cell& cell = cells.at(x, y);
      std::optional<std::string> parts = partsOf(cell.ch);
      EXPECT_TRUE(parts) << "cell " << x << "," << y << " is U+" << std::hex
                         << std::uint32_t(cell.ch);
      if (!parts) continue;
      for (int i = 0; i < 4; ++i) {
        bool covered = (*parts)[std::size_t(i)] == '#';
        bool letter = noColor ? covered == lettersAreLight : isLetter(covered ? cell.fg : cell.bg);
        rows[std::size_t(y * 2 + i / 2)][std::size_t(x * 2 + i % 2)] = letter ? '#' : '.';
      }
    }
  }
  return rows;
}

// The About picture's face is grey with a white edge; its name is dark.
bool isDark(Color c) {
  return c != Color::LightGray && c != Color::White;
}
// The icon's ground is navy; its letters are white.
bool isWhite(Color c) {
  return c == Color::White;
}

// The shapes the letters must read back as, in parts, at a column.
std::vector<std::string> expectedShape(const std::vector<std::vector<std::string>>& letters,
                                       int partsPerBit) {
  std::vector<std::string> rows(letters.front().size());
  for (std::size_t l = 0; l < letters.size(); ++l) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (l > 0) rows[r] += std::string(std::size_t(partsPerBit), '.');
      for (char bit : letters[l][r])
        rows[r] += std::string(std::size_t(partsPerBit), bit == '#' ? '#' : '.');
    }
  }
  return rows;
}

// Where `shape` shows exactly in `parts` with paper around it, if anywhere.
bool findsShape(const std::vector<std::string>& parts, const std::vector<std::string>& shape) {
  int height = int(shape.size()), width = int(shape.front().size());
  for (int top = 0; top + height <= int(parts.size()); ++top) {
    for (int left = 0; left + width <= int(parts.front().size()); ++left) {
      bool same = true;
      for (int r = 0; r < height && same; ++r)
        same = parts[std::size_t(top + r)].compare(std::size_t(left), std::size_t(width),
                                                   shape[std::size_t(r)]) == 0;
      if (same) return true;
    }
  }
  return false;
}

std::string dump(const std::vector<std::string>& rows) {
  std::string s;
  for (const std::string& r : rows) s += r + "\n";
  return s;
}

const DialogControlTemplate* controlOf(const char* dialog, const std::string& className, int id) {
  const DialogTemplate* t = qwellResources().findDialog(dialog);
  if (!t) return nullptr;
  for (const DialogControlTemplate& c : t->controls)
    if (c.className == className && c.id == id) return &c;
  return nullptr;
}

CellGrid drawnInItsControl(const Image& image, const DialogControlTemplate& c, bool noColor) {
  CellRect rect = dialogUnitsToCells(c.x, c.y, c.width, c.height);
  return pictureToCells(image, {rect.width(), rect.height()}, Color::LightGray, noColor);
}

const std::vector<std::string> Q = {" ### ", "#   #", "# # #", "#  # ", " ## #"};
const std::vector<std::string> W = {"#   #", "#   #", "# # #", "## ##", "#   #"};
const std::vector<std::string> E = {"#####", "#    ", "#### ", "#    ", "#####"};
const std::vector<std::string> L = {"#    ", "#    ", "#    ", "#    ", "#####"};
const std::vector<std::string> P = {"###", "###", "#  "};
const std::vector<std::string> C = {"###", "#  ", "###"};

class PictureLettering : public ::testing::TestWithParam<bool> {};

TEST_P(PictureLettering, TheAboutPictureShowsTheName) {
  bool noColor = GetParam();
  const BinaryResource* file = qwellResources().findBitmap("1123");
  const DialogControlTemplate* button = controlOf("ABOUT_QWELL", "BorBtn", ABOUT_PICTURE_ID);
  ASSERT_TRUE(file && button);
  std::optional<Image> image = decodeBmp(file->bytes);
  ASSERT_TRUE(image);
  std::vector<std::string> parts =
      lettersOfCells(drawnInItsControl(*image, *button, noColor), noColor, isDark, false);
  // Each bit of a letter is a cell wide and half a cell high.
  EXPECT_TRUE(findsShape(parts, expectedShape({Q, W, E, L, L}, 2))) << dump(parts);
}

TEST_P(PictureLettering, TheIconShowsPc) {
  bool noColor = GetParam();
  const BinaryResource* file = qwellResources().findIcon("QWELL_ICON");
  ASSERT_TRUE(file);
  std::optional<Image> image = decodeIco(file->bytes);
  ASSERT_TRUE(image);
  for (const char* dialog : {"DICTIONARY", "FULL_LIST"}) {
    const DialogTemplate* t = qwellResources().findDialog(dialog);
    ASSERT_NE(t, nullptr);
    const DialogControlTemplate* icon = nullptr;
    for (const DialogControlTemplate& c : t->controls)
      if (c.text == "QWELL_ICON") icon = &c;
    ASSERT_NE(icon, nullptr) << dialog;
    std::vector<std::string> parts =
        lettersOfCells(drawnInItsControl(*image, *icon, noColor), noColor, isWhite, true);
    EXPECT_TRUE(findsShape(parts, expectedShape({P, C}, 1))) << dialog << "\n" << dump(parts);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PictureLettering, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "NoColour" : "Colour"; });

}  // namespace
}  // namespace qwell::platform
