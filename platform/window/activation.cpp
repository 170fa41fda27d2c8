// SPDX-License-Identifier: MIT

#include "platform/window/activation.h"

#include "platform/window/win_constants.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

// Keeps one active top-level window and one focus window in step: activating moves the focus into
// the window, and focusing activates its top-level window. Each change is stored before its
// messages are sent, so handlers see the new state and may change it again, which is why the state
// is tested anew afterwards. When a window goes away, activation passes on first and leftover
// focus is dropped.
HWND Activation::activate(HWND window) {
  HWND old = active_;
  if (window) window = tree_.topLevelOf(window);
  if (window && !system_.IsWindow(window)) return old;
  if (window) {
    if (tree_.bringToFront(window)) view_.markDirty();
    tree_.raiseOwnedAbove(window);
  }
  if (old == window) return old;
  active_ = window;
  view_.markDirty();
  if (old && system_.IsWindow(old)) system_.SendMessage(old, WM_ACTIVATE, 0, LPARAM(window.value));
  if (window && system_.IsWindow(window)) {
    system_.SendMessage(window, WM_ACTIVATE, 1, LPARAM(old.value));
    // The WM_ACTIVATE handler may already have put the focus on a child, which is then left alone.
    if (!focus_ || tree_.topLevelOf(focus_) != window) {
      if (tree_.acceptsInput(window)) setFocus(window);
    }
  }
  return old;
}

HWND Activation::setFocus(HWND window) {
  HWND old = focus_;
  if (window && !system_.IsWindow(window)) return {};
  if (window && tree_.topLevelOf(window) != active_) activate(window);
  if (focus_ == window) return old;
  // Read again because activate may have moved the focus; WM_KILLFOCUS must go to the window that
  // has it now.
  old = focus_;
  focus_ = window;
  if (old && system_.IsWindow(old)) system_.SendMessage(old, WM_KILLFOCUS, WPARAM(window.value), 0);
  if (window && system_.IsWindow(window) && focus_ == window)
    system_.SendMessage(window, WM_SETFOCUS, WPARAM(old.value), 0);
  return old;
}

// Activation goes back to the owner of a closing window, or to the top-most
// other window that can take it.
void Activation::activateNext(HWND closing) {
  HWND next;
  if (const WindowRecord* record = tree_.find(closing);
      record && record->owner && tree_.isVisible(record->owner))
    next = record->owner;
  // Runs from the end of the z-order, where the top-most window is.
  for (auto it = tree_.zOrder().rbegin(); !next && it != tree_.zOrder().rend(); ++it)
    if (*it != closing && tree_.isVisible(*it)) next = *it;
  if (next) {
    activate(next);
    // activate gives no focus to a window that takes no input, so it would stay in the closing
    // one.
    if (!tree_.acceptsInput(next) && focus_ && tree_.topLevelOf(focus_) == closing) setFocus({});
  } else {
    if (focus_) setFocus({});
    active_ = {};
  }
}

// A window that is hidden, disabled or closing takes the focus away from
// itself and its children.
void Activation::dropFocusWithin(HWND window) {
  // Climbs only through WS_CHILD windows, so a dialog's focus is not dropped for its owner.
  for (HWND w = focus_; w; w = (tree_.style(w) & WS_CHILD) ? tree_.parentOf(w) : HWND{})
    if (w == window) {
      setFocus({});
      return;
    }
}

void Activation::hidden(HWND window) {
  if (active_ == window)
    activateNext(window);
  else if (focus_ && tree_.topLevelOf(focus_) == window)
    setFocus({});
}

void Activation::closing(HWND window) {
  if (active_ == window) activateNext(window);
  dropFocusWithin(window);
}

void Activation::forget(HWND window) {
  if (focus_ == window) focus_ = {};
  if (active_ == window) active_ = {};
}

}  // namespace qwell::platform
