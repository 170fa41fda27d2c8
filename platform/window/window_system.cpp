// SPDX-License-Identifier: MIT

#include "platform/window/window_system.h"

#include <algorithm>

namespace qwell::platform {

// Members are built in the order the class declares them, not the order here. The callbacks given
// to the painter reach view_, which is built later, so they must not be called while the
// constructor runs.
WindowSystem::WindowSystem(Backend& backend, const ResourceTable* resources,
                           WindowSystemOptions options)
    : backend_(backend),
      resources_(resources),
      theme_(options.noColor),
      desktop_(backend.size()),
      screen_(backend.size()),
      painter_(
          tree_, geometry_, theme_, [this] { markDirty(); },
          [this](HWND w, UINT m, WPARAM wp, LPARAM lp) { return SendMessage(w, m, wp, lp); }),
      router_(*this, tree_, queue_, DoubleClickRule(options.doubleClickTime, options.clock),
              {[this](Size size) { handleResize(size); }}),
      view_(theme_, menus_) {}

WindowSystem::~WindowSystem() = default;

// Each message sent here runs a window procedure that may destroy the window, so after sending,
// the code goes by the handle and looks the record up again. The result is 0 if the window did not
// survive.
HWND WindowSystem::CreateWindow(std::string_view className, std::string_view title, DWORD style,
                                int x, int y, int width, int height, HWND parent, HMENU menu,
                                HINSTANCE, int controlId) {
  if (!tree_.findClass(className)) return {};
  if ((style & WS_CHILD) && !find(parent)) return {};

  WindowRecord& record = *tree_.add(className, style, title, parent, menu, controlId);
  HWND handle = record.handle;
  placement_.placeNew(record, x, y, width, height);
  if (WindowRecord* r = find(handle)) painter_.fitSurface(*r);

  // A procedure refuses the window by answering -1; the window is then destroyed in the usual way,
  // WM_DESTROY included.
  if (SendMessage(handle, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(handle);
    return {};
  }
  RECT client;
  if (!GetClientRect(handle, client)) return {};
  // The client width goes in the low word and the height in the high word: 320 by 160 is sent as
  // 0x00A00140.
  SendMessage(handle, WM_SIZE, 0, MAKELONG(WORD(client.right), WORD(client.bottom)));
  if (const WindowRecord* r = find(handle))
    SendMessage(handle, WM_MOVE, 0, MAKELONG(WORD(r->rect.left), WORD(r->rect.top)));
  if (IsWindow(handle) && (style & WS_VISIBLE)) ShowWindow(handle, SW_SHOW);
  markDirty();
  return IsWindow(handle) ? handle : HWND{};
}

bool WindowSystem::MoveWindow(HWND window, int x, int y, int width, int height, bool repaint) {
  WindowRecord* record = find(window);
  if (!record) return false;
  // Place and size are rounded down to whole cells, and a negative size becomes 0. A move that
  // rounds to the present rectangle ends below without any message.
  RECT rect{floorToStep(x, CELL_WIDTH), floorToStep(y, CELL_HEIGHT), 0, 0};
  rect.right = rect.left + std::max(0, floorToStep(width, CELL_WIDTH));
  rect.bottom = rect.top + std::max(0, floorToStep(height, CELL_HEIGHT));
  RECT old = record->rect;
  if (rect == old) return true;
  // Measured before the record changes, since WM_SIZE depends on whether the client area really
  // got a new size.
  RECT oldClient;
  GetClientRect(window, oldClient);
  record->rect = rect;
  painter_.fitSurface(*record);
  markDirty();
  RECT client;
  GetClientRect(window, client);
  bool resized = client.right != oldClient.right || client.bottom != oldClient.bottom;
  if (resized) {
    if (repaint || (record->classStyle & (CS_HREDRAW | CS_VREDRAW)))
      InvalidateRect(window, nullptr, true);
    SendMessage(window, WM_SIZE, 0, MAKELONG(WORD(client.right), WORD(client.bottom)));
  }
  // Compares local copies and not the record, which the WM_SIZE handler may have removed. Sending
  // to a window that is gone does nothing.
  if (rect.left != old.left || rect.top != old.top)
    SendMessage(window, WM_MOVE, 0, MAKELONG(WORD(rect.left), WORD(rect.top)));
  return true;
}

// Returns whether the window was visible before, not whether the call worked.
bool WindowSystem::ShowWindow(HWND window, int command) {
  WindowRecord* record = find(window);
  if (!record) return false;
  bool wasVisible = record->visible;
  bool show = command != SW_HIDE;
  if (show) placement_.change(window, command);
  record = find(window);
  if (!record) return wasVisible;
  // Showing a window that is already visible still changes its placement above, but sends no
  // WM_SHOWWINDOW.
  if (show == wasVisible) return wasVisible;
  record->visible = show;
  markDirty();
  SendMessage(window, WM_SHOWWINDOW, show ? 1 : 0, 0);
  if (!IsWindow(window)) return wasVisible;
  if (show) {
    InvalidateRect(window, nullptr, true);
    if (!(GetWindowStyle(window) & WS_CHILD)) SetActiveWindow(window);
  } else {
    activation_.hidden(window);
  }
  return wasVisible;
}

bool WindowSystem::SetWindowText(HWND window, std::string_view text) {
  if (!IsWindow(window)) return false;
  // The view may not end in a NUL, which the message needs. The copy lives until SendMessage
  // returns, so a procedure must not keep the pointer.
  std::string copy(text);
  SendMessage(window, WM_SETTEXT, 0, LPARAM(copy.c_str()));
  return true;
}

// Returns true when the window was disabled before. Focus leaves the window before it hears
// WM_ENABLE.
bool WindowSystem::EnableWindow(HWND window, bool enable) {
  WindowRecord* record = find(window);
  if (!record) return false;
  bool wasDisabled = !record->enabled;
  if (wasDisabled == !enable) return wasDisabled;
  record->enabled = enable;
  markDirty();
  if (!enable) activation_.dropFocusWithin(window);
  SendMessage(window, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

bool WindowSystem::DestroyWindow(HWND window) {
  WindowRecord* record = find(window);
  if (!record || record->destroying) return false;
  // Marks the window so that a handler calling DestroyWindow on it again gets false and does not
  // start a second round.
  record->destroying = true;

  // Owned windows go first. The loop runs over a copy because each destruction changes the tree,
  // and looks each handle up since an earlier step may have removed it.
  for (HWND other : std::vector<HWND>(tree_.creationOrder())) {
    const WindowRecord* owned = find(other);
    if (owned && !(owned->style & WS_CHILD) && owned->owner == window) DestroyWindow(other);
  }
  if (find(window)) {
    find(window)->visible = false;
    activation_.closing(window);
  }
  destroyTree(window);
  markDirty();
  return true;
}

// The parent hears WM_DESTROY before its children and WM_NCDESTROY after they are gone. For P with
// child C: P destroy, C destroy, C ncdestroy, P ncdestroy.
void WindowSystem::destroyTree(HWND window) {
  SendMessage(window, WM_DESTROY, 0, 0);
  for (HWND child : childWindows(window)) {
    if (WindowRecord* record = find(child)) record->destroying = true;
    destroyTree(child);
  }
  SendMessage(window, WM_NCDESTROY, 0, 0);
  if (caret_.window() == window) DestroyCaret();
  if (const WindowRecord* record = find(window); record && record->systemMenu)
    DestroyMenu(record->systemMenu);
  // Comes after the last message, because SendMessage finds the procedure through the tree. The
  // other parts then drop the handle.
  tree_.remove(window);
  queue_.forget(window);
  painter_.forget(window);
  activation_.forget(window);
  router_.forget(window);
}

void registerPlainClass(WindowSystem& system, std::string_view className, HBRUSH background,
                        UINT style) {
  WNDCLASS existing;
  if (system.GetClassInfo(system.instance(), className, existing)) return;
  WNDCLASS wc;
  wc.style = style;
  wc.lpszClassName = className;
  wc.hInstance = system.instance();
  wc.hbrBackground = background;
  // Holds a reference to the system, so the procedure must not be called after the system is gone.
  wc.lpfnWndProc = [&system](HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return system.DefWindowProc(w, m, wp, lp);
  };
  system.RegisterClass(wc);
}

}  // namespace qwell::platform
