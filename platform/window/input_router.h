#pragma once
// SPDX-License-Identifier: MIT
// Where input goes. Keys go to the focus (or the active window) as key
// messages; the mouse goes to the window under it, or to the window holding
// the capture; the wheel goes to the nearest window with a vertical scroll
// bar; a close request goes to the main window. While one of the layer's
// own loops runs (a menu, a message box, moving or sizing), keys and the
// mouse go to that loop instead, decided by the same rules: in particular
// there is one rule for double clicks.

#include <chrono>
#include <functional>
#include <utility>
#include <variant>

#include "platform/backend.h"
#include "platform/cell_grid.h"
#include "platform/input_event.h"
#include "platform/window/message_queue.h"
#include "platform/window/win_types.h"
#include "platform/window/window_tree.h"

namespace qwell::platform {

class WindowSystem;

// Two left presses are a double click when they go to the same receiver,
// on the same cell, within the interval. The press that completes one does
// not start another.
class DoubleClickRule {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  DoubleClickRule(std::chrono::milliseconds interval, Clock clock)
      : interval_(interval), clock_(std::move(clock)) {}

  // Notes a press on `cell` for `receiver` (a window; none never pairs)
  // and says whether it is the second press of a double click.
  bool press(HWND receiver, Point cell);
  std::chrono::steady_clock::time_point now() const {
    return clock_ ? clock_() : std::chrono::steady_clock::now();
  }
  std::chrono::milliseconds interval() const { return interval_; }

 private:
  std::chrono::milliseconds interval_;
  Clock clock_;
  HWND receiver_;
  Point cell_{};
  std::chrono::steady_clock::time_point when_{};
};

// The mouse as a loop of the layer sees it: a desktop cell, and whether a
// press is the second of a double click.
struct RoutedMouse {
  int x = 0;
  int y = 0;
  MouseButton button = MouseButton::None;
  MouseAction action = MouseAction::Press;
  bool doubleClick = false;
};
using RoutedInput = std::variant<KeyEvent, RoutedMouse>;

// A loop of the layer takes routed input until it returns false; `owner`
// is the window the loop works on (none for a message box), the receiver
// of its presses.
struct InputLoop {
  HWND owner;
  std::function<bool(const RoutedInput&)> handle;
};

// What the input that has come asks of work that runs without handling
// messages: nothing, to stop, or to stop because the program ends.
enum class WorkInterruption { None, Stop, Close };

class InputRouter {
 public:
  struct Hooks {
    std::function<void(Size)> resizeDesktop;
  };

  InputRouter(WindowSystem& system, const WindowTree& tree, MessageQueue& queue,
              DoubleClickRule clicks, Hooks hooks);

  // An input event for the windows: becomes the message it stands for.
  void route(const InputEvent& event);
  // An input event while `loop` runs; false when the loop ends.
  bool route(const InputEvent& event, const InputLoop& loop);
  // Runs `loop` on the input waiting and to come, drawing with `draw`
  // before each event.
  void runLoop(const InputLoop& loop, Backend& backend, const std::function<void()>& draw);

  // While a window holds the capture, every mouse event goes to it as a
  // client-area message, wherever the pointer is.
  HWND setCapture(HWND window);
  bool releaseCapture() {
    capture_ = {};
    return true;
  }
  HWND capture() const { return capture_; }

  // The window a close request closes: the first top-level window still
  // there, unless one is named.
  void setMainWindow(HWND window) { mainWindow_ = window; }
  bool closeRequested() const { return closeRequested_; }
  // Forgets a window that is gone.
  void forget(HWND window);

  const DoubleClickRule& clicks() const { return clicks_; }

  // Looks at the input waiting (taking what the backend has, without
  // waiting): Esc or a press on `note` is taken and asks to stop; a close
  // request, a press on a close box or Alt+F4 stays queued and asks to
  // stop because the program ends.
  WorkInterruption checkWorkInterruption(Backend& backend, HWND note);

 private:
  void routeKey(const KeyEvent& key);
  void routeMouse(const MouseEvent& mouse);
  void routeWheel(const MouseEvent& mouse, HWND window, POINT pixel);
  void routeCloseRequest();

  WindowSystem& system_;
  const WindowTree& tree_;
  MessageQueue& queue_;
  DoubleClickRule clicks_;
  Hooks hooks_;
  HWND capture_;
  HWND mainWindow_;
  bool closeRequested_ = false;
};

}  // namespace qwell::platform
