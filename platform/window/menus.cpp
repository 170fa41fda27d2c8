// SPDX-License-Identifier: MIT

#include "platform/window/window_system.h"

namespace qwell::platform {

// Ties menus to windows: destroying a menu also clears it from the windows that use it as their
// bar, and setting one refits and repaints the window and tells it its client size.
bool WindowSystem::DestroyMenu(HMENU menu) {
  if (!menus_.destroy(menu)) return false;
  tree_.forEach([menu](WindowRecord& record) {
    if (record.menu == menu) record.menu = {};
  });
  return true;
}

bool WindowSystem::SetMenu(HWND window, HMENU menu) {
  WindowRecord* record = find(window);
  if (!record || (record->style & WS_CHILD)) return false;
  record->menu = menu;
  painter_.fitSurface(*record);
  markDirty();
  RECT client;
  GetClientRect(window, client);
  InvalidateRect(window, nullptr, true);
  SendMessage(window, WM_SIZE, 0, MAKELONG(WORD(client.right), WORD(client.bottom)));
  return true;
}

HMENU WindowSystem::GetSystemMenu(HWND window, bool) {
  WindowRecord* record = find(window);
  if (!record) return {};
  // Made on first request and kept in the record, so later calls return the same handle.
  if (!record->systemMenu) record->systemMenu = menus_.systemMenu(record->style);
  return record->systemMenu;
}

}  // namespace qwell::platform
