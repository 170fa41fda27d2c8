// SPDX-License-Identifier: MIT
// Taking, translating, sending and posting messages.

#include <algorithm>

#include "platform/window/window_system.h"

namespace qwell::platform {

namespace {

// A range of 0 to 0 means no filter, so every message passes.
bool inRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

}  // namespace

// Looks for posted messages first, then input, then quit, and paint last, so painting waits until
// the other work is done.
bool WindowSystem::PeekMessage(MSG& out, HWND filter, UINT first, UINT last, UINT remove) {
  if (view_.dirty()) present();
  queue_.fetch(backend_, std::chrono::milliseconds(0));
  auto matches = [&](const MSG& m) {
    if (!inRange(m.message, first, last)) return false;
    // A filter takes messages for that window and, if it is a top-level window, for those inside
    // it.
    return !filter || m.hwnd == filter || (m.hwnd && topLevelOf(m.hwnd) == filter);
  };
  // Routing an event can post messages, so the posted ones are searched again after each event,
  // until one matches or the input runs out.
  for (;;) {
    if (auto found = queue_.findPosted(matches, remove & PM_REMOVE)) {
      out = *found;
      return true;
    }
    auto event = queue_.takeInput(false);
    if (!event) break;
    router_.route(*event);
  }
  // A caller that filters by window is not given the quit message.
  if (queue_.quitPosted() && !filter && inRange(WM_QUIT, first, last)) {
    out = queue_.takeQuit(remove & PM_REMOVE);
    return true;
  }
  // Made up from the update area and not queued, so it comes back until that area is validated,
  // whatever `remove` says.
  if (HWND dirty = inRange(WM_PAINT, first, last) ? painter_.windowToPaint(filter) : HWND{}) {
    out = MSG{};
    out.hwnd = dirty;
    out.message = WM_PAINT;
    return true;
  }
  return false;
}

void WindowSystem::WaitMessage() {
  if (queue_.hasPosted() || queue_.quitPosted()) return;
  if (queue_.hasInput()) {
    if (queue_.pastedFirst()) {
      if (auto event = queue_.takeInput(true)) router_.route(*event);
    }
    return;
  }
  if (painter_.windowToPaint({})) return;
  if (view_.dirty()) present();
  queue_.fetch(backend_, std::nullopt);
}

bool WindowSystem::GetMessage(MSG& out, HWND filter, UINT first, UINT last) {
  while (!PeekMessage(out, filter, first, last, PM_REMOVE)) WaitMessage();
  return out.message != WM_QUIT;
}

LRESULT WindowSystem::DispatchMessage(const MSG& message) {
  // The window may have been destroyed since the message was queued.
  if (message.message == WM_QUIT || !IsWindow(message.hwnd)) return 0;
  LRESULT result = SendMessage(message.hwnd, message.message, message.wParam, message.lParam);
  // A window that does not validate its update area would be asked to
  // paint for ever.
  if (message.message == WM_PAINT) ValidateRect(message.hwnd, nullptr);
  return result;
}

void WindowSystem::RunModalLoop(const std::function<bool()>& keepRunning) {
  MSG msg;
  while (keepRunning()) {
    // The exit code travels in wParam, so posting it again hands the outer loop the same code.
    if (!GetMessage(msg, {}, 0, 0)) {
      PostQuitMessage(int(msg.wParam));
      return;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
}

}  // namespace qwell::platform
