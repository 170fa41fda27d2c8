// SPDX-License-Identifier: MIT

#include "platform/window/message_queue.h"

#include <algorithm>

#include "platform/charset/cp1252.h"
#include "platform/window/program_end.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

namespace {

bool inRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

// The virtual key of a key event, the character it types (if any) and
// whether it goes to the menu (Alt keys and F10).
struct KeyMeaning {
  UINT virtualKey = 0;
  std::optional<std::uint8_t> typed;
  bool system = false;
};

std::optional<KeyMeaning> meaningOf(const KeyEvent& key) {
  KeyMeaning meaning;
  switch (key.key) {
    case Key::Char: {
      char32_t ch = key.ch;
      // Ctrl with a letter types its control character, however it came.
      if (key.ctrl && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) ch &= 0x1F;
      if (ch >= 1 && ch <= 26) {
        meaning.virtualKey = UINT('A' + ch - 1);
        meaning.typed = std::uint8_t(ch);
        break;
      }
      auto byte = unicodeToCp1252(ch);
      if (!byte || *byte == 0) return std::nullopt;
      meaning.typed = *byte;
      if (ch >= 'a' && ch <= 'z')
        meaning.virtualKey = UINT(ch - 'a' + 'A');
      else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
        meaning.virtualKey = UINT(ch);
      else if (ch == ' ')
        meaning.virtualKey = VK_SPACE;
      else
        meaning.virtualKey = VK_OEM_OTHER;
      break;
    }
    case Key::Enter:
      meaning = {VK_RETURN, std::uint8_t(13)};
      break;
    case Key::Tab:
      meaning = {VK_TAB, std::uint8_t(9)};
      break;
    case Key::Backspace:
      meaning = {VK_BACK, std::uint8_t(8)};
      break;
    case Key::Escape:
      meaning = {VK_ESCAPE, std::uint8_t(27)};
      break;
    case Key::Up:
      meaning.virtualKey = VK_UP;
      break;
    case Key::Down:
      meaning.virtualKey = VK_DOWN;
      break;
    case Key::Left:
      meaning.virtualKey = VK_LEFT;
      break;
    case Key::Right:
      meaning.virtualKey = VK_RIGHT;
      break;
    case Key::Home:
      meaning.virtualKey = VK_HOME;
      break;
    case Key::End:
      meaning.virtualKey = VK_END;
      break;
    case Key::PageUp:
      meaning.virtualKey = VK_PRIOR;
      break;
    case Key::PageDown:
      meaning.virtualKey = VK_NEXT;
      break;
    case Key::Insert:
      meaning.virtualKey = VK_INSERT;
      break;
    case Key::Delete:
      meaning.virtualKey = VK_DELETE;
      break;
    default:
      meaning.virtualKey = VK_F1 + UINT(int(key.key) - int(Key::F1));
      break;
  }
  meaning.system = key.alt || meaning.virtualKey == VK_F10;
  return meaning;
}

// Pasted text as the keys that would type it; a line end is one Enter.
std::vector<KeyEvent> keysOf(const std::u32string& text) {
  std::vector<KeyEvent> keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    KeyEvent key;
    char32_t ch = text[i];
    if (ch == U'\r' || ch == U'\n') {
      if (ch == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      key.key = Key::Enter;
    } else if (ch == U'\t') {
      key.key = Key::Tab;
    } else if (ch < 32 || ch == 127) {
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
bool WindowSystem::fetchInput(std::optional<std::chrono::milliseconds> timeout) {
  auto event = backend_.waitEvent(timeout);
  if (!event) return false;
  queue_.queueEvent(std::move(*event));
  while (auto more = backend_.waitEvent(std::chrono::milliseconds(0)))
    queue_.queueEvent(std::move(*more));
  return true;
}

// The next input event. Pasted keys are handed out only when the program
// waits, one per wait, so that a paste reaches the program as fast as it
// reads keys. Escape then a key as Alt is the input decoder's to decide.
std::optional<InputEvent> MessageQueue::takeInput(bool allowPasted) {
  if (input_.empty()) return std::nullopt;
  if (input_.front().pasted && !allowPasted) return std::nullopt;
  PendingInput pending = std::move(input_.front());
  input_.pop_front();
  return std::move(pending.event);
}

void MessageQueue::dropPastedFirst() {
  while (!input_.empty() && input_.front().pasted) input_.pop_front();
}

void MessageQueue::take(std::deque<MSG>::iterator at) {
  MSG out = *at;
  posted_.erase(at);
  if (out.message == WM_KEYDOWN || out.message == WM_SYSKEYDOWN || out.message == WM_CHAR ||
      out.message == WM_SYSCHAR) {
    ctrlDown_ = out.ctrlDown;
    shiftDown_ = out.shiftDown;
  }
}

void MessageQueue::forget(HWND window) {
  std::erase_if(posted_, [&](const MSG& m) { return m.hwnd == window; });
}

void MessageQueue::postQuit(int exitCode) {
  quitPosted_ = true;
  quitCode_ = exitCode;
}

int MessageQueue::takeQuit(bool remove) {
  if (remove) quitPosted_ = false;
  return quitCode_;
}

short MessageQueue::keyState(int virtualKey) const {
  bool down =
      (virtualKey == int(VK_CONTROL) && ctrlDown_) || (virtualKey == int(VK_SHIFT) && shiftDown_);
  return down ? short(-32768) : short(0);
}

void WindowSystem::handleInput(const InputEvent& event) {
  if (auto* key = std::get_if<KeyEvent>(&event)) {
    handleKey(*key);
  } else if (auto* mouse = std::get_if<MouseEvent>(&event)) {
    handleMouse(*mouse);
  } else if (auto* resize = std::get_if<ResizeEvent>(&event)) {
    handleResize({resize->width, resize->height});
  } else if (std::holds_alternative<CloseRequestEvent>(event)) {
    handleCloseRequest();
  } else if (std::holds_alternative<RestoreEvent>(event)) {
    // The screen is back: so are the windows minimized with it.
    for (HWND window : std::vector<HWND>(tree_.zOrder()))
      if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  }
}

void WindowSystem::handleKey(const KeyEvent& key) {
  // A key ends a mouse capture: the release that would have ended it may
  // never come.
  if (capture_) ReleaseCapture();
  auto meaning = meaningOf(key);
  if (!meaning) return;
  HWND target = focus_ ? focus_ : active_;
  if (!target || !acceptsInput(target)) return;
  MSG msg;
  msg.hwnd = target;
  msg.message = meaning->system ? WM_SYSKEYDOWN : WM_KEYDOWN;
  msg.wParam = meaning->virtualKey;
  msg.lParam = key.alt ? LPARAM(1) << 29 : 0;
  msg.hasChar = meaning->typed.has_value();
  msg.typedChar = meaning->typed.value_or(0);
  msg.ctrlDown = key.ctrl || (key.key == Key::Char && key.ch >= 1 && key.ch <= 26);
  msg.shiftDown = key.shift;
  // An icon takes keys as system keys, so that typing reaches no window.
  // A lone Esc is an ordinary key: a person presses it out of habit, and
  // the bar is reached with Alt or F10.
  if (IsIconic(topLevelOf(target))) msg.message = WM_SYSKEYDOWN;
  queue_.post(msg);
}

void WindowSystem::handleMouse(const MouseEvent& mouse) {
  POINT pixel{mouse.x * CELL_WIDTH, mouse.y * CELL_HEIGHT};
  if (capture_ && mouse.button != MouseButton::WheelUp && mouse.button != MouseButton::WheelDown) {
    POINT where = pixel;
    ScreenToClient(capture_, where);
    UINT message = mouse.action == MouseAction::Press     ? WM_LBUTTONDOWN
                   : mouse.action == MouseAction::Release ? WM_LBUTTONUP
                                                          : WM_MOUSEMOVE;
    if (mouse.button == MouseButton::Left || mouse.action == MouseAction::Move)
      PostMessage(capture_, message, 0, MAKELONG(WORD(where.x), WORD(where.y)));
    return;
  }
  HWND window = WindowFromPoint(pixel);
  if (!window) return;
  if (mouse.button == MouseButton::WheelUp || mouse.button == MouseButton::WheelDown) {
    HWND target = window;
    while (target && !(GetWindowStyle(target) & WS_VSCROLL) && (GetWindowStyle(target) & WS_CHILD))
      target = GetParent(target);
    if (!target || !(GetWindowStyle(target) & WS_VSCROLL)) {
      // Controls drawn inside a window without a scroll bar, such as a
      // dialog's lists, scroll by the wheel too.
      int delta = mouse.button == MouseButton::WheelUp ? WHEEL_DELTA : -WHEEL_DELTA;
      if (acceptsInput(window))
        PostMessage(window, WM_MOUSEWHEEL, WPARAM(MAKELONG(0, WORD(delta))),
                    MAKELONG(WORD(pixel.x), WORD(pixel.y)));
      return;
    }
    if (!acceptsInput(target)) return;
    int code = mouse.button == MouseButton::WheelUp ? SB_LINEUP : SB_LINEDOWN;
    for (int notch = 0; notch < 3; ++notch) PostMessage(target, WM_VSCROLL, WPARAM(code), 0);
    return;
  }
  if (mouse.button != MouseButton::Left && mouse.action != MouseAction::Move) return;
  if (!acceptsInput(window)) {
    if (mouse.action == MouseAction::Press) MessageBeep(0);
    return;
  }
  int hit = hitTest(window, pixel);
  if (mouse.action == MouseAction::Press) {
    HWND top = topLevelOf(window);
    if (top != active_) SetActiveWindow(top);
    if (!IsWindow(window)) return;
  }
  if (hit == HTCLIENT) {
    RECT client = clientRectOnDesktop(*find(window));
    LPARAM where = MAKELONG(WORD(pixel.x - client.left), WORD(pixel.y - client.top));
    UINT message = mouse.action == MouseAction::Press     ? WM_LBUTTONDOWN
                   : mouse.action == MouseAction::Release ? WM_LBUTTONUP
                                                          : WM_MOUSEMOVE;
    if (mouse.action == MouseAction::Press) {
      auto when = now();
      Point cell{mouse.x, mouse.y};
      bool twice = lastPress_.window == window && lastPress_.cell == cell &&
                   when - lastPress_.when <= options_.doubleClickTime;
      if (twice && (find(window)->classStyle & CS_DBLCLKS)) {
        message = WM_LBUTTONDBLCLK;
        lastPress_ = {};
      } else {
        lastPress_ = {window, cell, when};
      }
    }
    PostMessage(window, message, 0, where);
  } else if (mouse.action == MouseAction::Press) {
    PostMessage(window, WM_NCLBUTTONDOWN, WPARAM(hit), MAKELONG(WORD(pixel.x), WORD(pixel.y)));
  }
}

void WindowSystem::handleCloseRequest() {
  closeRequested_ = true;
  HWND main = IsWindow(mainWindow_) ? mainWindow_ : HWND{};
  for (HWND window : tree_.creationOrder()) {
    if (main) break;
    if (!(GetWindowStyle(window) & (WS_CHILD | WS_POPUP))) main = window;
  }
  if (!main) endProgram(255);
  PostMessage(main, WM_CLOSE, 0, 0);
}

bool WindowSystem::findPaintMessage(HWND filter, MSG& out) const {
  for (HWND window : tree_.creationOrder()) {
    const WindowRecord* record = find(window);
    if (!record || record->update.empty() || !IsWindowVisible(window)) continue;
    if (filter && window != filter && topLevelOf(window) != filter) continue;
    out = MSG{};
    out.hwnd = window;
    out.message = WM_PAINT;
    return true;
  }
  return false;
}

bool WindowSystem::PeekMessage(MSG& out, HWND filter, UINT first, UINT last, UINT remove) {
  if (view_.dirty()) present();
  fetchInput(std::chrono::milliseconds(0));
  auto matches = [&](const MSG& m) {
    if (!inRange(m.message, first, last)) return false;
    return !filter || m.hwnd == filter || (m.hwnd && topLevelOf(m.hwnd) == filter);
  };
  for (;;) {
    if (auto found = queue_.findPosted(matches, remove & PM_REMOVE)) {
      out = *found;
      return true;
    }
    auto event = queue_.takeInput(false);
    if (!event) break;
    handleInput(*event);
  }
  if (queue_.quitPosted() && !filter && inRange(WM_QUIT, first, last)) {
    out = MSG{};
    out.message = WM_QUIT;
    out.wParam = WPARAM(queue_.takeQuit(remove & PM_REMOVE));
    return true;
  }
  if (inRange(WM_PAINT, first, last) && findPaintMessage(filter, out)) return true;
  return false;
}

void WindowSystem::WaitMessage() {
  if (queue_.hasPosted() || queue_.quitPosted()) return;
  if (queue_.hasInput()) {
    if (queue_.pastedFirst()) {
      if (auto event = queue_.takeInput(true)) handleInput(*event);
    }
    return;
  }
  MSG paint;
  if (findPaintMessage({}, paint)) return;
  if (view_.dirty()) present();
  fetchInput(std::nullopt);
}

bool WindowSystem::GetMessage(MSG& out, HWND filter, UINT first, UINT last) {
  while (!PeekMessage(out, filter, first, last, PM_REMOVE)) WaitMessage();
  return out.message != WM_QUIT;
}

bool WindowSystem::TranslateMessage(const MSG& message) {
  if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) || !message.hasChar)
    return false;
  MSG character = message;
  character.message = message.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  character.wParam = message.typedChar;
  character.hasChar = false;
  queue_.postFirst(character);
  return true;
}

LRESULT WindowSystem::DispatchMessage(const MSG& message) {
  if (message.message == WM_QUIT || !IsWindow(message.hwnd)) return 0;
  LRESULT result = SendMessage(message.hwnd, message.message, message.wParam, message.lParam);
  // A window that does not validate its update area would be asked to
  // paint for ever.
  if (message.message == WM_PAINT) ValidateRect(message.hwnd, nullptr);
  return result;
}

LRESULT WindowSystem::SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WindowRecord* record = find(window);
  if (!record) return 0;
  WNDPROC proc = record->proc;
  if (!proc) return DefWindowProc(window, message, wParam, lParam);
  return proc(window, message, wParam, lParam);
}

bool WindowSystem::PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window && !IsWindow(window)) return false;
  MSG msg;
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  queue_.post(msg);
  return true;
}

void WindowSystem::PostQuitMessage(int exitCode) {
  queue_.postQuit(exitCode);
}

LRESULT WindowSystem::CallWindowProc(const WNDPROC& proc, HWND window, UINT message, WPARAM wParam,
                                     LPARAM lParam) {
  if (!proc) return DefWindowProc(window, message, wParam, lParam);
  return proc(window, message, wParam, lParam);
}

short WindowSystem::GetKeyState(int virtualKey) const {
  return queue_.keyState(virtualKey);
}

void WindowSystem::RunModalLoop(const std::function<bool()>& keepRunning) {
  ++modalDepth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{modalDepth_};
  MSG msg;
  while (keepRunning()) {
    if (!GetMessage(msg, {}, 0, 0)) {
      PostQuitMessage(int(msg.wParam));
      return;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
}

}  // namespace qwell::platform
