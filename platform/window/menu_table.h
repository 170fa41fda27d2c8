#pragma once
// SPDX-License-Identifier: MIT
// The menus that exist, by handle: a menu bar or pop-up is a list of items,
// each a command or a pop-up of its own. Windows and drawing are not its
// business.

#include <cstdint>
#include <map>

#include "platform/window/win_types.h"
#include "platform/window/window_records.h"

namespace qwell::platform {

class MenuTable {
 public:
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

 private:
  std::map<std::uint16_t, MenuRecord> menus_;
  std::uint16_t nextMenu_ = 1;
};

}  // namespace qwell::platform
