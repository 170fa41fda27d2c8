#pragma once
// SPDX-License-Identifier: MIT
// What waits to be handled: the messages posted to windows, the quit
// message, and the input events that the backend has delivered and no
// window has had yet. It also remembers Ctrl and Shift as of the key
// message taken last. Which window a message goes to is the window
// system's business; this only keeps the order.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>

#include "platform/backend.h"
#include "platform/window/win_types.h"

namespace qwell::platform {

class MessageQueue {
 public:
  // Input events that wait to be handled; what arrives beyond is dropped.
  static constexpr std::size_t MAX_WAITING_INPUT = 4096;

  struct PendingInput {
    InputEvent event;
    bool pasted = false;
  };
  using InputPosition = std::deque<PendingInput>::const_iterator;

  // Posted messages, handed out first come first served.
  void post(const MSG& message) { posted_.push_back(message); }
  void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    post(msg);
  }
  // Puts a message before every other, as a translated character goes.
  void postFirst(const MSG& message) { posted_.push_front(message); }
  bool hasPosted() const { return !posted_.empty(); }
  // The first posted message that `matches` accepts; with `remove` it is
  // taken out, and a key message taken sets the state GetKeyState reports.
  template <class Matches>
  std::optional<MSG> findPosted(const Matches& matches, bool remove) {
    auto it = std::find_if(posted_.begin(), posted_.end(), matches);
    if (it == posted_.end()) return std::nullopt;
    MSG out = *it;
    if (remove) take(it);
    return out;
  }
  // Drops the messages posted to a window that is gone.
  void forget(HWND window);

  void postQuit(int exitCode);
  bool quitPosted() const { return quitPosted_; }
  // The quit message, with its exit code; with `remove` it is taken.
  MSG takeQuit(bool remove);
  // Posts the WM_CHAR (or WM_SYSCHAR) that a key message types, first;
  // false when it types none.
  bool translate(const MSG& message);

  // Negative while the key is down, for VK_CONTROL and VK_SHIFT.
  short keyState(int virtualKey) const;

  // Input from the backend, waiting for the program.
  void queueEvent(InputEvent event);
  // Takes what the backend has: waits for the first event as long as
  // `timeout` says, then takes whatever else is already there; false when
  // nothing came.
  bool fetch(Backend& backend, std::optional<std::chrono::milliseconds> timeout);
  std::optional<InputEvent> takeInput(bool allowPasted);
  bool hasInput() const { return !input_.empty(); }
  // Whether the next input is a key of pasted text.
  bool pastedFirst() const { return !input_.empty() && input_.front().pasted; }
  // Drops the pasted keys at the front, as a menu takes no typing.
  void dropPastedFirst();
  // The waiting input in order, to look through without taking it.
  const std::deque<PendingInput>& waitingInput() const { return input_; }
  void dropInput(InputPosition at) { input_.erase(at); }

 private:
  void take(std::deque<MSG>::iterator at);

  std::deque<MSG> posted_;
  std::deque<PendingInput> input_;
  bool quitPosted_ = false;
  int quitCode_ = 0;
  bool ctrlDown_ = false;
  bool shiftDown_ = false;
};

}  // namespace qwell::platform
