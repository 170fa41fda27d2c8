#pragma once
// SPDX-License-Identifier: MIT
// The keys that move the text window's view (never its cursor).

#include <optional>

#include "shell/text_model/text_view_geometry.h"

namespace qwell {

struct ScrollKeyAction {
  ScrollBarSide bar;
  int request;  // a ScrollRequest
  friend bool operator==(const ScrollKeyAction&, const ScrollKeyAction&) = default;
};

// Virtual key codes of the keys in the table.
inline constexpr int VK_PRIOR_KEY = 0x21;
inline constexpr int VK_NEXT_KEY = 0x22;
inline constexpr int VK_END_KEY = 0x23;
inline constexpr int VK_HOME_KEY = 0x24;
inline constexpr int VK_LEFT_KEY = 0x25;
inline constexpr int VK_UP_KEY = 0x26;
inline constexpr int VK_RIGHT_KEY = 0x27;
inline constexpr int VK_DOWN_KEY = 0x28;

// The first entry for the key with this state of Ctrl, if any.
std::optional<ScrollKeyAction> findScrollKey(int virtualKey, bool ctrlDown);

}  // namespace qwell
