#pragma once
// SPDX-License-Identifier: MIT
// The menus that exist, by handle: a menu bar or pop-up is a list of items,
// each a command or a pop-up of its own. Windows and drawing are not its
// business.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/resource_types.h"
#include "platform/window/win_types.h"
#include "platform/window/window_records.h"

namespace qwell::platform {

class MenuTable {
 public:
  // `changed` is called whenever a menu or item changes.
  explicit MenuTable(std::function<void()> changed) : changed_(std::move(changed)) {}

  // An empty menu with a handle no other menu has.
  HMENU create();
  // False when there is no such menu.
  bool append(HMENU menu, MenuItem item);
  // Forgets a menu and its pop-ups; false when there is no such menu.
  bool destroy(HMENU menu);
  const MenuRecord* find(HMENU menu) const;
  // The item that a command number or a position (MF_BYPOSITION) names,
  // searched through the pop-ups as well for a command.
  MenuItem* findItem(HMENU menu, UINT item, UINT flags);
  const MenuItem* findItem(HMENU menu, UINT item, UINT flags) const;

  // A menu and its pop-ups made from a resource template.
  HMENU build(const MenuTemplate& menuTemplate);
  // A new system menu for a window of `style`.
  HMENU systemMenu(DWORD style);

  // An item's state: each returns what it had (MF_GRAYED, MF_CHECKED, ...)
  // or -1 when there is no such item.
  int enableItem(HMENU menu, UINT item, UINT flags);
  int checkItem(HMENU menu, UINT item, UINT flags);
  // A new command number, text and state; false when there is no such
  // item.
  bool modifyItem(HMENU menu, UINT item, UINT flags, UINT newId, std::string_view text);
  int itemState(HMENU menu, UINT item, UINT flags) const;
  std::string itemText(HMENU menu, UINT item, UINT flags) const;
  int itemCount(HMENU menu) const;

 private:
  std::function<void()> changed_;
  std::map<std::uint16_t, MenuRecord> menus_;
  std::uint16_t nextMenu_ = 1;
};

}  // namespace qwell::platform
