#pragma once
// SPDX-License-Identifier: MIT
// A control of a dialog: made from its line of the dialog template, placed
// in cells of the dialog's layout, drawn by the dialog and fed the keys and
// clicks the dialog does not take itself.

#include <functional>
#include <optional>
#include <string>

#include "platform/dialogs/dialog_canvas.h"
#include "platform/dialogs/dialog_geometry.h"
#include "platform/dialogs/dialog_look.h"
#include "platform/input_event.h"
#include "platform/resource_types.h"

namespace qwell::platform {

// Notification codes, as a control sends them with its id.
constexpr int BN_CLICKED = 0;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_DBLCLK = 2;
constexpr int CBN_EDITCHANGE = 5;
constexpr int CBN_DROPDOWN = 7;
constexpr int CBN_CLOSEUP = 8;

// How a control tells its dialog that something happened to it.
using Notify = std::function<void(int id, int code)>;

class Control {
 public:
  Control(const DialogControlTemplate& source, CellRect rect) : source_(source), rect_(rect) {}
  virtual ~Control() = default;

  int id() const { return source_.id; }
  const DialogControlTemplate& source() const { return source_; }
  const CellRect& rect() const { return rect_; }

  virtual bool takesFocus() const { return false; }
  // Whether a click at this cell is meant for the control.
  virtual bool hit(Point at) const { return rect_.contains(at.x, at.y); }
  // Frames and lines are drawn before everything else.
  virtual bool isDecoration() const { return false; }
  virtual void paint(DialogCanvas& canvas, const DialogLook& look, bool focused) const = 0;
  // Whether the control used the key.
  virtual bool key(const KeyEvent&, const Notify&) { return false; }
  // A press of the left button at a cell of the dialog's layout.
  virtual void click(Point, bool /*doubleClick*/, const Notify&) {}
  virtual void wheel(int /*rows*/) {}
  // The cell where the caret shows while the control has the focus.
  virtual std::optional<Point> caret() const { return std::nullopt; }
  // A part drawn over the other controls (a combo box's open list) and
  // where it lies; clicks there go to this control.
  // An open pop-up's box in layout cells (an open list), drawn above the
  // dialog and everything else by paintPopup.
  virtual std::optional<CellRect> popup() const { return std::nullopt; }
  virtual void paintPopup(DialogCanvas&, const DialogLook&) const {}
  virtual void closePopup() {}
  virtual void focusLost() { closePopup(); }

 private:
  DialogControlTemplate source_;
  CellRect rect_;
};

}  // namespace qwell::platform
