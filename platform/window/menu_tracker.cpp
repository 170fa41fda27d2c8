// SPDX-License-Identifier: MIT

#include <algorithm>

#include "platform/charset/cp1252.h"
#include "platform/window/cell_drawing.h"
#include "platform/window/menu_popup.h"
#include "platform/window/modal_loops.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

// The menu bar and the system menu while a person uses them: which title is
// selected, whether its pop-up is open and which item is highlighted.
// Titles are numbered as the desktop draws them: 0 is the system menu box,
// 1 the first title of the menu bar.
struct MenuTracker {
  WindowSystem& system;
  HWND window;
  // Filled by trackMenu before the first select, in drawing order; 0 is there only when the window
  // has a system menu.
  std::vector<int> titles{};
  int selected = -1;
  bool open = false;
  int item = -1;
  // The command picked so far. Once it is set the handlers return false, which ends the input
  // loop, and trackMenu posts it.
  std::optional<UINT> chosen{};

  // Title n is item n - 1 of the bar, so title 1 reads items[0]. No bar, or a number past its end,
  // gives an empty handle; a negative title must not be passed.
  HMENU menuOf(int title) const {
    if (title == 0) return system.GetSystemMenu(window, false);
    const MenuRecord* bar = system.menuRecord(system.GetMenu(window));
    if (!bar || title - 1 >= int(bar->items.size())) return {};
    return bar->items[std::size_t(title - 1)].popup;
  }
  const MenuItem* barItem(int title) const {
    const MenuRecord* bar = system.menuRecord(system.GetMenu(window));
    if (title <= 0 || !bar || title - 1 >= int(bar->items.size())) return nullptr;
    return &bar->items[std::size_t(title - 1)];
  }
  // Null when the selected title has no pop-up, which openSelected takes to mean that the title is
  // itself a command.
  const std::vector<MenuItem>* items() const {
    const MenuRecord* record = system.menuRecord(menuOf(selected));
    return record ? &record->items : nullptr;
  }
  std::optional<std::uint8_t> titleMnemonic(int title) const {
    if (title == 0) return std::nullopt;
    const MenuItem* entry = barItem(title);
    return entry ? parseMenuLabel(entry->text).mnemonic : std::nullopt;
  }

  // The pop-up's box on the desktop, in cells.
  RECT popupRect() const {
    const std::vector<MenuItem>* list = items();
    std::optional<WindowLayout> place = system.windowLayout(window);
    if (!list || !place) return {};
    const WindowLayout& layout = *place;
    int x = layout.window.left + (layout.frame ? 1 : 0), y = layout.captionRow + 1;
    // The title spans start at the first bar title, so title 1 uses spans[0] and its pop-up starts
    // in the column where the title does.
    if (selected > 0) {
      auto spans = system.desktopView().menuTitleSpans(system.GetMenu(window), layout);
      x = spans[std::size_t(selected - 1)].first;
      y = layout.menuRow + 1;
    }
    Size size = menuPopupSize(*list);
    int width = size.width, height = size.height;
    Size desktop = system.desktopSize();
    if (system.IsIconic(window)) y = layout.window.top - height;  // above the icon
    // The lower bound is applied last, so a pop-up larger than the desktop starts at 0 and loses
    // its far end. On a desktop 80 wide, a pop-up 20 wide wanted at 70 lands at 60.
    x = std::max(0, std::min(x, desktop.width - width));
    y = std::max(0, std::min(y, desktop.height - height));
    return {x, y, x + width, y + height};
  }

  // Runs as an overlay whenever the desktop is painted, so the window or its menu may be gone by
  // then; both are looked up again here.
  void draw(CellGrid& grid) const {
    if (!open || !system.IsWindow(window)) return;
    const std::vector<MenuItem>* list = items();
    if (!list) return;
    drawMenuPopup(grid, system.theme(), popupRect(), *list, item);
  }

  // Grayed items count as selectable: they can be highlighted, and it is choose that refuses them.
  bool selectable(int index) const {
    const std::vector<MenuItem>* list = items();
    return list && index >= 0 && index < int(list->size()) &&
           !((*list)[std::size_t(index)].flags & MF_SEPARATOR);
  }
  void step(int direction) {
    const std::vector<MenuItem>* list = items();
    if (!list) return;
    int next = nextMenuItem(*list, item, direction);
    if (next >= 0) item = next;
  }
  // The old pop-up is closed and its highlight dropped before the new title opens. With openIt, a
  // title without a pop-up sets chosen right here, so callers must test chosen afterwards.
  void select(int title, bool openIt) {
    selected = title;
    system.desktopView().highlightMenu({window, title});
    system.desktopView().markDirty();
    open = false;
    item = -1;
    if (openIt) openSelected();
  }
  // Opens the selected title's pop-up; a title without one is a command.
  void openSelected() {
    if (!items()) {
      const MenuItem* entry = barItem(selected);
      if (entry && !(entry->flags & (MF_GRAYED | MF_DISABLED))) chosen = entry->id;
      return;
    }
    open = true;
    item = -1;
    step(1);
  }
  // Returns true to keep the menu up, as for a separator, a grayed item or an index outside the
  // list, and false once a command is chosen. The list may be used after selectable has passed,
  // since that also checks it for null.
  bool choose(int index) {
    const std::vector<MenuItem>* list = items();
    if (!selectable(index)) return true;
    const MenuItem& entry = (*list)[std::size_t(index)];
    if (entry.flags & (MF_GRAYED | MF_DISABLED)) return true;
    chosen = entry.id;
    return false;
  }
  void moveTitle(int direction) {
    auto it = std::find(titles.begin(), titles.end(), selected);
    int index = int(it - titles.begin()), n = int(titles.size());
    // In C++ the remainder of a negative number is negative, so n is added before the second one:
    // from index 0 of 4, a step of -1 gives (-1 + 4) % 4 = 3. Passing open lets an open pop-up
    // follow the selection.
    select(titles[std::size_t(((index + direction) % n + n) % n)], open);
  }
  // The first title in order wins when two share a letter. A title without a mnemonic never
  // matches, because an empty optional equals no value.
  int titleByLetter(std::uint8_t letter) const {
    for (int title : titles)
      if (titleMnemonic(title) == foldLetter(letter)) return title;
    return -1;
  }
  // Opens the title the letter stands for; beeps when none does.
  bool openTitleByLetter(std::uint8_t letter) {
    int title = titleByLetter(letter);
    if (title < 0) {
      system.MessageBeep(0);
      return true;
    }
    select(title, true);
    return !chosen;
  }

  // Returns true while the menu should stay in use and false to end the input loop.
  bool onKey(const KeyEvent& key) {
    std::optional<std::uint8_t> letter;
    if (key.key == Key::Char) letter = unicodeToCp1252(key.ch);
    // Alt is handled before the switch so that Alt with a letter picks a title even while a pop-up
    // is open, where the plain letter would pick an item.
    if (key.alt && letter) {
      if (*letter == ' ') {
        if (titles.front() == 0) select(0, true);
        return true;
      }
      return openTitleByLetter(*letter);
    }
    switch (key.key) {
      case Key::Left:
        moveTitle(-1);
        return !chosen;
      case Key::Right:
        moveTitle(1);
        return !chosen;
      case Key::Down:
        if (!open)
          openSelected();
        else
          step(1);
        return !chosen;
      case Key::Up:
        if (!open) {
          openSelected();
          // openSelected has just highlighted an item going down; clearing it makes the step back
          // start from no highlight.
          item = -1;
        }
        step(-1);
        return !chosen;
      case Key::Enter:
        if (!open) {
          openSelected();
          return !chosen;
        }
        return choose(item);
      case Key::Escape:
        // Esc works in two stages: the first closes the pop-up and keeps the title selected, the
        // next ends the loop with nothing chosen.
        if (open) {
          open = false;
          item = -1;
          return true;
        }
        return false;
      case Key::F10:
        return false;
      case Key::Char: {
        if (!letter) return true;
        if (open) {
          const std::vector<MenuItem>* list = items();
          int byLetter = list ? menuItemByLetter(*list, *letter) : -1;
          if (byLetter >= 0) {
            item = byLetter;
            // A grayed item found by its letter is highlighted but not chosen, so the menu stays
            // open.
            return choose(item);
          }
          system.MessageBeep(0);
          return true;
        }
        return openTitleByLetter(*letter);
      }
      default:
        return true;
    }
  }

  // The title under a desktop cell, or -1.
  int titleAt(int x, int y) const {
    std::optional<WindowLayout> place = system.windowLayout(window);
    if (!place) return -1;
    const WindowLayout& layout = *place;
    if (y == layout.menuRow) {
      auto spans = system.desktopView().menuTitleSpans(system.GetMenu(window), layout);
      for (std::size_t i = 0; i < spans.size(); ++i)
        if (x >= spans[i].first && x < spans[i].second) return int(i) + 1;
    }
    // The hit test takes pixels, so the cell is turned into the pixel at its top left corner.
    POINT pixel{x * WindowSystem::CELL_WIDTH, y * WindowSystem::CELL_HEIGHT};
    int hit = system.hitTest(window, pixel);
    // An icon has its whole caption stand for the system menu box. Without a system menu, title 0
    // is not in the list and neither place counts.
    if (!titles.empty() && titles.front() == 0 &&
        (hit == HTSYSMENU || (system.IsIconic(window) && hit == HTCAPTION)))
      return 0;
    return -1;
  }
  int itemAt(int x, int y) const {
    if (!open) return -1;
    RECT box = popupRect();
    // The border cells hold no item. A box with rows 2 to 6 has items 0 to 2 on rows 3 to 5.
    if (x <= box.left || x >= box.right - 1 || y <= box.top || y >= box.bottom - 1) return -1;
    return y - box.top - 1;
  }

  bool onMouse(const RoutedMouse& mouse) {
    if (mouse.button != MouseButton::Left && mouse.button != MouseButton::None) return true;
    int title = titleAt(mouse.x, mouse.y);
    int index = itemAt(mouse.x, mouse.y);
    RECT box = open ? popupRect() : RECT{};
    switch (mouse.action) {
      case MouseAction::Press:
        if (title >= 0) {
          // This comes before the test for a second press on an open title: the first press of a
          // double click has already opened title 0, so that test would otherwise catch it.
          if (title == 0 && selected == 0 && mouse.doubleClick) {
            // On an icon a double click restores the window; on the box it closes it.
            UINT command = system.IsIconic(window) ? SC_RESTORE : SC_CLOSE;
            int state = system.GetMenuState(menuOf(0), command, MF_BYCOMMAND);
            if (state >= 0 && !(state & (MF_GRAYED | MF_DISABLED))) chosen = command;
            return false;
          }
          if (title == selected && open) return false;
          select(title, true);
          return !chosen;
        }
        // A press inside only highlights; the release chooses. A press on the border keeps the
        // menu open, and one anywhere else ends it.
        if (box.contains(mouse.x, mouse.y)) {
          if (selectable(index)) item = index;
          return true;
        }
        return false;
      case MouseAction::Release:
        if (index >= 0 && selectable(index)) return choose(index);
        // A release away from an item leaves the menu up, so a click on a title can open it and
        // let go.
        return true;
      case MouseAction::Move:
        if (mouse.button != MouseButton::Left) return true;
        if (title >= 0 && title != selected) select(title, true);
        if (selectable(index)) item = index;
        return !chosen;
    }
    return true;
  }
};

void trackMenu(WindowSystem& system, WindowPlacement& placement, HWND top, int startEntry,
               bool openPopup, std::optional<std::uint8_t> letter, std::optional<POINT> pressAt) {
  std::optional<WindowLayout> layout = system.windowLayout(top);
  if (!layout || !system.IsWindowEnabled(top)) return;
  MenuTracker tracker{system, top, {}};
  if (system.GetWindowStyle(top) & WS_SYSMENU) {
    tracker.titles.push_back(0);
    placement.updateSystemMenu(top);
  }
  // Bar titles are offered only when the layout has a row for them.
  if (const MenuRecord* bar = system.menuRecord(system.GetMenu(top)); bar && layout->menuRow >= 0)
    for (std::size_t i = 0; i < bar->items.size(); ++i) tracker.titles.push_back(int(i) + 1);
  if (tracker.titles.empty()) return;

  int first = tracker.titles.front();
  if (startEntry == 0 && first != 0) return;
  int start = first;
  // The last title is 1 or more only if the bar has titles; otherwise the system menu is the
  // start.
  if (startEntry != 0 && tracker.titles.back() >= 1) start = 1;
  if (letter) {
    start = tracker.titleByLetter(*letter);
    if (start < 0) {
      system.MessageBeep(0);
      return;
    }
    openPopup = true;
  }
  // A press position overrides both the start entry and the letter.
  if (pressAt) {
    start = tracker.titleAt(pressAt->x, pressAt->y);
    if (start < 0) return;
  }

  // The overlay holds a reference to tracker. Cleanup is declared after tracker and so destroyed
  // first, which removes the overlay while tracker still exists.
  int overlay = system.addOverlay([&tracker](CellGrid& grid) { tracker.draw(grid); });
  struct Cleanup {
    WindowSystem& system;
    int overlay;
    ~Cleanup() {
      system.removeOverlay(overlay);
      system.desktopView().highlightMenu({});
    }
  } cleanup{system, overlay};
  tracker.select(start, openPopup);
  // If select already chose a command, the loop is skipped; it would wait for input that is not
  // needed.
  if (!tracker.chosen) {
    system.runInputLoop(top, [&](const RoutedInput& input) {
      // Messages handled during the loop may destroy the window, so it is checked before each
      // input is used.
      if (!system.IsWindow(top)) return false;
      if (auto* key = std::get_if<KeyEvent>(&input)) return tracker.onKey(*key);
      return tracker.onMouse(std::get<RoutedMouse>(input));
    });
  }
  if (tracker.chosen && system.IsWindow(top)) {
    if (tracker.selected == 0)
      system.PostMessage(top, WM_SYSCOMMAND, *tracker.chosen, 0);
    else
      system.PostMessage(top, WM_COMMAND, *tracker.chosen, 0);
  }
}

}  // namespace qwell::platform
