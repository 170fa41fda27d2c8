#pragma once
// SPDX-License-Identifier: MIT
// What a dialog is apart from its window: the controls made from the
// template, the focus, the keys and clicks of a dialog, the bound control
// objects with their transfer buffer, and how the dialog ends.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cell_grid.h"
#include "platform/dialogs/control.h"
#include "platform/dialogs/input_controls.h"
#include "platform/dialogs/static_controls.h"
#include "platform/dialogs/transfer_buffer.h"
#include "platform/input_event.h"
#include "platform/resource_types.h"

namespace qwell::platform {

// Draws a picture resource in at most `cells`: kind is "icon" or "bitmap".
using PictureSource =
    std::function<CellGrid(std::string_view kind, std::string_view name, Size cells)>;

class DialogCore {
 public:
  DialogCore(const DialogTemplate& dialogTemplate, const PictureSource& pictures = {});
  DialogCore(const DialogCore&) = delete;
  DialogCore& operator=(const DialogCore&) = delete;
  virtual ~DialogCore() = default;

  const DialogTemplate& dialogTemplate() const { return template_; }
  Size layoutSize() const { return layoutSize_; }

  // Control objects bound to the template's controls by id, in the order
  // of the transfer buffer's fields; text lengths count the NUL. Null when
  // the template has no such control of that kind; the run then fails.
  StaticControl* bindStatic(int id, std::size_t textLength);
  EditControl* bindEdit(int id, std::size_t textLength);
  ListBoxControl* bindListBox(int id);
  ComboBoxControl* bindComboBox(int id, std::size_t textLength);
  void setTransferBuffer(TransferBuffer buffer) { transfer_ = std::move(buffer); }
  // Whether every bound control has a field of its kind and size.
  bool transferIsValid() const;

  // Fills every bound control from its field (done when the dialog opens).
  void transferToControls();
  // Reads every bound control back into its field (done by OK).
  void transferFromControls();

  // The controls in template order.
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  Control* control(int id) const;
  Control* focused() const { return focus_ >= 0 ? controls_[std::size_t(focus_)].get() : nullptr; }
  void setFocus(Control* control);
  // A label over picture button `id` (see ButtonControl::setPictureLabel).
  void setPictureLabel(int id, std::string label);

  // Input, in cells of the client area as shown.
  void handleKey(const KeyEvent& key);
  // Alt with a letter: moves the focus to the control after the text that
  // underlines that letter. False when no text does.
  bool handleMnemonic(std::uint8_t letter);
  void handleClick(Point client, bool doubleClick);
  void handleWheel(Point client, int rows);

  // Draws the client area; `viewRows` of the layout are in view.
  void paint(CellGrid& client, const DialogLook& look);
  void setViewRows(int rows);
  int scroll() const { return scroll_; }
  // An open pop-up's box in layout cells, and its cells, drawn by the
  // dialog's window above everything; `shift` is how far from its place in
  // the layout it is shown, so that clicks find it.
  std::optional<CellRect> openPopup() const;
  CellGrid paintPopup(const DialogLook& look) const;
  void setPopupShift(Point shift) { popupShift_ = shift; }
  // The most rows an open list may take: the desktop's.
  void setPopupRowsLimit(int rows);
  // Where the caret shows in the client area, when the focused control has one.
  std::optional<Point> caret() const;

  bool ended() const { return result_.has_value(); }
  int result() const { return result_.value_or(0); }
  // Ends the dialog with a result; the modal run then returns it.
  void endDialog(int result) { result_ = result; }

  // A control's notification. OK (1) reads the controls back and ends the
  // dialog with 1; Cancel (2) ends it with 2 and reads nothing. Derived
  // dialogs answer further controls and pass on the rest.
  virtual void onCommand(int id, int code);

  // Called when anything shown may have changed.
  void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }

 private:
  struct Binding {
    enum Kind { Text, List, Combo } kind;
    Control* control;
    std::size_t length;
  };
  void moveFocus(int step);
  void keepFocusInView();
  Notify notifier();
  Control* popupOwner() const;

  DialogTemplate template_;
  Size layoutSize_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<Binding> bindings_;
  bool bindFailed_ = false;
  TransferBuffer transfer_;
  int focus_ = -1;
  int scroll_ = 0;
  int viewRows_ = 0;
  int viewWidth_ = 0;
  Point popupShift_{0, 0};
  std::optional<int> result_;
  std::function<void()> changed_;
};

}  // namespace qwell::platform
