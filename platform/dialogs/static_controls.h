#pragma once
// SPDX-License-Identifier: MIT
// The controls that only show: text, pictures, frames, panels and lines.

#include <optional>
#include <string>

#include "platform/cell_grid.h"
#include "platform/dialogs/control.h"

namespace qwell::platform {

// Static text (and "BorStatic"), left-aligned or centred, wrapped at word
// breaks within its rectangle.
class StaticControl : public Control {
 public:
  StaticControl(const DialogControlTemplate& source, CellRect rect);
  const std::string& text() const { return text_; }
  // A text put in by the program shows as it is, '&' included.
  void setText(std::string text) {
    text_ = std::move(text);
    underline_ = -1;
    mnemonic_.reset();
  }
  // The letter that an '&' in the template's text underlines (lower case):
  // Alt with it moves to the control after this one.
  std::optional<std::uint8_t> mnemonic() const { return mnemonic_; }
  bool centred() const { return centred_; }
  // Text that is a path or file name (UTF-8), shown on one line; when it
  // is too long its end is kept.
  void setPath(bool path) { path_ = path; }
  void paint(DialogCanvas& canvas, const DialogLook& look, bool focused) const override;

 private:
  std::string text_;
  int underline_ = -1;
  std::optional<std::uint8_t> mnemonic_;
  bool centred_;
  bool path_ = false;
};

// A picture drawn in character cells: an icon, or the face of a picture
// button. Empty cells when the picture is missing.
class PictureControl : public Control {
 public:
  PictureControl(const DialogControlTemplate& source, CellRect rect, CellGrid picture)
      : Control(source, rect), picture_(std::move(picture)) {}
  const CellGrid& picture() const { return picture_; }
  void paint(DialogCanvas& canvas, const DialogLook& look, bool focused) const override;

 private:
  CellGrid picture_;
};

// "BorShade": recessed and raised panels, group frames with a caption,
// horizontal and vertical lines.
class ShadeControl : public Control {
 public:
  enum class Shape { RecessedPanel, RaisedPanel, GroupFrame, HorizontalLine, VerticalLine };
  ShadeControl(const DialogControlTemplate& source, CellRect rect);
  Shape shape() const { return shape_; }
  bool isLine() const { return shape_ == Shape::HorizontalLine || shape_ == Shape::VerticalLine; }
  bool isDecoration() const override { return true; }
  void paint(DialogCanvas& canvas, const DialogLook& look, bool focused) const override;
  // The row or column a line is drawn in; a line moved off a row others
  // take (see rule_rows.h), or left out, when `shown` is false.
  int line() const { return line_; }
  bool shown() const { return shown_; }
  void setLine(int line, bool shown) {
    line_ = line;
    shown_ = shown;
  }

 private:
  Shape shape_;
  int line_ = 0;  // the row or column of a line: the cell its middle lies in
  bool shown_ = true;
};

// Word-wraps Windows-1252 text into lines of at most `width` characters.
std::vector<std::string> wrapText(std::string_view text, int width);

}  // namespace qwell::platform
