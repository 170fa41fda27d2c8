#pragma once
// SPDX-License-Identifier: MIT
// Icons loaded from the resources, by handle, and the stock icon and
// cursor.

#include <string_view>
#include <vector>

#include "platform/resource_types.h"
#include "platform/window/win_types.h"

namespace qwell::platform {

class IconTable {
 public:
  explicit IconTable(const ResourceTable* resources) : resources_(resources) {}

  // The same handle each time for one icon; none when there is no such icon.
  HICON load(std::string_view name);
  // IDI_APPLICATION, or none.
  static HICON stock(int id);
  // IDC_ARROW, or none.
  static HCURSOR cursor(int id);
  // The icon's resource bytes (an .ico file), or nullptr for a stock icon.
  const BinaryResource* resource(HICON icon) const;

 private:
  const ResourceTable* resources_;
  std::vector<const BinaryResource*> icons_;
};

}  // namespace qwell::platform
