// SPDX-License-Identifier: MIT

#include "platform/dialogs/static_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/window/cell_drawing.h"

namespace qwell::platform {

namespace {

// Lays out and draws static text, pictures, panels, frames and lines. The constructors take from
// the template's style and position what does not depend on painting: alignment, the underlined
// letter, the shape and the cell of a line. The paint methods then draw on the canvas from that
// state without changing it. StaticControl::paint breaks its text with wrapText, which
// rule_rows.cpp also uses to find the rows a text occupies, so a change to the wrapping affects
// where lines go.
constexpr std::uint32_t SS_TYPEMASK = 0x0F;
constexpr std::uint32_t SS_CENTER = 0x01;
constexpr std::uint32_t SS_NOPREFIX = 0x80;
constexpr std::uint32_t SHADE_TYPEMASK = 0xFF;
constexpr std::uint32_t SHADE_GROUP = 0x100;

}  // namespace

std::vector<std::string> wrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  // Beyond having no room to write, a width of 0 would keep the loop that splits long words from
  // ever ending.
  if (width <= 0) return lines;
  std::size_t w = std::size_t(width);
  std::string line;
  // Ends the current line without its trailing blanks. An empty line is kept too, so two line
  // breaks in a row leave a blank row between texts.
  auto flush = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    line.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n' || text[i] == '\r') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      flush();
      ++i;
      continue;
    }
    std::size_t end = text.find_first_of(" \r\n", i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(i, end - i);
    // "Select a word" at width 8 fills the first line with "Select a"; "word" would make it 12, so
    // it starts the next line.
    if (!line.empty() && line.size() + word.size() > w) flush();
    // A word longer than a whole line is cut. The line is empty by now, so the pieces can go
    // straight into the result: "abcdefghij" at width 4 gives "abcd" and "efgh" and leaves "ij" to
    // be continued.
    while (word.size() > w) {
      lines.emplace_back(word.substr(0, w));
      word.remove_prefix(w);
    }
    line.append(word);
    i = end;
    if (i < text.size() && text[i] == ' ') {
      // A blank that would not fit is dropped, so the next line does not begin with it.
      if (line.size() < w) line.push_back(' ');
      ++i;
    }
  }
  // Text that ends in a line break gets no extra empty line.
  if (!line.empty()) flush();
  return lines;
}

StaticControl::StaticControl(const DialogControlTemplate& source, CellRect rect)
    : Control(source, rect),
      text_(source.text),
      centred_((source.style & SS_TYPEMASK) == SS_CENTER) {
  // Without a prefix to interpret, each '&' stays in the text as an ordinary character.
  if (!(source.style & SS_NOPREFIX) && text_.find('&') != std::string::npos) {
    MenuLabel label = parseMenuLabel(text_);
    text_ = label.text;
    underline_ = label.underline;
    mnemonic_ = label.mnemonic;
  }
}

void StaticControl::paint(DialogCanvas& canvas, const DialogLook& look, bool) const {
  const CellRect& r = rect();
  if (path_) {
    std::vector<std::size_t> starts;  // where each code point begins
    // The width is counted in code points, not bytes, so that the cut below never falls inside a
    // UTF-8 sequence.
    for (std::size_t i = 0; i < text_.size();) {
      starts.push_back(i);
      nextUtf8(text_, i);
    }
    canvas.fill({r.left, r.top, r.right, r.top + 1}, look.body);
    if (int(starts.size()) <= r.width()) {
      canvas.utf8Text(r.left, r.top, text_, look.body, r.width());
    } else if (r.width() > 1) {
      canvas.put(r.left, r.top, U'\u2026', look.body);
      // One cell goes to the ellipsis: of 12 code points in 8 cells, the last 7 are shown,
      // starting at index 5.
      std::size_t from = starts[starts.size() - std::size_t(r.width() - 1)];
      canvas.utf8Text(r.left + 1, r.top, std::string_view(text_).substr(from), look.body,
                      r.width() - 1);
    }
    return;
  }
  std::vector<std::string> lines = wrapText(text_, r.width());
  for (int row = 0; row < r.height() && row < int(lines.size()); ++row) {
    const std::string& line = lines[std::size_t(row)];
    int x = r.left;
    if (centred_) {
      // Around the middle of the control in dialog units, which the cells
      // it was given, rounded at both edges, may have moved.
      const DialogControlTemplate& t = source();
      // Twice the middle is 2 * x + width, which keeps the half unit of an odd width; the 2.0
      // takes the doubling out again.
      double middle = double(2 * t.x + t.width) * COLUMN_SCALE.cells / (2.0 * COLUMN_SCALE.units);
      int from = int(std::lround(middle - double(line.size()) / 2));
      // The upper bound is kept from falling below the lower one, which std::clamp requires.
      x = std::clamp(from, r.left, std::max(r.left, r.right - int(line.size())));
    }
    // The text hides the lines that run under it, with a blank after it.
    int end = std::min(r.right, x + int(line.size()) + 1);
    canvas.fill({x, r.top + row, end, r.top + row + 1}, look.body);
    canvas.text(x, r.top + row, line, look.body, r.right - x);
    // The position counts from the start of the whole text, so it is valid as a column on the
    // first line only. A letter that wrapped onto a later line gets no underline.
    if (row == 0 && underline_ >= 0 && underline_ < int(line.size())) {
      Style underlined = look.body;
      underlined.attrs |= ATTR_UNDERLINE;
      canvas.text(x + underline_, r.top, line.substr(std::size_t(underline_), 1), underlined,
                  r.right - x - underline_);
    }
  }
}

void PictureControl::paint(DialogCanvas& canvas, const DialogLook&, bool) const {
  const CellRect& r = rect();
  // A picture larger than the control starts at its top left corner instead of outside it.
  int x = r.left + std::max(0, (r.width() - picture_.width()) / 2);
  int y = r.top + std::max(0, (r.height() - picture_.height()) / 2);
  canvas.blit(x, y, picture_);
}

ShadeControl::ShadeControl(const DialogControlTemplate& source, CellRect rect)
    : Control(source, rect) {
  switch (source.style & SHADE_TYPEMASK) {
    case 2:
      shape_ = Shape::HorizontalLine;
      break;
    case 3:
      shape_ = Shape::VerticalLine;
      break;
    case 5:
    case 6:
      shape_ = Shape::RaisedPanel;
      break;
    default:
      shape_ = Shape::RecessedPanel;
      break;
  }
  // The group bit overrides the low byte, so it must be tested before the line's cell is worked
  // out: style 0x102 is a group frame, not a horizontal line.
  if (source.style & SHADE_GROUP) shape_ = Shape::GroupFrame;
  // Taken from the template's units rather than the rounded rectangle. This is the starting row,
  // which placeHorizontalRules may replace.
  if (shape_ == Shape::HorizontalLine) line_ = cellOfMiddle(source.y, source.height, ROW_SCALE);
  if (shape_ == Shape::VerticalLine) line_ = cellOfMiddle(source.x, source.width, COLUMN_SCALE);
}

void ShadeControl::paint(DialogCanvas& canvas, const DialogLook& look, bool) const {
  const CellRect& r = rect();
  if (!shown_) return;
  switch (shape_) {
    case Shape::HorizontalLine:
      canvas.horizontalLine(r.left, line_, r.width(), look.dark);
      return;
    case Shape::VerticalLine:
      canvas.verticalLine(line_, r.top, r.height(), look.dark);
      return;
    case Shape::RaisedPanel:
    case Shape::RecessedPanel: {
      const Style& edge = shape_ == Shape::RaisedPanel ? look.light : look.dark;
      if (r.height() >= 3) {
        canvas.frame(r, edge);
      } else if (r.width() >= 2) {
        // Too low to frame the text it holds in cells: its top edge, and
        // its sides beside the row below, so that the text there stays
        // whole and shows inside the panel rather than on its edge.
        canvas.horizontalLine(r.left + 1, r.top, r.width() - 2, edge);
        canvas.put(r.left, r.top, U'┌', edge);
        canvas.put(r.right - 1, r.top, U'┐', edge);
        if (r.height() == 2) {
          canvas.put(r.left, r.top + 1, U'│', edge);
          canvas.put(r.right - 1, r.top + 1, U'│', edge);
        }
      }
      break;
    }
    case Shape::GroupFrame:
      canvas.frame(r, look.body);
      break;
  }
  // The caption overwrites the top edge, so it comes after the frame. Starting one cell in and
  // ending one cell early keeps both corners.
  if (!source().text.empty() && r.width() > 4)
    canvas.text(r.left + 1, r.top, " " + source().text + " ", look.body, r.width() - 2);
}

}  // namespace qwell::platform
