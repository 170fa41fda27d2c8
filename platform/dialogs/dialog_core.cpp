// SPDX-License-Identifier: MIT

#include "platform/dialogs/dialog_core.h"

#include <algorithm>

#include "platform/dialogs/rule_rows.h"
#include "platform/window/cell_drawing.h"

namespace qwell::platform {

namespace {

constexpr std::uint32_t SS_TYPEMASK = 0x0F;
constexpr std::uint32_t SS_ICON = 0x03;
constexpr std::uint32_t PICTURE_ONLY = 0x8000;

// The tests run in order and end in a plain StaticControl, so an unknown class name still gives a
// control and the result is never null.
std::unique_ptr<Control> makeControl(const DialogControlTemplate& c,
                                     const PictureSource& pictures) {
  CellRect rect = dialogUnitsToCells(c.x, c.y, c.width, c.height);
  Size cells{rect.width(), rect.height()};
  // Without a picture source the control gets an empty grid instead of a picture.
  auto picture = [&](std::string_view kind, const std::string& name) {
    return pictures ? pictures(kind, name, cells) : CellGrid();
  };
  const std::string& kind = c.className;
  if (kind == "STATIC" && (c.style & SS_TYPEMASK) == SS_ICON)
    return std::make_unique<PictureControl>(c, rect, picture("icon", c.text));
  if (kind == "EDIT") return std::make_unique<EditControl>(c, rect);
  if (kind == "LISTBOX") return std::make_unique<ListBoxControl>(c, rect);
  if (kind == "COMBOBOX") return std::make_unique<ComboBoxControl>(c, rect);
  if (kind == "BorShade")
    return std::make_unique<ShadeControl>(c, dialogUnitsToOuterCells(c.x, c.y, c.width, c.height));
  if (kind == "BorBtn" || kind == "BUTTON") {
    CellGrid face;
    // The bitmap's name is the control's id plus 1000 in decimal, so the button with id 1 asks for
    // "1001".
    if (c.style & PICTURE_ONLY) face = picture("bitmap", std::to_string(c.id + 1000));
    return std::make_unique<ButtonControl>(c, rect, std::move(face));
  }
  return std::make_unique<StaticControl>(c, dialogUnitsToTextCells(c.x, c.y, c.width, c.height));
}

}  // namespace

// The view starts as tall as the whole layout, so nothing scrolls until setViewRows gives a
// smaller height. Rules are placed only after the loop because that step works on the full list of
// controls. The first control in template order that takes the focus gets it.
DialogCore::DialogCore(const DialogTemplate& dialogTemplate, const PictureSource& pictures)
    : template_(dialogTemplate) {
  CellRect size = dialogUnitsToCells(0, 0, template_.width, template_.height);
  layoutSize_ = {size.width(), size.height()};
  viewRows_ = layoutSize_.height;
  for (const DialogControlTemplate& c : template_.controls)
    controls_.push_back(makeControl(c, pictures));
  placeHorizontalRules(controls_);
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i]->takesFocus()) {
      focus_ = int(i);
      break;
    }
  }
}

// Gives the first match in template order, so of two controls with the same id only the earlier
// can be reached. Null when there is none.
Control* DialogCore::control(int id) const {
  for (const auto& c : controls_)
    if (c->id() == id) return c.get();
  return nullptr;
}

void DialogCore::setPictureLabel(int id, std::string label) {
  if (auto* button = dynamic_cast<ButtonControl*>(control(id)))
    button->setPictureLabel(std::move(label));
}

// The order of the bind calls matters: the n-th successful binding is paired with the n-th field
// of the transfer buffer.
StaticControl* DialogCore::bindStatic(int id, std::size_t textLength) {
  auto* c = dynamic_cast<StaticControl*>(control(id));
  if (c) bindings_.push_back({Binding::Text, c, textLength});
  // A failed bind is remembered for good; later successful ones do not clear it, and
  // transferIsValid then refuses every transfer.
  bindFailed_ |= c == nullptr;
  return c;
}

EditControl* DialogCore::bindEdit(int id, std::size_t textLength) {
  auto* c = dynamic_cast<EditControl*>(control(id));
  if (c) {
    // One place of the field stays free, so a length of 13 lets the user type 12 characters. The
    // test keeps a length of 0 from wrapping round to a huge limit.
    c->setLimit(textLength > 0 ? textLength - 1 : 0);
    bindings_.push_back({Binding::Text, c, textLength});
  }
  bindFailed_ |= c == nullptr;
  return c;
}

ListBoxControl* DialogCore::bindListBox(int id) {
  auto* c = dynamic_cast<ListBoxControl*>(control(id));
  if (c) bindings_.push_back({Binding::List, c, 0});
  bindFailed_ |= c == nullptr;
  return c;
}

ComboBoxControl* DialogCore::bindComboBox(int id, std::size_t textLength) {
  auto* c = dynamic_cast<ComboBoxControl*>(control(id));
  if (c) {
    c->setLimit(textLength > 0 ? textLength - 1 : 0);
    bindings_.push_back({Binding::Combo, c, textLength});
  }
  bindFailed_ |= c == nullptr;
  return c;
}

// Checks every field against its binding before anything is copied, so a transfer happens as a
// whole or not at all. Having no bindings is valid, and fields beyond the last binding are
// ignored.
bool DialogCore::transferIsValid() const {
  if (bindFailed_) return false;
  if (bindings_.empty()) return true;
  if (transfer_.size() < bindings_.size()) return false;
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& b = bindings_[i];
    const TransferField& f = transfer_[i];
    switch (b.kind) {
      case Binding::Text: {
        auto* text = std::get_if<TextField>(&f);
        // The field's size must equal the bound length exactly. A length of 0 is refused because
        // transferToControls takes 1 from it.
        if (!text || !text->buffer || text->size != b.length || b.length == 0) return false;
        break;
      }
      case Binding::List: {
        auto* list = std::get_if<ListBoxField>(&f);
        if (!list || !list->selection) return false;
        break;
      }
      case Binding::Combo: {
        auto* combo = std::get_if<ComboBoxField>(&f);
        if (!combo || !combo->buffer || combo->size != b.length || b.length == 0) return false;
        break;
      }
    }
  }
  return true;
}

// An invalid buffer leaves the controls as they are, and changed_ is not called.
void DialogCore::transferToControls() {
  if (!transferIsValid()) return;
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& b = bindings_[i];
    const TransferField& f = transfer_[i];
    if (b.kind == Binding::Text) {
      const auto& text = std::get<TextField>(f);
      std::string value(fieldText(text.buffer, text.size));
      // Cuts the value to the same limit as typed text: with a length of 5, a value of 5 or more
      // characters keeps 4.
      if (value.size() >= b.length) value.resize(b.length - 1);
      if (auto* s = dynamic_cast<StaticControl*>(b.control)) s->setText(value);
      if (auto* e = dynamic_cast<EditControl*>(b.control)) e->setText(value);
    } else if (b.kind == Binding::List) {
      const auto& list = std::get<ListBoxField>(f);
      auto& box = static_cast<ListBoxControl*>(b.control)->list();
      // The items go in before the selection, since the index refers to the new list. A field with
      // no entries function gives an empty list.
      box.setItems(list.entries ? list.entries() : std::vector<std::string>{});
      box.select(*list.selection);
    } else {
      const auto& combo = std::get<ComboBoxField>(f);
      static_cast<ComboBoxControl*>(b.control)->fill(
          combo.entries ? combo.entries() : std::vector<std::string>{},
          fieldText(combo.buffer, combo.size));
    }
  }
  if (changed_) changed_();
}

void DialogCore::transferFromControls() {
  if (!transferIsValid()) return;
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& b = bindings_[i];
    TransferField& f = transfer_[i];
    if (b.kind == Binding::Text) {
      auto& text = std::get<TextField>(f);
      std::string value;
      if (auto* s = dynamic_cast<StaticControl*>(b.control)) value = s->text();
      if (auto* e = dynamic_cast<EditControl*>(b.control)) value = e->text();
      storeFieldText(text.buffer, text.size, value);
    } else if (b.kind == Binding::List) {
      // The index is stored as a 16-bit number, which holds values up to 32767.
      auto& list = std::get<ListBoxField>(f);
      *list.selection = std::int16_t(static_cast<ListBoxControl*>(b.control)->list().selected());
    } else {
      auto& combo = std::get<ComboBoxField>(f);
      storeFieldText(combo.buffer, combo.size, static_cast<ComboBoxControl*>(b.control)->text());
    }
  }
}

void DialogCore::onCommand(int id, int code) {
  if (id == ID_OK && code == BN_CLICKED) {
    // The values are copied out before the dialog ends, so whoever sees it end can read them from
    // the buffer. Cancel skips this step and leaves the buffer untouched.
    transferFromControls();
    endDialog(ID_OK);
  } else if (id == ID_CANCEL && code == BN_CLICKED) {
    endDialog(ID_CANCEL);
  }
}

// The returned function holds a bare pointer to this dialog, so it must not be kept longer than
// the dialog lives.
Notify DialogCore::notifier() {
  return [this](int id, int code) { onCommand(id, code); };
}

// A null target, one that is not among the controls or one that takes no focus changes nothing,
// because focus_ is set only on a match in the list.
void DialogCore::setFocus(Control* target) {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].get() != target || !target->takesFocus()) continue;
    // The old control hears of the loss while focus_ still points to it. Setting the focus to the
    // control that has it already sends no loss.
    if (Control* old = focused(); old && old != target) old->focusLost();
    focus_ = int(i);
    keepFocusInView();
    if (changed_) changed_();
    return;
  }
}

void DialogCore::moveFocus(int step) {
  int n = int(controls_.size());
  if (n == 0) return;
  // With no focus yet, a forward step starts from -1 so that control 0 is tried first; a backward
  // step starts from 0 so that the last one is.
  int start = focus_ < 0 ? (step > 0 ? -1 : 0) : focus_;
  for (int k = 1; k <= n; ++k) {
    // The remainder of a negative number is negative in C++, hence the second one: with 5
    // controls, going back from 0 gives -1, then 4.
    int i = ((start + step * k) % n + n) % n;
    if (controls_[std::size_t(i)]->takesFocus()) {
      setFocus(controls_[std::size_t(i)].get());
      return;
    }
  }
}

// A dialog opens showing its top, and a change of size keeps what is
// shown; only moving the focus or working in it scrolls to it.
bool DialogCore::handleMnemonic(std::uint8_t letter) {
  // A label's letter moves the focus to the next control after it in template order that takes the
  // focus. If none follows, the search goes on with later labels.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    auto* text = dynamic_cast<StaticControl*>(controls_[i].get());
    // Only the typed letter is folded here, so mnemonic() has to return a folded one for the two
    // to match.
    if (!text || text->mnemonic() != foldLetter(letter)) continue;
    for (std::size_t next = i + 1; next < controls_.size(); ++next) {
      if (!controls_[next]->takesFocus()) continue;
      setFocus(controls_[next].get());
      return true;
    }
  }
  return false;
}

void DialogCore::setViewRows(int rows) {
  viewRows_ = std::max(1, rows);
  // The scroll must not run past the end: a layout of 30 rows in a view of 20 allows at most 10,
  // and one that fits allows only 0.
  scroll_ = std::clamp(scroll_, 0, std::max(0, layoutSize_.height - viewRows_));
}

void DialogCore::keepFocusInView() {
  if (Control* c = focused()) {
    CellRect r = c->rect();
    if (c->popup()) r.bottom = r.top + 1;  // the open list lies above the dialog
    scroll_ = scrollToShow(scroll_, viewRows_, layoutSize_.height, r.top, r.bottom);
  } else {
    scroll_ = std::clamp(scroll_, 0, std::max(0, layoutSize_.height - viewRows_));
  }
}

// Several places take the first open list as the only one, so at most one control should have its
// list open at a time.
Control* DialogCore::popupOwner() const {
  for (const auto& c : controls_)
    if (c->popup()) return c.get();
  return nullptr;
}

// Tab, Enter and Escape are dealt with before the focused control is asked, so without Alt (or
// Ctrl, for Tab) it does not get to see them. The order of the branches decides who wins a key.
void DialogCore::handleKey(const KeyEvent& key) {
  Notify notify = notifier();
  Control* current = focused();
  // While a list is open, Enter and Escape only close it; a second press is needed to end the
  // dialog.
  bool popupOpen = current && current->popup();
  bool worked = false;  // the focused control took the key
  if (key.key == Key::Tab && !key.alt && !key.ctrl) {
    moveFocus(key.shift ? -1 : 1);
  } else if (key.key == Key::Enter && !key.alt) {
    if (popupOpen) {
      current->closePopup();
    } else if (auto* button = dynamic_cast<ButtonControl*>(current)) {
      // Enter presses the focused button, and OK when the focus is elsewhere or nowhere.
      onCommand(button->id(), BN_CLICKED);
    } else {
      onCommand(ID_OK, BN_CLICKED);
    }
  } else if (key.key == Key::Escape && !key.alt) {
    if (popupOpen)
      current->closePopup();
    else
      onCommand(ID_CANCEL, BN_CLICKED);
  } else if (current && current->key(key, notify)) {
    worked = true;
  } else if (dynamic_cast<ButtonControl*>(current) && !key.alt) {
    // Arrows get here only when the focused button has not used the key itself; they then walk
    // through the controls as Tab does.
    if (key.key == Key::Right || key.key == Key::Down) moveFocus(1);
    if (key.key == Key::Left || key.key == Key::Up) moveFocus(-1);
  }
  // Moving the focus has shown it already; a key it took shows it too.
  if (!ended() && worked) keepFocusInView();
  // Runs for keys that nobody took as well, and setFocus may have called it already, so the
  // callback has to cope with repeated calls.
  if (changed_) changed_();
}

void DialogCore::handleClick(Point client, bool doubleClick) {
  // The scroll marks lie over the last column and are tested before any list or control beneath
  // them. viewWidth_ comes from the last paint, so this needs the dialog to have been painted.
  if (client.x == viewWidth_ - 1 && layoutSize_.height > viewRows_) {
    // A page keeps one row of overlap: a view of 20 rows moves by 19.
    int page = std::max(1, viewRows_ - 1);
    // The point left of the layout keeps a list box from taking the rows, so that the dialog
    // itself scrolls.
    if (client.y == 0 && scroll_ > 0) return handleWheel({-1, -1}, -page);
    if (client.y == viewRows_ - 1 && scroll_ + viewRows_ < layoutSize_.height)
      return handleWheel({-1, -1}, page);
  }
  Point at{client.x, client.y + scroll_};
  Notify notify = notifier();
  if (Control* owner = popupOwner()) {
    // The list may be shown away from its layout place. Taking off the shift leads back to it:
    // with a shift of -3 rows, a click on layout row 10 means row 13 of the list.
    Point inPopup{at.x - popupShift_.x, at.y - popupShift_.y};
    if (owner->popup()->contains(inPopup.x, inPopup.y)) {
      owner->click(inPopup, doubleClick, notify);
      if (changed_) changed_();
      return;
    }
    // A click on the owner itself leaves the list to the owner's click handling. A click elsewhere
    // closes it and still goes on to the control under the mouse.
    if (!owner->hit(at)) owner->closePopup();
  }
  for (const auto& c : controls_) {
    // Frames and lines enclose other controls, so they are passed over to let the click reach what
    // lies inside them. Picture buttons are passed over too and take neither focus nor click.
    if (c->isDecoration() || !c->hit(at)) continue;
    if (auto* button = dynamic_cast<ButtonControl*>(c.get()); button && button->isPicture())
      continue;
    // The focus moves before the click is handled, so the control that loses it is told before any
    // command from this click.
    if (c->takesFocus()) setFocus(c.get());
    c->click(at, doubleClick, notify);
    break;
  }
  if (changed_) changed_();
}

void DialogCore::handleWheel(Point client, int rows) {
  Point at{client.x, client.y + scroll_};
  Point inPopup{at.x - popupShift_.x, at.y - popupShift_.y};
  if (Control* owner = popupOwner(); owner && owner->popup()->contains(inPopup.x, inPopup.y)) {
    owner->wheel(rows);
  } else {
    bool used = false;
    for (const auto& c : controls_) {
      if (auto* list = dynamic_cast<ListBoxControl*>(c.get());
          list && c->rect().contains(at.x, at.y)) {
        // A list box under the mouse uses up the movement even if it cannot scroll further; the
        // dialog stays where it is.
        list->wheel(rows);
        used = true;
        break;
      }
    }
    if (!used) scroll_ = std::clamp(scroll_ + rows, 0, std::max(0, layoutSize_.height - viewRows_));
  }
  if (changed_) changed_();
}

void DialogCore::paint(CellGrid& client, const DialogLook& look) {
  // Kept for handleClick, which finds the column of the scroll marks by it.
  viewWidth_ = client.width();
  client.fill(Cell{U' ', look.body.fg, look.body.bg, look.body.attrs});
  DialogCanvas canvas(client, scroll_);
  Control* current = focused();
  // Lines first, then panels and frames, so a frame's edge and caption are
  // never crossed by a line that meets it in the same cell.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& c : controls_)
      if (c->isDecoration() && (static_cast<ShadeControl*>(c.get())->isLine() == (pass == 0)))
        c->paint(canvas, look, false);
  for (const auto& c : controls_)
    if (!c->isDecoration()) c->paint(canvas, look, c.get() == current);
  // A dialog taller than the desktop shows that more of it lies above or
  // below; a click on the mark or the wheel scrolls it.
  if (scroll_ > 0)
    client.put(client.width() - 1, 0,
               Cell{U'▲', look.selection.fg, look.selection.bg, look.selection.attrs});
  // This mark goes on the client's last row, while handleClick looks for it on row viewRows_ - 1,
  // so the client's height and setViewRows have to agree.
  if (scroll_ + viewRows_ < layoutSize_.height)
    client.put(client.width() - 1, client.height() - 1,
               Cell{U'▼', look.selection.fg, look.selection.bg, look.selection.attrs});
}

void DialogCore::setPopupRowsLimit(int rows) {
  for (auto& c : controls_)
    if (auto* combo = dynamic_cast<ComboBoxControl*>(c.get())) combo->setPopupRowsLimit(rows);
}

// The box is in layout cells, with neither the scroll nor popupShift_ applied.
std::optional<CellRect> DialogCore::openPopup() const {
  Control* owner = popupOwner();
  return owner ? owner->popup() : std::nullopt;
}

CellGrid DialogCore::paintPopup(const DialogLook& look) const {
  Control* owner = popupOwner();
  if (!owner) return CellGrid(Size{0, 0});
  // With a box from column 10 to 30 and row 5 to 9, the layout grid is 30 by 4. The canvas scroll
  // of 5 puts the box's top on row 0, and the copy drops the first 10 columns, leaving 20 by 4.
  CellRect box = *owner->popup();
  // Drawn in layout cells, of which only the pop-up's box is kept.
  CellGrid layout(Size{box.right, box.height()});
  DialogCanvas canvas(layout, box.top);
  owner->paintPopup(canvas, look);
  CellGrid cells(Size{box.width(), box.height()});
  for (int y = 0; y < box.height(); ++y)
    for (int x = 0; x < box.width(); ++x) cells.at(x, y) = layout.at(box.left + x, y);
  return cells;
}

std::optional<Point> DialogCore::caret() const {
  Control* c = focused();
  // An open list hides the caret, as does a dialog without a focused control.
  if (!c || c->popup()) return std::nullopt;
  auto at = c->caret();
  if (!at) return std::nullopt;
  // Turns the layout row into a view row: row 12 with a scroll of 5 gives 7. A caret scrolled out
  // of view is not reported, so it cannot appear outside the client area.
  int row = at->y - scroll_;
  if (row < 0 || row >= viewRows_) return std::nullopt;
  return Point{at->x, row};
}

}  // namespace qwell::platform
