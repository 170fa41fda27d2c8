// SPDX-License-Identifier: MIT

#include "platform/window/menu_table.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/win_constants.h"

namespace qwell::platform {

// Keeps menus as records under 16-bit handles, and builds, searches and changes them. A pop-up is
// a menu of its own that its parent's item names by handle, so command lookup and destruction
// follow these handles down the tree. Appending to a menu or changing an item ends with a call to
// changed_.
HMENU MenuTable::create() {
  // The search starts after the last handle given out, so a freed value is not reused at once. It
  // passes over 0 and values still in use; after 65535 the 16-bit value wraps to 0 and goes on
  // from 1.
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
  changed_();
  return true;
}

bool MenuTable::destroy(HMENU menu) {
  auto it = menus_.find(menu.value);
  if (it == menus_.end()) return false;
  // The handles are copied out first because erasing the record frees its items. Erasing before
  // the recursion also means that a handle met a second time finds nothing and stops there.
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
  // A position counts in this menu alone and can name a separator or a pop-up. A command id is
  // searched depth first through the pop-ups, the first match wins, and a pop-up's own entry never
  // matches.
  if (flags & MF_BYPOSITION) return item < items.size() ? &items[item] : nullptr;
  for (MenuItem& entry : items) {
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

int MenuTable::enableItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* entry = findItem(menu, item, flags);
  if (!entry) return -1;
  int previous = int(entry->flags & (MF_GRAYED | MF_DISABLED));
  // Only the two state bits are taken from flags, so MF_BYPOSITION does not end up stored in the
  // item. The result is the state before the change: 0 for an enabled item, -1 for none found.
  entry->flags = (entry->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  changed_();
  return previous;
}

int MenuTable::checkItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* entry = findItem(menu, item, flags);
  if (!entry) return -1;
  int previous = int(entry->flags & MF_CHECKED);
  entry->flags = (entry->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  changed_();
  return previous;
}

bool MenuTable::modifyItem(HMENU menu, UINT item, UINT flags, UINT newId, std::string_view text) {
  MenuItem* entry = findItem(menu, item, flags);
  // An entry that opens a pop-up is refused, so its submenu stays attached.
  if (!entry || entry->popup) return false;
  constexpr UINT STATE = MF_GRAYED | MF_DISABLED | MF_CHECKED;
  entry->id = newId;
  entry->text = std::string(text);
  // Bits outside STATE keep their old values, whatever flags holds.
  entry->flags = (entry->flags & ~STATE) | (flags & STATE);
  changed_();
  return true;
}

int MenuTable::itemState(HMENU menu, UINT item, UINT flags) const {
  const MenuItem* entry = findItem(menu, item, flags);
  if (!entry) return -1;
  return int(entry->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR));
}

std::string MenuTable::itemText(HMENU menu, UINT item, UINT flags) const {
  const MenuItem* entry = findItem(menu, item, flags);
  return entry ? entry->text : std::string();
}

int MenuTable::itemCount(HMENU menu) const {
  const MenuRecord* record = find(menu);
  // An empty menu gives 0, while an unknown handle gives -1.
  return record ? int(record->items.size()) : -1;
}

HMENU MenuTable::build(const MenuTemplate& menuTemplate) {
  // A std::function, so that the lambda can call itself by name. A pop-up's own menu is complete
  // before the item holding its handle is appended.
  std::function<HMENU(const std::vector<MenuItemTemplate>&)> build =
      [&](const std::vector<MenuItemTemplate>& items) {
        HMENU menu = create();
        for (const MenuItemTemplate& item : items) {
          if (item.separator)
            append(menu, MenuItem{"", 0, MF_SEPARATOR, {}});
          else if (item.isPopup())
            append(menu, MenuItem{item.text, 0, MF_POPUP, build(item.items)});
          else
            append(menu, MenuItem{item.text, UINT(item.id), MF_ENABLED, {}});
        }
        return menu;
      };
  return build(menuTemplate.items);
}

// The system menu of a window of `style`: Restore, Move, Size, Minimize and
// Maximize as its boxes and frame allow, then Close.
HMENU MenuTable::systemMenu(DWORD style) {
  HMENU menu = create();
  bool boxes = style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  // Restore starts out grayed, and is left out when the window has neither box.
  if (boxes) append(menu, {"&Restore", SC_RESTORE, MF_GRAYED, {}});
  append(menu, {"&Move", SC_MOVE, MF_ENABLED, {}});
  if (style & WS_THICKFRAME) append(menu, {"&Size", SC_SIZE, MF_ENABLED, {}});
  if (style & WS_MINIMIZEBOX) append(menu, {"Mi&nimize", SC_MINIMIZE, MF_ENABLED, {}});
  if (style & WS_MAXIMIZEBOX) append(menu, {"Ma&ximize", SC_MAXIMIZE, MF_ENABLED, {}});
  append(menu, {"", 0, MF_SEPARATOR, {}});
  append(menu, {"&Close\tAlt+F4", SC_CLOSE, MF_ENABLED, {}});
  return menu;
}

}  // namespace qwell::platform
