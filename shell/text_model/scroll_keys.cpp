// SPDX-License-Identifier: MIT

#include "shell/text_model/scroll_keys.h"

#include <array>

namespace qwell {

namespace {

// One row of the table: a key together with the exact state of Ctrl it needs.
struct ScrollKeyEntry {
  int key;
  bool ctrl;
  ScrollKeyAction action;
};

constexpr auto H = ScrollBarSide::Horizontal;
constexpr auto V = ScrollBarSide::Vertical;

// Searched in this order; the first match wins.
constexpr std::array<ScrollKeyEntry, 12> SCROLL_KEYS{{
    {VK_LEFT_KEY, false, {H, LINE_UP}},
    {VK_RIGHT_KEY, false, {H, LINE_DOWN}},
    {VK_LEFT_KEY, true, {H, PAGE_UP}},
    {VK_RIGHT_KEY, true, {H, PAGE_DOWN}},
    {VK_HOME_KEY, false, {H, TOP}},
    {VK_END_KEY, false, {H, BOTTOM}},
    {VK_UP_KEY, false, {V, LINE_UP}},
    {VK_DOWN_KEY, false, {V, LINE_DOWN}},
    {VK_PRIOR_KEY, false, {V, PAGE_UP}},
    {VK_NEXT_KEY, false, {V, PAGE_DOWN}},
    {VK_HOME_KEY, true, {V, TOP}},
    {VK_END_KEY, true, {V, BOTTOM}},
}};

}  // namespace

// Ctrl has to match as well as the key: Home alone moves the horizontal bar to its start,
// Ctrl+Home the vertical one. A pair without a row, such as Ctrl+Up, gives nullopt. The twelve
// pairs are all different, so at most one row fits.
std::optional<ScrollKeyAction> findScrollKey(int virtualKey, bool ctrlDown) {
  for (const ScrollKeyEntry& entry : SCROLL_KEYS) {
    if (entry.key == virtualKey && entry.ctrl == ctrlDown) return entry.action;
  }
  return std::nullopt;
}

}  // namespace qwell
