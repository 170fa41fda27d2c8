#pragma once
// SPDX-License-Identifier: MIT
// The controls that take the focus: buttons, edit fields, list boxes and
// combo boxes.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cell_grid.h"
#include "platform/dialogs/control.h"
#include "platform/dialogs/edit_text.h"
#include "platform/dialogs/list_selection.h"

namespace qwell::platform {

// "BorBtn" (and a plain push button). OK, Cancel and Help carry their
// standard faces whatever the template's text; a picture button shows its
// picture instead and is left out of the Tab order.
class ButtonControl : public Control {
 public:
  ButtonControl(const DialogControlTemplate& source, CellRect rect, CellGrid picture = {});
  const std::string& face() const { return face_; }
  bool isPicture() const { return picture_.width() > 0 || pictureOnly_; }
  bool takesFocus() const override { return !isPicture(); }
  // Text drawn over a picture that cells show too coarsely to read, such as
  // the program's name in a banner.
  void setPictureLabel(std::string label) { pictureLabel_ = std::move(label); }
  void paint(DialogCanvas& canvas, const DialogLook& look, bool focused) const override;
  bool key(const KeyEvent& key, const Notify& notify) override;
  void click(Point at, bool doubleClick, const Notify& notify) override;

 private:
  std::string face_;
  CellGrid picture_;
  bool pictureOnly_;
  std::string pictureLabel_;
};

// A one-line edit field of at most `limit` characters.
class EditControl : public Control {
 public:
  EditControl(const DialogControlTemplate& source, CellRect rect);
  EditText& edit() { return edit_; }
  const EditText& edit() const { return edit_; }
  std::string text() const { return edit_.text(); }
  // A text put in place shows from its start, not where the old one was
  // scrolled to.
  void setText(std::string_view text) {
    edit_.setText(text);
    shownFrom_ = 0;
  }
  void setLimit(std::size_t limit);

  bool takesFocus() const override { return true; }
  void paint(DialogCanvas& canvas, const DialogLook& look, bool focused) const override;
  bool key(const KeyEvent& key, const Notify& notify) override;
  void click(Point at, bool doubleClick, const Notify& notify) override;
  std::optional<Point> caret() const override;

 private:
  CellRect field() const;
  EditText edit_;
  mutable std::size_t shownFrom_ = 0;
};

// Draws a list's rows and its scroll bar, and turns clicks into rows.
struct ListView {
  CellRect area;  // the rows, and the scroll bar on the right when needed
  // The scroll bar shows, disabled, also when it is not needed.
  bool scrollBarAlways = false;
  bool scrollNeeded(const ListSelection& list) const { return list.count() > area.height(); }
  bool scrollBar(const ListSelection& list) const { return scrollBarAlways || scrollNeeded(list); }
  int textWidth(const ListSelection& list) const {
    return area.width() - (scrollBar(list) ? 1 : 0);
  }
  void paint(DialogCanvas& canvas, const DialogLook& look, const ListSelection& list, bool focused,
             bool utf8) const;
  // A click on the scroll bar scrolls the list; returns the row clicked
  // otherwise (-1 outside).
  int click(Point at, ListSelection& list) const;
};

class ListBoxControl : public Control {
 public:
  ListBoxControl(const DialogControlTemplate& source, CellRect rect);
  ListSelection& list() { return list_; }
  const ListSelection& list() const { return list_; }
  // Entries that are file names (UTF-8) rather than the program's text.
  void setUtf8(bool utf8) { utf8_ = utf8; }

  bool takesFocus() const override { return true; }
  void paint(DialogCanvas& canvas, const DialogLook& look, bool focused) const override;
  bool key(const KeyEvent& key, const Notify& notify) override;
  void click(Point at, bool doubleClick, const Notify& notify) override;
  void wheel(int rows) override { list_.scrollBy(rows); }

 private:
  ListView view_;
  ListSelection list_;
  bool utf8_ = false;
};

// A combo box: a field with a list that opens below it. The drop-down form
// has an edit field; the drop-down list form shows the selected entry.
class ComboBoxControl : public Control {
 public:
  ComboBoxControl(const DialogControlTemplate& source, CellRect rect);
  bool hasEdit() const { return hasEdit_; }
  ListSelection& list() { return list_; }
  const ListSelection& list() const { return list_; }
  EditText& edit() { return edit_; }
  bool isOpen() const { return open_; }
  void setLimit(std::size_t limit);

  // The field's text: the edit field's, or the selected entry's.
  std::string text() const;
  // Fills the list, selects the first entry that begins with `text` (letter
  // case ignored) and shows the text.
  void fill(std::vector<std::string> entries, std::string_view text);
  // The most rows the open list may take, frame included (the desktop's).
  void setPopupRowsLimit(int rows);

  void open(const Notify& notify);
  void closePopup() override { open_ = false; }

  bool takesFocus() const override { return true; }
  void paint(DialogCanvas& canvas, const DialogLook& look, bool focused) const override;
  bool key(const KeyEvent& key, const Notify& notify) override;
  void click(Point at, bool doubleClick, const Notify& notify) override;
  void wheel(int rows) override;
  std::optional<Point> caret() const override;
  // The open list: framed, below the field, as tall as the template says
  // or as the entries need if they are fewer.
  std::optional<CellRect> popup() const override;
  void paintPopup(DialogCanvas& canvas, const DialogLook& look) const override;
  // The closed box is one row; its template height is the open list's.
  bool hit(Point at) const override { return field().contains(at.x, at.y); }

 private:
  CellRect field() const { return {rect().left, rect().top, rect().right, rect().top + 1}; }
  void moveSelection(const KeyEvent& key, const Notify& notify);
  void choose(int index, const Notify& notify);
  std::optional<ListView> popupList() const;

  bool hasEdit_;
  ListSelection list_;
  EditText edit_;
  bool open_ = false;
  bool scrollBarAlways_;
  int popupRowsLimit_ = 1 << 20;
  mutable std::size_t shownFrom_ = 0;
};

}  // namespace qwell::platform
