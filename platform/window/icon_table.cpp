// SPDX-License-Identifier: MIT

#include "platform/window/icon_table.h"

#include "platform/window/win_constants.h"

namespace qwell::platform {

// Turns icon names into handles that are one-based positions in icons_, so that 0 can mean no
// icon. The vector is only ever appended to, which keeps earlier handles valid.
HICON IconTable::load(std::string_view name) {
  const BinaryResource* icon = resources_ ? resources_->findIcon(name) : nullptr;
  if (!icon) return {};
  // Names that lead to the same resource share a handle: a match at index 2 gives handle 3.
  for (std::size_t i = 0; i < icons_.size(); ++i)
    if (icons_[i] == icon) return HICON{std::uint16_t(i + 1)};
  icons_.push_back(icon);
  return HICON{std::uint16_t(icons_.size())};
}

HICON IconTable::stock(int id) {
  return id == IDI_APPLICATION ? HICON{std::uint16_t(IDI_APPLICATION)} : HICON{};
}

const BinaryResource* IconTable::resource(HICON icon) const {
  if (icon.value == 0 || icon.value > icons_.size()) return nullptr;
  return icons_[icon.value - 1];
}

HCURSOR IconTable::cursor(int id) {
  return id == IDC_ARROW ? HCURSOR{std::uint16_t(IDC_ARROW)} : HCURSOR{};
}

}  // namespace qwell::platform
