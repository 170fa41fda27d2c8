// SPDX-License-Identifier: MIT

#include <algorithm>
#include <string>
#include <vector>

#include "platform/charset/cp1252.h"
#include "platform/window/cell_drawing.h"
#include "platform/window/menu_popup.h"
#include "platform/window/modal_loops.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

namespace {

// Shows a message box drawn over the desktop and waits for its answer. showMessageBox disables the
// top window, picks buttons from the style, wraps the text and runs an input loop that hands keys
// and mouse events to the tracker. The handlers return true to go on and false, through finish,
// once there is an answer. An open system menu or a move in progress takes the keys before the
// buttons do. Positions are computed afresh from the desktop size and the offset, so drawing and
// hit testing use the same rectangles.
struct Button {
  std::string label;
  int answer;
};

// Words wrapped to lines of at most `width` characters; a carriage return
// or line feed starts a new line, and a word too long for a line is cut.
std::vector<std::string> wrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  // With a width of 0 the loop that cuts long words would take no characters and never end. The
  // caller's width can fall below 1 on a very narrow desktop.
  width = std::max(width, 1);
  std::size_t start = 0;
  // The end of the text is still a valid start, so an empty text gives one empty line and the
  // result is never empty.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Each word keeps the blanks before it, except at the start of a line.
    std::string line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
      std::size_t wordStart = paragraph.find_first_not_of(' ', i);
      if (wordStart == std::string_view::npos) break;
      std::size_t wordEnd = paragraph.find(' ', wordStart);
      if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
      std::string_view blanks = paragraph.substr(i, wordStart - i);
      std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
      // At width 10, "hello big world" keeps "hello big" (9 characters), since " world" would make
      // 15. The blanks before "world" are then dropped because its line is empty.
      if (!line.empty() && int(line.size() + blanks.size() + word.size()) > width) {
        lines.push_back(line);
        line.clear();
      }
      if (!line.empty()) line += blanks;
      // At width 4, "abcdefghij" becomes "abcd", "efgh" and a line begun with "ij", which the next
      // word may join.
      while (int(line.size() + word.size()) > width) {
        std::size_t room = std::size_t(width) - line.size();
        line += word.substr(0, room);
        lines.push_back(line);
        line.clear();
        word.remove_prefix(room);
      }
      line += word;
      i = wordEnd;
    }
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    // A carriage return followed by a line feed counts as one break, not two.
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

struct MessageBoxTracker {
  WindowSystem& system;
  std::string caption;
  std::vector<std::string> lines;
  std::vector<Button> buttons;
  UINT icon = 0;
  // The answer of Esc, of the system menu's Close and of a close request:
  // the one that changes nothing.
  int escapeAnswer = IDOK;
  // A box without a Cancel button (Yes and No) takes no answer from Esc.
  bool escapeIgnored = false;
  int focus = 0;
  // The button the mouse went down on, or -1; a release answers only over the same button.
  int pressed = -1;
  int answer = 0;
  // The box's own system menu, and moving the box with the arrows.
  std::vector<MenuItem> systemMenu{{"&Move", SC_MOVE, MF_ENABLED, {}},
                                   {"", 0, MF_SEPARATOR, {}},
                                   {"&Close\tAlt+F4", SC_CLOSE, MF_ENABLED, {}}};
  bool menuOpen = false;
  int menuItem = -1;
  bool moving = false;
  // Cells away from the centred place. It may point past the desktop's edge; boxRect limits it
  // when it is used.
  POINT offset{0, 0};
  POINT offsetBeforeMove{0, 0};

  static constexpr int ICON_WIDTH = 3;

  // The box where it is centred, moved by `offset` and kept on the desktop.
  RECT boxRect() const {
    RECT box = centredRect();
    Size desktop = system.desktopSize();
    // A centred box from column 20 to 60 on a desktop 80 wide can move between -20 and 20.
    // centredRect never exceeds the desktop, which keeps each lower limit at or below its upper
    // one, as std::clamp requires.
    int dx = std::clamp(offset.x, -box.left, desktop.width - box.right);
    int dy = std::clamp(offset.y, -box.top, desktop.height - box.bottom);
    return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
  }

  RECT centredRect() const {
    Size desktop = system.desktopSize();
    int textWidth = 0;
    for (const std::string& line : lines) textWidth = std::max(textWidth, int(line.size()));
    int buttonsWidth = 0;
    // Each button takes its label, four cells of brackets and blanks, and a gap of two. OK and
    // Cancel need 8 + 12 = 20, plus 2 for the border, so the minimum width of 24 applies.
    for (const Button& button : buttons) buttonsWidth += int(button.label.size()) + 6;
    int iconWidth = icon ? ICON_WIDTH + 2 : 0;
    int width =
        std::max({textWidth + iconWidth + 4, buttonsWidth + 2, int(caption.size()) + 10, 24});
    width = std::min(width, desktop.width);
    // The six extra rows are the border, caption and a blank row above the text, and a blank row,
    // the buttons and the border below it.
    int height = std::min(int(lines.size()) + 6, desktop.height);
    int x = (desktop.width - width) / 2, y = (desktop.height - height) / 2;
    return {x, y, x + width, y + height};
  }

  // The row of buttons is centred in the box. In a box 24 wide, OK and Cancel take 6 + 2 + 10 = 18
  // cells, so OK starts 3 cells in and Cancel 11. The index must be that of an existing button.
  RECT buttonRect(std::size_t index) const {
    RECT box = boxRect();
    int total = 0;
    for (const Button& button : buttons) total += int(button.label.size()) + 4;
    total += 2 * int(buttons.size() - 1);
    int x = box.left + (box.width() - total) / 2;
    for (std::size_t i = 0; i < index; ++i) x += int(buttons[i].label.size()) + 6;
    int y = box.bottom - 2;
    return {x, y, x + int(buttons[index].label.size()) + 4, y + 1};
  }

  void draw(CellGrid& grid) const {
    const Theme& theme = system.theme();
    RECT box = boxRect();
    CellPainter painter(grid, box);
    Style body = theme.style(Role::BoxBody);
    painter.fill(box, U' ', body);
    painter.box(box, true, body);
    Style captionStyle = theme.style(Role::CaptionActive);
    int inner = box.width() - 2;
    painter.fill({box.left + 1, box.top + 1, box.right - 1, box.top + 2}, U' ', captionStyle);
    Style menuBox = menuOpen ? theme.style(Role::MenuHighlight) : captionStyle;
    painter.put(box.left + 1, box.top + 1, U'[', menuBox);
    painter.put(box.left + 2, box.top + 1, U'■', menuBox);
    painter.put(box.left + 3, box.top + 1, U']', menuBox);
    // The caption starts after the three cells of the menu box and a blank, and is cut to the room
    // left. In a box 24 wide the room is 22 - 8 = 14 cells.
    int room = std::max(0, inner - 8);
    int length = std::min(int(caption.size()), room);
    painter.text(box.left + 5 + (room - length) / 2, box.top + 1, caption, captionStyle, length);

    int textLeft = box.left + 2;
    if (icon) {
      Role role = icon == MB_ICONQUESTION      ? Role::IconQuestion
                  : icon == MB_ICONINFORMATION ? Role::IconInformation
                                               : Role::IconStop;
      char32_t mark = icon == MB_ICONQUESTION      ? U'?'
                      : icon == MB_ICONINFORMATION ? U'i'
                      : icon == MB_ICONEXCLAMATION ? U'!'
                                                   : U'X';
      Style iconStyle = theme.style(role);
      painter.put(textLeft, box.top + 3, U' ', iconStyle);
      painter.put(textLeft + 1, box.top + 3, mark, iconStyle);
      painter.put(textLeft + 2, box.top + 3, U' ', iconStyle);
      textLeft += ICON_WIDTH + 2;
    }
    // On a low desktop the last lines of text are left out so that they do not run into the
    // buttons.
    int shown = std::max(0, box.height() - 6);
    for (int i = 0; i < shown && i < int(lines.size()); ++i)
      painter.text(textLeft, box.top + 3 + i, lines[std::size_t(i)], body,
                   box.right - 1 - textLeft);

    for (std::size_t i = 0; i < buttons.size(); ++i) {
      RECT r = buttonRect(i);
      Style style = theme.style(int(i) == focus ? Role::ButtonFocused : Role::Button);
      painter.put(r.left, r.top, U'[', style);
      painter.put(r.left + 1, r.top, U' ', style);
      int x = painter.text(r.left + 2, r.top, buttons[i].label, style);
      Style underlined = style;
      underlined.attrs |= ATTR_UNDERLINE;
      painter.text(r.left + 2, r.top, buttons[i].label.substr(0, 1), underlined);
      painter.put(x, r.top, U' ', style);
      painter.put(x + 1, r.top, U']', style);
    }
    // Drawn last, so the menu lies over the text and buttons.
    if (menuOpen) drawMenuPopup(grid, theme, menuRect(), systemMenu, menuItem);
  }

  RECT menuRect() const {
    RECT box = boxRect();
    Size size = menuPopupSize(systemMenu);
    Size desktop = system.desktopSize();
    int x = std::max(0, std::min(box.left + 1, desktop.width - size.width));
    int y = std::max(0, std::min(box.top + 2, desktop.height - size.height));
    return {x, y, x + size.width, y + size.height};
  }
  bool onMenuBox(int x, int y) const {
    RECT box = boxRect();
    return y == box.top + 1 && x >= box.left + 1 && x <= box.left + 3;
  }
  // Gives -1 for the border, for a separator and while the menu is closed. The item lookup relies
  // on the pop-up having one row for each item inside its border.
  int menuItemAt(int x, int y) const {
    RECT menu = menuRect();
    if (!menuOpen || x <= menu.left || x >= menu.right - 1 || y <= menu.top || y >= menu.bottom - 1)
      return -1;
    int index = y - menu.top - 1;
    return systemMenu[std::size_t(index)].flags & MF_SEPARATOR ? -1 : index;
  }
  void openMenu() {
    menuOpen = true;
    menuItem = nextMenuItem(systemMenu, -1, 1);
  }
  // Runs a system menu item; false when it answers the box.
  bool chooseMenuItem(int index) {
    menuOpen = false;
    // Nothing was highlighted, so the menu just closes.
    if (index < 0) return true;
    if (systemMenu[std::size_t(index)].id == SC_CLOSE) return finish(escapeAnswer);
    // Any item other than Close starts a move; the offset is kept so that Esc can restore it.
    moving = true;
    offsetBeforeMove = offset;
    return true;
  }
  // Moving by keyboard: the arrows move the box a cell, Enter leaves it
  // there, Esc puts it back.
  bool onMoveKey(const KeyEvent& key) {
    RECT box = boxRect(), centred = centredRect();
    // Steps count from where the box is shown, not from the stored offset. If the limit is 20 and
    // Right stores 21, the next Left gives 19 and moves the box at once.
    POINT at{box.left - centred.left, box.top - centred.top};
    switch (key.key) {
      case Key::Left:
        offset = {at.x - 1, at.y};
        break;
      case Key::Right:
        offset = {at.x + 1, at.y};
        break;
      case Key::Up:
        offset = {at.x, at.y - 1};
        break;
      case Key::Down:
        offset = {at.x, at.y + 1};
        break;
      case Key::Enter:
        moving = false;
        break;
      case Key::Escape:
        offset = offsetBeforeMove;
        moving = false;
        break;
      default:
        break;
    }
    return true;
  }
  bool onMenuKey(const KeyEvent& key) {
    switch (key.key) {
      case Key::Up:
      case Key::Down:
        menuItem = nextMenuItem(systemMenu, menuItem, key.key == Key::Down ? 1 : -1);
        return true;
      case Key::Enter:
        return chooseMenuItem(menuItem);
      case Key::Escape:
        menuOpen = false;
        return true;
      case Key::F4:
        return key.alt ? finish(escapeAnswer) : true;
      case Key::Char: {
        // Alt+Space closes the menu that it opened.
        if (key.alt && key.ch == U' ') {
          menuOpen = false;
          return true;
        }
        auto byte = unicodeToCp1252(key.ch);
        int index = byte ? menuItemByLetter(systemMenu, *byte) : -1;
        if (index < 0) {
          system.MessageBeep(0);
          return true;
        }
        return chooseMenuItem(index);
      }
      default:
        return true;
    }
  }

  int buttonAt(int x, int y) const {
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttonRect(i).contains(x, y)) return int(i);
    return -1;
  }

  // Always returns false, so a handler can return the call itself to store the answer and end the
  // loop.
  bool finish(int result) {
    answer = result;
    return false;
  }

  bool onKey(const KeyEvent& key) {
    if (moving) return onMoveKey(key);
    if (menuOpen) return onMenuKey(key);
    // Alt with a key never presses a button: Alt+Space is the system menu
    // and Alt+F4 its Close.
    if (key.alt) {
      if (key.key == Key::Char && key.ch == U' ') openMenu();
      if (key.key == Key::F4) return finish(escapeAnswer);
      return true;
    }
    int n = int(buttons.size());
    switch (key.key) {
      case Key::Enter:
        return finish(buttons[std::size_t(focus)].answer);
      case Key::Escape:
        // When Esc is ignored, finish is not called and the true keeps the box open.
        return escapeIgnored || finish(escapeAnswer);
      case Key::F4:
        return true;
      case Key::Tab:
        // Adding n - 1 steps back by one without a negative remainder: with 3 buttons, focus 0
        // goes to (0 + 2) % 3 = 2.
        focus = (focus + (key.shift ? n - 1 : 1)) % n;
        return true;
      case Key::Right:
      case Key::Down:
        focus = (focus + 1) % n;
        return true;
      case Key::Left:
      case Key::Up:
        focus = (focus + n - 1) % n;
        return true;
      case Key::Char: {
        if (key.ch == U' ') return finish(buttons[std::size_t(focus)].answer);
        auto byte = unicodeToCp1252(key.ch);
        if (!byte) return true;
        std::uint8_t letter = foldLetter(*byte);
        // A button's key is the first letter of its label, so Y answers Yes. OK is skipped and
        // answers to Enter or Space when focused.
        for (const Button& button : buttons)
          if (button.answer != IDOK && foldLetter(std::uint8_t(button.label[0])) == letter)
            return finish(button.answer);
        return true;
      }
      default:
        return true;
    }
  }

  bool onMouse(const RoutedMouse& mouse) {
    if (mouse.button != MouseButton::Left) return true;
    if (moving) return true;
    // Tested before the open menu gets the event, so a second press on the menu box closes the
    // menu.
    if (mouse.action == MouseAction::Press && onMenuBox(mouse.x, mouse.y)) {
      if (menuOpen)
        menuOpen = false;
      else
        openMenu();
      return true;
    }
    if (menuOpen) {
      int index = menuItemAt(mouse.x, mouse.y);
      if (mouse.action == MouseAction::Release && index >= 0) return chooseMenuItem(index);
      // A press outside closes the menu and goes no further, so it does not also press a button
      // underneath.
      if (mouse.action == MouseAction::Press && !menuRect().contains(mouse.x, mouse.y))
        menuOpen = false;
      return true;
    }
    int at = buttonAt(mouse.x, mouse.y);
    if (mouse.action == MouseAction::Press) {
      if (at >= 0) {
        focus = pressed = at;
      } else if (!boxRect().contains(mouse.x, mouse.y)) {
        system.MessageBeep(0);
      }
      return true;
    }
    if (mouse.action == MouseAction::Release) {
      bool same = at >= 0 && at == pressed;
      // Cleared on every release that gets here, so a press dragged off its button cannot answer
      // later.
      pressed = -1;
      if (same) return finish(buttons[std::size_t(at)].answer);
    }
    return true;
  }
};

int showMessageBox(WindowSystem& system, HWND top, std::string_view text, std::string_view caption,
                   UINT style) {
  HWND savedFocus = system.GetFocus();
  // Only a window that was enabled is disabled here and enabled again at the end; one that was
  // already disabled stays so.
  bool disable = top && system.IsWindowEnabled(top);
  if (disable) system.EnableWindow(top, false);
  struct Restore {
    WindowSystem& system;
    HWND top;
    HWND focus;
    bool enable;
    // Runs on every way out, the early return included. The top window is enabled before the focus
    // is given back, and it takes the focus itself if the window that had it is gone.
    ~Restore() {
      if (enable && system.IsWindow(top)) system.EnableWindow(top, true);
      if (system.IsWindow(focus))
        system.SetFocus(focus);
      else if (system.IsWindow(top))
        system.SetFocus(top);
    }
  } restore{system, top, savedFocus, disable};
  MessageBoxTracker tracker{system, std::string(caption), {}, {}};
  switch (style & MB_TYPEMASK) {
    case MB_YESNO:
      tracker.buttons = {{"Yes", IDYES}, {"No", IDNO}};
      tracker.escapeAnswer = IDNO;
      tracker.escapeIgnored = true;
      break;
    case MB_OKCANCEL:
      tracker.buttons = {{"OK", IDOK}, {"Cancel", IDCANCEL}};
      tracker.escapeAnswer = IDCANCEL;
      break;
    case MB_YESNOCANCEL:
      tracker.buttons = {{"Yes", IDYES}, {"No", IDNO}, {"Cancel", IDCANCEL}};
      tracker.escapeAnswer = IDCANCEL;
      break;
    default:
      tracker.buttons = {{"OK", IDOK}};
      tracker.escapeAnswer = IDOK;
      break;
  }
  // Once closing has been requested the box is not shown, and the caller gets the answer that Esc
  // stands for.
  if (system.closeRequested()) return tracker.escapeAnswer;
  tracker.icon = style & MB_ICONMASK;
  int room =
      system.desktopSize().width - 6 - (tracker.icon ? MessageBoxTracker::ICON_WIDTH + 2 : 0);
  // With an icon on a desktop 80 wide the room is 80 - 6 - 5 = 69, so the limit of 60 applies; at
  // 40 wide it is 29.
  tracker.lines = wrapText(text, std::min(room, 60));
  // Set beforehand so that a loop that ends without a call to finish still leaves a valid answer.
  tracker.answer = tracker.escapeAnswer;

  int overlay = system.addOverlay([&tracker](CellGrid& grid) { tracker.draw(grid); });
  system.desktopView().messageBoxOpened();
  // Declared after tracker, so the overlay that refers to it is removed first; it also pairs each
  // messageBoxOpened with a messageBoxClosed.
  struct Cleanup {
    WindowSystem& system;
    int overlay;
    ~Cleanup() {
      system.removeOverlay(overlay);
      system.desktopView().messageBoxClosed();
    }
  } cleanup{system, overlay};
  // A box is no window: its presses pair with none.
  system.runInputLoop({}, [&](const RoutedInput& input) {
    if (auto* key = std::get_if<KeyEvent>(&input)) return tracker.onKey(*key);
    return tracker.onMouse(std::get<RoutedMouse>(input));
  });
  return tracker.answer;
}

}  // namespace qwell::platform
