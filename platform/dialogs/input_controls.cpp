// SPDX-License-Identifier: MIT

#include "platform/dialogs/input_controls.h"

#include <algorithm>

namespace qwell::platform {

namespace {

// Draws the focusable dialog controls in character cells and turns keys, clicks and wheel turns
// into changes of their state. Texts live in an EditText and entries in a ListSelection; ListView
// keeps no entries itself, so the list box and the open combo list both pass theirs in. Edit and
// combo fields remember in shownFrom_ the first character on view, which painting and caret()
// update and clicks read to turn a column into a character. Controls change their state before
// they call notify, so a handler sees the new selection or text.
constexpr std::uint32_t WS_BORDER_STYLE = 0x00800000;
constexpr std::uint32_t PICTURE_ONLY = 0x8000;
constexpr std::uint32_t CBS_TYPEMASK = 0x03;
// This type sets both bits of the mask, so it has to be compared with the masked value, not tested
// as a flag: style 0x50210802 masks to 2 and has an edit field, 0x50210803 masks to 3 and has
// none.
constexpr std::uint32_t CBS_DROPDOWNLIST = 0x03;
constexpr std::uint32_t CBS_DISABLENOSCROLL = 0x0800;

std::string standardFace(const DialogControlTemplate& source) {
  switch (source.id) {
    case ID_OK:
      return "OK";
    case ID_CANCEL:
      return "Cancel";
    case ID_HELP:
      return "Help";
    default:
      return source.text;
  }
}

// Below three cells either way a frame would leave no room, so the rectangle comes back whole.
// ListBoxControl::paint relies on that: an area equal to the control's rectangle means no frame.
CellRect inside(const CellRect& r) {
  if (r.width() < 3 || r.height() < 3) return r;
  return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

bool isEditingKey(Key key) {
  switch (key) {
    case Key::Char:
    case Key::Backspace:
    case Key::Delete:
    case Key::Left:
    case Key::Right:
    case Key::Home:
    case Key::End:
      return true;
    default:
      return false;
  }
}

// The Windows-1252 byte of a typed character, if it is one the text holds.
std::optional<char> typedByte(const KeyEvent& key) {
  if (key.key != Key::Char || key.ctrl || key.alt || key.ch < 0x20 || key.ch > 0xFF ||
      key.ch == 0x7F)
    return std::nullopt;
  return char(static_cast<unsigned char>(key.ch));
}

void paintField(DialogCanvas& canvas, const CellRect& r, const DialogLook& look,
                const EditText& edit, std::size_t& shownFrom, bool focused) {
  canvas.fill(r, look.entry);
  // The offset goes back through the reference into the control's mutable shownFrom_, so a const
  // paint can scroll and a later click counts from what was drawn.
  shownFrom = edit.scrollFor(shownFrom, r.width());
  // substr throws when the start is past the end; the min turns that case into an empty text.
  std::string_view shown =
      std::string_view(edit.text()).substr(std::min(shownFrom, edit.text().size()));
  const Style& style = focused && edit.allSelected() ? look.selection : look.entry;
  canvas.text(r.left, r.top, shown, style, r.width());
}

}  // namespace

ButtonControl::ButtonControl(const DialogControlTemplate& source, CellRect rect, CellGrid picture)
    : Control(source, rect),
      face_(standardFace(source)),
      picture_(std::move(picture)),
      pictureOnly_((source.style & PICTURE_ONLY) != 0) {}

void ButtonControl::paint(DialogCanvas& canvas, const DialogLook& look, bool focused) const {
  const CellRect& r = rect();
  if (isPicture()) {
    // A picture larger than the button starts at its left or top edge instead of at a negative
    // offset.
    int x = r.left + std::max(0, (r.width() - picture_.width()) / 2);
    int y = r.top + std::max(0, (r.height() - picture_.height()) / 2);
    canvas.blit(x, y, picture_);
    if (!pictureLabel_.empty() && picture_.width() > 0) {
      int row = picture_.height() / 2;
      canvas.text(x + 1, y + row, " " + pictureLabel_ + " ", look.banner, picture_.width() - 1);
    }
    return;
  }
  const Style& style = focused ? look.buttonFocused : look.button;
  int row = r.top + r.height() / 2;
  if (r.height() >= 3) {
    // The frame goes on after the fill, because inside() returns the whole rectangle when the
    // button is under three columns wide.
    canvas.fill(inside(r), style);
    canvas.frame(r, focused ? look.buttonFocused : look.light);
  } else {
    canvas.fill(r, style);
  }
  std::string label = focused ? "\xBB" + face_ + "\xAB" : face_;  // » face «
  // The markers are single bytes, so size() counts cells. Focus leaves the face in place: on 12
  // columns "Cancel" starts at (12 - 6) / 2 = 3, and with markers the label starts at 2, its face
  // again at 3.
  int x = r.left + std::max(0, (r.width() - int(label.size())) / 2);
  canvas.text(x, row, label, style, r.right - x);
}

bool ButtonControl::key(const KeyEvent& key, const Notify& notify) {
  // Space is the only key a button uses; for others, Enter included, false tells the caller that
  // the key is still free.
  if (key.key == Key::Char && key.ch == U' ') {
    notify(id(), BN_CLICKED);
    return true;
  }
  return false;
}

void ButtonControl::click(Point, bool, const Notify& notify) {
  notify(id(), BN_CLICKED);
}

EditControl::EditControl(const DialogControlTemplate& source, CellRect rect)
    : Control(source, rect) {
  edit_.setText(source.text);
}

void EditControl::setLimit(std::size_t limit) {
  // The limit is given to EditText when it is built, so a new one replaces the old. The text must
  // be copied out first, as the assignment discards it.
  std::string text = edit_.text();
  edit_ = EditText(limit);
  edit_.setText(text);
}

CellRect EditControl::field() const {
  const CellRect& r = rect();
  // Centres the single text row, taking the upper one when the height is even: height 3 gives row
  // 1, height 2 gives row 0.
  return {r.left, r.top + (r.height() - 1) / 2, r.right, r.top + (r.height() - 1) / 2 + 1};
}

void EditControl::paint(DialogCanvas& canvas, const DialogLook& look, bool focused) const {
  paintField(canvas, field(), look, edit_, shownFrom_, focused);
}

bool EditControl::key(const KeyEvent& key, const Notify&) {
  if (!isEditingKey(key.key) || key.alt || key.ctrl) return false;
  if (key.key == Key::Char) {
    auto byte = typedByte(key);
    if (!byte) return false;
    return edit_.handleKey(Key::Char, *byte);
  }
  return edit_.handleKey(key.key);
}

void EditControl::click(Point at, bool, const Notify&) {
  // With the field at column 13 and shownFrom_ at 5, a click on column 20 asks for position 5 + 7
  // = 12. The max keeps a click left of the field from wrapping to a huge unsigned number.
  edit_.placeCaret(shownFrom_ + std::size_t(std::max(0, at.x - field().left)));
}

std::optional<Point> EditControl::caret() const {
  CellRect f = field();
  // A key may have moved the caret since the last paint, so the offset is brought up to date
  // before it is subtracted.
  shownFrom_ = edit_.scrollFor(shownFrom_, f.width());
  return Point{f.left + int(edit_.caret() - shownFrom_), f.top};
}

void ListView::paint(DialogCanvas& canvas, const DialogLook& look, const ListSelection& list,
                     bool focused, bool utf8) const {
  canvas.fill(area, look.field);
  int width = textWidth(list);
  for (int row = 0; row < area.height(); ++row) {
    int index = list.entryAtRow(row);
    if (index < 0) break;
    bool selected = index == list.selected();
    const Style& style =
        selected ? (focused ? look.selection : look.selectionUnfocused) : look.field;
    CellRect line{area.left, area.top + row, area.left + width, area.top + row + 1};
    // The whole row is filled first, so that the bar also covers the cells after a short text.
    if (selected) canvas.fill(line, style);
    const std::string& text = list.items()[std::size_t(index)];
    if (utf8)
      canvas.utf8Text(area.left, line.top, text, style, width);
    else
      canvas.text(area.left, line.top, text, style, width);
  }
  if (!scrollBar(list)) return;
  int x = area.right - 1;
  int track = area.height() - 2;
  bool enabled = scrollNeeded(list);
  Style arrows = look.scrollBar;
  if (!enabled) {
    arrows.fg = Color::DarkGray;
    arrows.attrs |= ATTR_DIM;
  }
  // The track covers the full height; the arrows and then the thumb overwrite it, so this order
  // matters.
  for (int row = 0; row < area.height(); ++row) canvas.put(x, area.top + row, U'░', look.scrollBar);
  canvas.put(x, area.top, U'▲', arrows);
  canvas.put(x, area.bottom - 1, U'▼', arrows);
  if (track > 0 && enabled) {
    int range = std::max(1, list.count() - list.visibleRows());
    // Scales top() to the track, rounding to nearest. With 20 entries, 8 rows and a track of 6,
    // range is 12: top 0 gives cell 0, top 6 gives (30 + 6) / 12 = 3, top 12 gives 5, the last.
    int thumb = (list.top() * (track - 1) + range / 2) / range;
    canvas.put(x, area.top + 1 + thumb, U'█', look.scrollBar);
  }
}

int ListView::click(Point at, ListSelection& list) const {
  if (!area.contains(at.x, at.y)) return -1;
  if (scrollBar(list) && at.x == area.right - 1) {
    // A disabled scroll bar still takes the click, so the row beside it is not selected.
    if (!scrollNeeded(list)) return -1;
    int row = at.y - area.top;
    int page = std::max(1, area.height() - 1);
    if (row == 0) {
      list.scrollBy(-1);
    } else if (row == area.height() - 1) {
      list.scrollBy(1);
    } else {
      int track = area.height() - 2;
      int range = std::max(1, list.count() - list.visibleRows());
      // The same formula as in paint(), plus one for the up arrow; the two must stay in step, or
      // clicks page in the wrong direction around the thumb. A click on the thumb itself scrolls
      // by 0.
      int thumb = 1 + (list.top() * (track - 1) + range / 2) / range;
      list.scrollBy(row < thumb ? -page : row > thumb ? page : 0);
    }
    return -1;
  }
  return list.entryAtRow(at.y - area.top);
}

ListBoxControl::ListBoxControl(const DialogControlTemplate& source, CellRect rect)
    : Control(source, rect) {
  view_.area = (source.style & WS_BORDER_STYLE) ? inside(rect) : rect;
  // The list's row count must match the painted height, because entryAtRow() and the page keys
  // work from it.
  list_.setVisibleRows(view_.area.height());
}

void ListBoxControl::paint(DialogCanvas& canvas, const DialogLook& look, bool focused) const {
  if (view_.area != rect()) canvas.frame(rect(), focused ? look.buttonFocused : look.dark);
  view_.paint(canvas, look, list_, focused, utf8_);
}

bool ListBoxControl::key(const KeyEvent& key, const Notify& notify) {
  if (key.alt || key.ctrl) return false;
  int before = list_.selected();
  if (!list_.handleKey(key)) return false;
  // handleKey() also returns true when nothing moved, such as Up on the first entry; the key then
  // counts as used but sends no notification.
  if (list_.selected() != before) notify(id(), LBN_SELCHANGE);
  return true;
}

void ListBoxControl::click(Point at, bool doubleClick, const Notify& notify) {
  int index = view_.click(at, list_);
  // The scroll bar, the frame and the blank rows below the last entry all give -1 and notify
  // nothing.
  if (index < 0) return;
  if (index != list_.selected()) {
    list_.select(index);
    notify(id(), LBN_SELCHANGE);
  }
  if (doubleClick) notify(id(), LBN_DBLCLK);
}

ComboBoxControl::ComboBoxControl(const DialogControlTemplate& source, CellRect rect)
    : Control(source, rect),
      hasEdit_((source.style & CBS_TYPEMASK) != CBS_DROPDOWNLIST),
      scrollBarAlways_(source.style & CBS_DISABLENOSCROLL) {}

void ComboBoxControl::setLimit(std::size_t limit) {
  std::string text = edit_.text();
  edit_ = EditText(limit);
  edit_.setText(text);
}

std::string ComboBoxControl::text() const {
  if (hasEdit_) return edit_.text();
  const std::string* selected = list_.selectedText();
  return selected ? *selected : std::string();
}

void ComboBoxControl::fill(std::vector<std::string> entries, std::string_view text) {
  // The old entries are gone after this call while `text` is still read below, so it must not
  // point into them.
  list_.setItems(std::move(entries));
  // An open list stays open, so that moving through it can refill the
  // dialog at each step.
  open_ = open_ && list_.count() > 0;
  // The open list's height depends on the number of entries, so the row count is set again before
  // select() scrolls to the match.
  if (open_) list_.setVisibleRows(popupList()->area.height());
  // The field keeps the text as given: "BAN" selects "Banana" but stays "BAN" in an edit field,
  // while the form without one reads "Banana" from the list.
  list_.select(list_.findPrefix(text));
  edit_.setText(text);
  shownFrom_ = 0;
}

std::optional<CellRect> ComboBoxControl::popup() const {
  if (!open_) return std::nullopt;
  // Three rows go to the field and the two frame lines. A control 10 rows high allows 7 entries;
  // with 5 entries it takes 5, and with a desktop limit of 6 only 4.
  int rows = std::max(1, rect().height() - 3);
  rows = std::min({rows, std::max(1, list_.count()), popupRowsLimit_ - 2});
  int top = rect().top + 1;
  return CellRect{rect().left, top, rect().right, top + rows + 2};
}

void ComboBoxControl::setPopupRowsLimit(int rows) {
  // Three rows are the least that hold a frame and one entry, so popup() never gets a row count
  // below 1.
  popupRowsLimit_ = std::max(3, rows);
  if (open_) list_.setVisibleRows(popupList()->area.height());
}

// Built anew from popup() at each call and empty while the list is closed; callers that
// dereference it unchecked must have open_ set first, as open() does.
std::optional<ListView> ComboBoxControl::popupList() const {
  auto box = popup();
  if (!box) return std::nullopt;
  return ListView{inside(*box), scrollBarAlways_};
}

void ComboBoxControl::paintPopup(DialogCanvas& canvas, const DialogLook& look) const {
  auto box = popup();
  if (!box) return;
  canvas.fill(*box, look.field);
  canvas.frame(*box, look.field);
  popupList()->paint(canvas, look, list_, true, false);
}

void ComboBoxControl::open(const Notify& notify) {
  if (open_) return;
  open_ = true;
  list_.setVisibleRows(popupList()->area.height());
  list_.select(list_.selected());
  notify(id(), CBN_DROPDOWN);
}

void ComboBoxControl::paint(DialogCanvas& canvas, const DialogLook& look, bool focused) const {
  CellRect f = field();
  CellRect textArea{f.left, f.top, f.right - 1, f.bottom};
  if (hasEdit_) {
    paintField(canvas, textArea, look, edit_, shownFrom_, focused);
  } else {
    canvas.fill(textArea, focused ? look.selection : look.entry);
    canvas.text(textArea.left, textArea.top, text(), focused ? look.selection : look.entry,
                textArea.width());
  }
  canvas.put(f.right - 1, f.top, U'▼', look.button);
}

void ComboBoxControl::choose(int index, const Notify& notify) {
  if (index < 0) return;
  // Decided before the selection and text are overwritten. Picking the entry already selected
  // still counts as a change when the typed text differs from it.
  bool changed =
      index != list_.selected() || (hasEdit_ && edit_.text() != list_.items()[std::size_t(index)]);
  list_.select(index);
  if (hasEdit_) {
    edit_.setText(list_.items()[std::size_t(index)]);
    edit_.selectAll();
    shownFrom_ = 0;
  }
  if (changed) notify(id(), CBN_SELCHANGE);
}

void ComboBoxControl::moveSelection(const KeyEvent& key, const Notify& notify) {
  const std::string* selected = list_.selectedText();
  // A typed text that is not the selected entry: the first arrow shows the
  // entry rather than skipping past it.
  if (hasEdit_ && selected && edit_.text() != *selected &&
      (key.key == Key::Up || key.key == Key::Down)) {
    choose(list_.selected(), notify);
    return;
  }
  // The key moves a copy, so that choose() can still compare the new index with the old selection.
  // An empty list leaves -1, which choose() ignores.
  ListSelection probe = list_;
  if (!probe.handleKey(key)) return;
  choose(probe.selected(), notify);
}

bool ComboBoxControl::key(const KeyEvent& key, const Notify& notify) {
  // Tested before the Alt filter below, which would otherwise turn Alt+Down and Alt+Up away.
  bool toggle = (key.alt && (key.key == Key::Down || key.key == Key::Up)) || key.key == Key::F4;
  if (toggle) {
    if (open_) {
      closePopup();
      notify(id(), CBN_CLOSEUP);
    } else {
      open(notify);
    }
    return true;
  }
  if (key.alt || key.ctrl) return false;
  switch (key.key) {
    case Key::Up:
    case Key::Down:
    case Key::PageUp:
    case Key::PageDown:
      moveSelection(key, notify);
      return true;
    case Key::Home:
    case Key::End:
      // With an edit field and a closed list, Home and End fall through to the editing code and
      // move the caret; otherwise they move through the list.
      if (hasEdit_ && !open_) break;
      moveSelection(key, notify);
      return true;
    default:
      break;
  }
  if (!hasEdit_) {
    if (key.key == Key::Char) {
      moveSelection(key, notify);
      return true;
    }
    return false;
  }
  if (!isEditingKey(key.key)) return false;
  std::string before = edit_.text();
  bool used = false;
  if (key.key == Key::Char) {
    auto byte = typedByte(key);
    if (!byte) return false;
    used = edit_.handleKey(Key::Char, *byte);
  } else {
    used = edit_.handleKey(key.key);
  }
  // Comparing texts keeps pure caret moves such as Left from being reported as edits.
  if (edit_.text() != before) notify(id(), CBN_EDITCHANGE);
  return used;
}

void ComboBoxControl::click(Point at, bool doubleClick, const Notify& notify) {
  // The open list is tested first. A click on its frame or scroll bar gives no entry and leaves it
  // open; a click on an entry chooses it, then closes the list.
  if (auto area = popup(); area && area->contains(at.x, at.y)) {
    int index = popupList()->click(at, list_);
    if (index >= 0) {
      choose(index, notify);
      if (doubleClick) notify(id(), CBN_DBLCLK);
      closePopup();
      notify(id(), CBN_CLOSEUP);
    }
    return;
  }
  CellRect f = field();
  // Only a closed list lets a click place the caret; once it is open, a click on the field closes
  // it.
  if (hasEdit_ && at.x < f.right - 1 && !open_) {
    edit_.placeCaret(shownFrom_ + std::size_t(std::max(0, at.x - f.left)));
    return;
  }
  if (open_) {
    closePopup();
    notify(id(), CBN_CLOSEUP);
  } else {
    open(notify);
  }
}

void ComboBoxControl::wheel(int rows) {
  if (open_) list_.scrollBy(rows);
}

std::optional<Point> ComboBoxControl::caret() const {
  if (!hasEdit_) return std::nullopt;
  CellRect f = field();
  // One column less than the field, the same width paint() leaves beside the arrow, so the caret
  // and the drawn text scroll alike.
  shownFrom_ = edit_.scrollFor(shownFrom_, f.width() - 1);
  return Point{f.left + int(edit_.caret() - shownFrom_), f.top};
}

}  // namespace qwell::platform
