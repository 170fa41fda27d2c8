// SPDX-License-Identifier: MIT

#include "platform/window/message_queue.h"

#include <string>
#include <vector>

#include "platform/window/win_constants.h"

namespace qwell::platform {

namespace {

// Pasted text as the keys that would type it; a line end is one Enter.
std::vector<KeyEvent> keysOf(const std::u32string& text) {
  std::vector<KeyEvent> keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    KeyEvent key;
    char32_t ch = text[i];
    if (ch == U'\r' || ch == U'\n') {
      // Steps over the second half of a CR LF pair, so "a\r\nb" becomes a, Enter, b. The bounds
      // check covers a text that ends in CR.
      if (ch == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      key.key = Key::Enter;
    } else if (ch == U'\t') {
      key.key = Key::Tab;
    } else if (ch < 32 || ch == 127) {
      // Other control characters are left out, since meaningOf would read a pasted 3 as Ctrl+C.
      continue;
    } else {
      key.ch = ch;
    }
    keys.push_back(key);
  }
  return keys;
}

}  // namespace
// Keys, clicks and pasted keys past MAX_WAITING_INPUT are dropped, so that
// memory stays flat however much arrives; resizes and close requests are
// always kept.
void MessageQueue::queueEvent(InputEvent event) {
  if (std::holds_alternative<ResizeEvent>(event) ||
      std::holds_alternative<CloseRequestEvent>(event)) {
    // A storm of them waits as one: the latest size, one close request.
    if (!input_.empty() && input_.back().event.index() == event.index()) {
      input_.back().event = std::move(event);
      return;
    }
    input_.push_back({std::move(event), false});
    return;
  }
  if (auto* paste = std::get_if<PasteEvent>(&event)) {
    for (const KeyEvent& key : keysOf(paste->text)) {
      if (input_.size() >= MAX_WAITING_INPUT) return;
      input_.push_back({key, true});
    }
    return;
  }
  if (input_.size() >= MAX_WAITING_INPUT) return;
  input_.push_back({std::move(event), false});
}
// Takes what the backend has: waits for the first event as long as
// `timeout` says, then takes whatever else is already there.
bool MessageQueue::fetch(Backend& backend, std::optional<std::chrono::milliseconds> timeout) {
  auto event = backend.waitEvent(timeout);
  if (!event) return false;
  queueEvent(std::move(*event));
  while (auto more = backend.waitEvent(std::chrono::milliseconds(0))) queueEvent(std::move(*more));
  return true;
}

// The next input event. Pasted keys are handed out only when the program
// waits, one per wait, so that a paste reaches the program as fast as it
// reads keys. Escape then a key as Alt is the input decoder's to decide.
std::optional<InputEvent> MessageQueue::takeInput(bool allowPasted) {
  if (input_.empty()) return std::nullopt;
  // A pasted key at the front also holds back whatever waits behind it, so real input cannot
  // overtake a paste.
  if (input_.front().pasted && !allowPasted) return std::nullopt;
  PendingInput pending = std::move(input_.front());
  input_.pop_front();
  return std::move(pending.event);
}

// Stops at the first event that was not pasted; pasted keys behind that one stay.
void MessageQueue::dropPastedFirst() {
  while (!input_.empty() && input_.front().pasted) input_.pop_front();
}

// Copies the message before erasing it, since the erase ends the element. Only key and character
// messages update Ctrl and Shift, so the state lasts through mouse and other messages until the
// next key is taken.
void MessageQueue::take(std::deque<MSG>::iterator at) {
  MSG out = *at;
  posted_.erase(at);
  if (out.message == WM_KEYDOWN || out.message == WM_SYSKEYDOWN || out.message == WM_CHAR ||
      out.message == WM_SYSCHAR) {
    ctrlDown_ = out.ctrlDown;
    shiftDown_ = out.shiftDown;
  }
}

// Touches posted messages only. Waiting input has no window yet and finds its target when it is
// handled.
void MessageQueue::forget(HWND window) {
  std::erase_if(posted_, [&](const MSG& m) { return m.hwnd == window; });
}

// Sets a flag instead of queueing a message, so messages posted later can still be handed out
// before the quit. A second call replaces the exit code.
void MessageQueue::postQuit(int exitCode) {
  quitPosted_ = true;
  quitCode_ = exitCode;
}

MSG MessageQueue::takeQuit(bool remove) {
  if (remove) quitPosted_ = false;
  MSG quit;
  quit.message = WM_QUIT;
  quit.wParam = WPARAM(quitCode_);
  return quit;
}

short MessageQueue::keyState(int virtualKey) const {
  bool down =
      (virtualKey == int(VK_CONTROL) && ctrlDown_) || (virtualKey == int(VK_SHIFT) && shiftDown_);
  return down ? short(-32768) : short(0);
}
// The character a key message types, put before every other message.
bool MessageQueue::translate(const MSG& message) {
  if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) || !message.hasChar)
    return false;
  MSG character = message;
  character.message = message.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  character.wParam = message.typedChar;
  character.hasChar = false;
  postFirst(character);
  return true;
}

}  // namespace qwell::platform
