// SPDX-License-Identifier: MIT

#include <functional>

#include "platform/window/window_system.h"

namespace qwell::platform {

namespace {

// The item that a command number or a position names, searched through the
// pop-ups as well for a command.
MenuItem* findItem(std::map<std::uint16_t, MenuRecord>& menus, HMENU menu, UINT item, UINT flags) {
  auto it = menus.find(menu.value);
  if (it == menus.end()) return nullptr;
  auto& items = it->second.items;
  if (flags & MF_BYPOSITION) return item < items.size() ? &items[item] : nullptr;
  for (MenuItem& entry : items) {
    if (entry.popup) {
      if (MenuItem* inner = findItem(menus, entry.popup, item, flags)) return inner;
    } else if (!(entry.flags & MF_SEPARATOR) && entry.id == item) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

HMENU WindowSystem::CreateMenu() {
  std::uint16_t value = nextMenu_;
  while (value == 0 || menus_.count(value)) ++value;
  nextMenu_ = std::uint16_t(value + 1);
  menus_[value] = MenuRecord{};
  return HMENU{value};
}

bool WindowSystem::AppendMenu(HMENU menu, UINT flags, UINT id, std::string_view text, HMENU popup) {
  auto it = menus_.find(menu.value);
  if (it == menus_.end()) return false;
  it->second.items.push_back(MenuItem{std::string(text), id, flags, popup});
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
  auto it = menus_.find(menu.value);
  if (it == menus_.end()) return false;
  std::vector<HMENU> popups;
  for (const MenuItem& item : it->second.items)
    if (item.popup) popups.push_back(item.popup);
  menus_.erase(it);
  for (HMENU popup : popups) DestroyMenu(popup);
  for (auto& [value, record] : windows_)
    if (record.menu == menu) record.menu = {};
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
  MenuItem* entry = findItem(menus_, menu, item, flags);
  if (!entry) return -1;
  int previous = int(entry->flags & (MF_GRAYED | MF_DISABLED));
  entry->flags = (entry->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  markDirty();
  return previous;
}

bool WindowSystem::ModifyMenu(HMENU menu, UINT item, UINT flags, UINT newId,
                              std::string_view text) {
  MenuItem* entry = findItem(menus_, menu, item, flags);
  if (!entry || entry->popup) return false;
  constexpr UINT STATE = MF_GRAYED | MF_DISABLED | MF_CHECKED;
  entry->id = newId;
  entry->text = std::string(text);
  entry->flags = (entry->flags & ~STATE) | (flags & STATE);
  markDirty();
  return true;
}

int WindowSystem::GetMenuState(HMENU menu, UINT item, UINT flags) const {
  MenuItem* entry =
      findItem(const_cast<std::map<std::uint16_t, MenuRecord>&>(menus_), menu, item, flags);
  if (!entry) return -1;
  return int(entry->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR));
}

int WindowSystem::GetMenuItemCount(HMENU menu) const {
  auto it = menus_.find(menu.value);
  return it == menus_.end() ? -1 : int(it->second.items.size());
}

const MenuRecord* WindowSystem::menuRecord(HMENU menu) const {
  auto it = menus_.find(menu.value);
  return it == menus_.end() ? nullptr : &it->second;
}

}  // namespace qwell::platform
