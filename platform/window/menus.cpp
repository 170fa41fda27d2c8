// SPDX-License-Identifier: MIT

#include <functional>

#include "platform/window/window_system.h"

namespace qwell::platform {

HMENU WindowSystem::CreateMenu() {
  return menus_.create();
}

bool WindowSystem::AppendMenu(HMENU menu, UINT flags, UINT id, std::string_view text, HMENU popup) {
  if (!menus_.append(menu, MenuItem{std::string(text), id, flags, popup})) return false;
  markDirty();
  return true;
}

HMENU WindowSystem::LoadMenu(HINSTANCE, std::string_view name) {
  const MenuTemplate* menuTemplate = resources_ ? resources_->findMenu(name) : nullptr;
  if (!menuTemplate) return {};
  std::function<HMENU(const std::vector<MenuItemTemplate>&)> build =
      [&](const std::vector<MenuItemTemplate>& items) {
        HMENU menu = CreateMenu();
        for (const MenuItemTemplate& item : items) {
          if (item.separator)
            AppendMenu(menu, MF_SEPARATOR, 0, "");
          else if (item.isPopup())
            AppendMenu(menu, MF_POPUP, 0, item.text, build(item.items));
          else
            AppendMenu(menu, MF_ENABLED, UINT(item.id), item.text);
        }
        return menu;
      };
  return build(menuTemplate->items);
}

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
  resizeSurface(*record);
  markDirty();
  RECT client;
  GetClientRect(window, client);
  InvalidateRect(window, nullptr, true);
  SendMessage(window, WM_SIZE, 0, MAKELONG(WORD(client.right), WORD(client.bottom)));
  return true;
}

HMENU WindowSystem::GetMenu(HWND window) const {
  const WindowRecord* record = find(window);
  return record ? record->menu : HMENU{};
}

bool WindowSystem::DrawMenuBar(HWND window) {
  markDirty();
  return IsWindow(window);
}

HMENU WindowSystem::GetSystemMenu(HWND window, bool) {
  WindowRecord* record = find(window);
  if (!record) return {};
  if (!record->systemMenu) {
    HMENU menu = CreateMenu();
    bool boxes = record->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    if (boxes) AppendMenu(menu, MF_GRAYED, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_ENABLED, SC_MOVE, "&Move");
    if (record->style & WS_THICKFRAME) AppendMenu(menu, MF_ENABLED, SC_SIZE, "&Size");
    if (record->style & WS_MINIMIZEBOX) AppendMenu(menu, MF_ENABLED, SC_MINIMIZE, "Mi&nimize");
    if (record->style & WS_MAXIMIZEBOX) AppendMenu(menu, MF_ENABLED, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, "");
    AppendMenu(menu, MF_ENABLED, SC_CLOSE, "&Close\tAlt+F4");
    if (WindowRecord* again = find(window)) again->systemMenu = menu;
    return menu;
  }
  return record->systemMenu;
}

int WindowSystem::EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* entry = menus_.findItem(menu, item, flags);
  if (!entry) return -1;
  int previous = int(entry->flags & (MF_GRAYED | MF_DISABLED));
  entry->flags = (entry->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  markDirty();
  return previous;
}

int WindowSystem::CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* entry = menus_.findItem(menu, item, flags);
  if (!entry) return -1;
  int previous = int(entry->flags & MF_CHECKED);
  entry->flags = (entry->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  markDirty();
  return previous;
}

bool WindowSystem::ModifyMenu(HMENU menu, UINT item, UINT flags, UINT newId,
                              std::string_view text) {
  MenuItem* entry = menus_.findItem(menu, item, flags);
  if (!entry || entry->popup) return false;
  constexpr UINT STATE = MF_GRAYED | MF_DISABLED | MF_CHECKED;
  entry->id = newId;
  entry->text = std::string(text);
  entry->flags = (entry->flags & ~STATE) | (flags & STATE);
  markDirty();
  return true;
}

int WindowSystem::GetMenuState(HMENU menu, UINT item, UINT flags) const {
  const MenuItem* entry = menus_.findItem(menu, item, flags);
  if (!entry) return -1;
  return int(entry->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR));
}

std::string WindowSystem::GetMenuString(HMENU menu, UINT item, UINT flags) const {
  const MenuItem* entry = menus_.findItem(menu, item, flags);
  return entry ? entry->text : std::string();
}

int WindowSystem::GetMenuItemCount(HMENU menu) const {
  const MenuRecord* record = menus_.find(menu);
  return record ? int(record->items.size()) : -1;
}

const MenuRecord* WindowSystem::menuRecord(HMENU menu) const {
  return menus_.find(menu);
}

}  // namespace qwell::platform
