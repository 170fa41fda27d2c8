// SPDX-License-Identifier: MIT

#include "platform/window/menu_table.h"

#include <utility>
#include <vector>

#include "platform/window/win_constants.h"

namespace qwell::platform {

// Stores each menu as a record under a 16-bit number. A pop-up is a record of its own that its
// parent's item names by handle, so destroying and searching follow those handles from record to
// record.
HMENU MenuTable::create() {
  // The search goes on from the last number given out, so a freed handle is not reused at once.
  // After 65535 the count wraps to 0, which is skipped because it stands for no menu.
  std::uint16_t value = nextMenu_;
  while (value == 0 || menus_.count(value)) ++value;
  nextMenu_ = std::uint16_t(value + 1);
  menus_[value] = MenuRecord{};
  return HMENU{value};
}

bool MenuTable::append(HMENU menu, MenuItem item) {
  auto it = menus_.find(menu.value);
  if (it == menus_.end()) return false;
  it->second.items.push_back(std::move(item));
  return true;
}

bool MenuTable::destroy(HMENU menu) {
  auto it = menus_.find(menu.value);
  if (it == menus_.end()) return false;
  // The pop-up handles are copied first because erasing the record destroys its items. Erasing
  // before the recursion also ends it if a menu is reached twice.
  std::vector<HMENU> popups;
  for (const MenuItem& item : it->second.items)
    if (item.popup) popups.push_back(item.popup);
  menus_.erase(it);
  for (HMENU popup : popups) destroy(popup);
  return true;
}

const MenuRecord* MenuTable::find(HMENU menu) const {
  auto it = menus_.find(menu.value);
  return it == menus_.end() ? nullptr : &it->second;
}

MenuItem* MenuTable::findItem(HMENU menu, UINT item, UINT flags) {
  auto it = menus_.find(menu.value);
  if (it == menus_.end()) return nullptr;
  auto& items = it->second.items;
  // A position counts only this menu's own items, separators included. The pointer returned is
  // good until the menu gets another item or is destroyed.
  if (flags & MF_BYPOSITION) return item < items.size() ? &items[item] : nullptr;
  for (MenuItem& entry : items) {
    // An item with a pop-up is searched through, never matched by its own id. The first match in
    // depth-first order wins.
    if (entry.popup) {
      if (MenuItem* inner = findItem(entry.popup, item, flags)) return inner;
    } else if (!(entry.flags & MF_SEPARATOR) && entry.id == item) {
      return &entry;
    }
  }
  return nullptr;
}

const MenuItem* MenuTable::findItem(HMENU menu, UINT item, UINT flags) const {
  return const_cast<MenuTable*>(this)->findItem(menu, item, flags);
}

}  // namespace qwell::platform
