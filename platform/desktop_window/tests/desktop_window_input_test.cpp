// SPDX-License-Identifier: MIT
// The desktop's keyboard, text, mouse and window events, as SDL delivers
// them, come out of the desktop window as the window layer's input events.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "desktop_window_fixture.h"

namespace qwell::platform {
namespace {

using namespace std::chrono_literals;
using testing::DesktopWindowTest;

// Puts hand-made SDL events into SDL's own queue and checks which input events the backend's
// waitEvent gives back for them. The push helpers fill in just the fields a case needs, and drain
// collects the results until nothing is left. The cases of the big table run in order on one
// window, so the pointer's cell and the state of Alt and the buttons carry over from one case to
// the next. The other tests go through SDL's clipboard and its window size instead of the table.
void pushKey(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

// A key pressed and let go, with the text the desktop makes of it.
void pressKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE, const char* text = nullptr) {
  // Key down, then text, then key up is the order a real keyboard gives. The cases with Alt or Tab
  // depend on it: the text has to follow its key directly to be recognised as already reported.
  pushKey(SDL_KEYDOWN, sym, mod);
  if (text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and one byte less than the buffer is copied, so the text stays
    // terminated even when it is cut.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }
  pushKey(SDL_KEYUP, sym, mod);
}

void pushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void pushButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// The event's button state stays zero, so the Left button expected in the drag case has to come
// from the press pushed before it.
void pushMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

// No pointer position is given. The cell expected for a wheel event is the one the last motion
// left.
void pushWheel(int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
}

KeyEvent key(Key k, bool shift = false, bool ctrl = false, bool alt = false) {
  return KeyEvent{k, 0, shift, ctrl, alt};
}
// Shift is always false here, so a character reported with the shift flag set would fail the
// comparison.
KeyEvent typed(char32_t ch, bool ctrl = false, bool alt = false) {
  return KeyEvent{Key::Char, ch, false, ctrl, alt};
}
MouseEvent mouse(int x, int y, MouseButton b, MouseAction a) {
  MouseEvent m;
  m.x = x;
  m.y = y;
  m.button = b;
  m.action = a;
  return m;
}

// One row of the table: the name shown on failure, the events to push, and the exact list expected
// back, where a surplus event fails as much as a lacking one.
struct InputCase {
  const char* what;
  std::function<void()> push;
  std::vector<InputEvent> expected;
};

class DesktopWindowInput : public DesktopWindowTest {
 protected:
  // Opening a window can queue events of its own; draining them here keeps them out of the first
  // case. When the window cannot be opened, `window` stays null, because the skip inside open
  // returns from open alone.
  void SetUp() override {
    open({40, 10}, 2);  // a cell is 16 by 32 window pixels
    if (window) drain();
  }
  // Zero milliseconds means no waiting: the loop ends as soon as the backend has nothing more to
  // report.
  std::vector<InputEvent> drain() {
    std::vector<InputEvent> events;
    while (std::optional<InputEvent> event = window->waitEvent(0ms)) events.push_back(*event);
    return events;
  }
};

TEST_F(DesktopWindowInput, KeysTextAndMouseAsWindowLayerEvents) {
  if (!window) return;
  // Order matters: the wheel case expects cell (6, 0), where the last motion of the click case
  // leaves the pointer.
  const std::vector<InputCase> cases = {
      {"a letter comes once, as its text", [] { pressKey(SDLK_a, KMOD_NONE, "a"); }, {typed(U'a')}},
      {"Windows-1252 text", [] { pushText("é€"); }, {typed(U'é'), typed(U'€')}},
      {"characters Windows-1252 lacks are dropped",
       [] { pushText("x中y"); },
       {typed(U'x'), typed(U'y')}},
      {"Alt pressed and released alone selects the menu bar",
       [] { pressKey(SDLK_LALT, KMOD_LALT); },
       {key(Key::F10)}},
      {"Alt+F opens a menu; its text is not typed",
       [] {
         // The letter comes between Alt's press and its release, so the release must not give F10
         // as it does in the case of Alt alone.
         pushKey(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
         pressKey(SDLK_f, KMOD_LALT, "f");
         pushKey(SDL_KEYUP, SDLK_LALT);
       },
       {typed(U'f', false, true)}},
      {"Alt+Space", [] { pressKey(SDLK_SPACE, KMOD_LALT, " "); }, {typed(U' ', false, true)}},
      {"Alt+F4", [] { pressKey(SDLK_F4, KMOD_LALT); }, {key(Key::F4, false, false, true)}},
      {"Ctrl+C is its control code", [] { pressKey(SDLK_c, KMOD_LCTRL); }, {typed(3, true, false)}},
      {"F10, Tab, Shift+Tab, Enter, Esc",
       [] {
         pressKey(SDLK_F10);
         // Tab and Enter come with a text as well, yet each must be reported once, as a key.
         pressKey(SDLK_TAB, KMOD_NONE, "\t");
         pressKey(SDLK_TAB, KMOD_LSHIFT);
         pressKey(SDLK_RETURN, KMOD_NONE, "\r");
         pressKey(SDLK_ESCAPE);
       },
       {key(Key::F10), key(Key::Tab), key(Key::Tab, true), key(Key::Enter), key(Key::Escape)}},
      {"Ctrl+End", [] { pressKey(SDLK_END, KMOD_RCTRL); }, {key(Key::End, false, true)}},
      {"the keypad moves with Num Lock off and types with it on",
       [] {
         pressKey(SDLK_KP_8);
         pressKey(SDLK_KP_3);
         pressKey(SDLK_KP_8, KMOD_NUM, "8");
       },
       {key(Key::Up), key(Key::PageDown), typed(U'8')}},
      {"AltGr types its character",
       [] { pressKey(SDLK_e, KMOD_RALT | KMOD_MODE, "€"); },
       {typed(U'€')}},
      {"the close button is the system menu's Close",
       [] {
         SDL_Event e{};
         e.type = SDL_WINDOWEVENT;
         e.window.event = SDL_WINDOWEVENT_CLOSE;
         SDL_PushEvent(&e);
       },
       {key(Key::F4, false, false, true)}},
      {"a signal SDL reports ends as the terminal's do",
       [] {
         SDL_Event e{};
         e.type = SDL_QUIT;
         SDL_PushEvent(&e);
       },
       {CloseRequestEvent{}}},
      {"a click, a drag into the next cell and the release, in cells",
       [] {
         // Pixel (53, 95) is in cell (3, 2): 53 / 16 = 3 and 95 / 32 = 2, the last pixel line of
         // that row.
         pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 16 * 3 + 5, 32 * 2 + 31);
         pushMotion(16 * 3 + 9, 32 * 2 + 1);  // the same cell: nothing
         // Pixel 64 is the first column of cell 4, so the smallest step over the border already
         // counts as a move.
         pushMotion(16 * 4, 32 * 2);
         pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 16 * 4 + 1, 32 * 2);
         pushMotion(16 * 6, 0);  // no button held: nothing
       },
       {mouse(3, 2, MouseButton::Left, MouseAction::Press),
        mouse(4, 2, MouseButton::Left, MouseAction::Move),
        mouse(4, 2, MouseButton::Left, MouseAction::Release)}},
      {"the wheel where the pointer is",
       [] {
         pushWheel(1);
         // Two notches in one SDL event must come out as two presses of WheelDown.
         pushWheel(-2);
       },
       {mouse(6, 0, MouseButton::WheelUp, MouseAction::Press),
        mouse(6, 0, MouseButton::WheelDown, MouseAction::Press),
        mouse(6, 0, MouseButton::WheelDown, MouseAction::Press)}},
      {"a right click",
       [] { pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0); },
       {mouse(0, 0, MouseButton::Right, MouseAction::Press)}},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.push();
    // Draining after each push empties the queue for the next case, and EXPECT lets the remaining
    // cases run after a failure.
    EXPECT_EQ(drain(), c.expected);
  }
}

TEST_F(DesktopWindowInput, ShiftInsertAndMiddleButtonPasteTheClipboardBounded) {
  if (!window) return;
  ASSERT_EQ(SDL_SetClipboardText("hello\nthere €"), 0) << SDL_GetError();
  pressKey(SDLK_INSERT, KMOD_LSHIFT);
  EXPECT_EQ(drain(), std::vector<InputEvent>{PasteEvent{U"hello\nthere €"}});
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10);
  // The release adds nothing, so one middle click is one paste.
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 10, 10);
  EXPECT_EQ(drain(), std::vector<InputEvent>{PasteEvent{U"hello\nthere €"}});
  // No more than a terminal's paste.
  std::string huge(100000, 'x');
  ASSERT_EQ(SDL_SetClipboardText(huge.c_str()), 0);
  pressKey(SDLK_INSERT, KMOD_LSHIFT);
  std::vector<InputEvent> events = drain();
  ASSERT_EQ(events.size(), 1u);
  // The 100000 characters are cut to 65536 and still arrive as a single event.
  EXPECT_EQ(std::get<PasteEvent>(events[0]).text.size(), 65536u);
}

TEST_F(DesktopWindowInput, ResizingTheWindowResizesTheScreenInCells) {
  if (!window) return;
  EXPECT_EQ(window->size(), (Size{40, 10}));
  // Relies on the backend's window having SDL's id 1; the assertion below stops the test
  // otherwise.
  SDL_Window* sdlWindow = SDL_GetWindowFromID(1);
  ASSERT_NE(sdlWindow, nullptr);
  // 487 by 415 pixels hold 30 whole columns (480) and 12 whole rows (384); the 7 and 31 pixels
  // left over make no cell.
  SDL_SetWindowSize(sdlWindow, 16 * 30 + 7, 32 * 12 + 31);
  std::vector<InputEvent> events = drain();
  ASSERT_FALSE(events.empty());
  // Only the last event is checked, since others may come before it.
  EXPECT_EQ(events.back(), InputEvent(ResizeEvent{30, 12}));
  EXPECT_EQ(window->size(), (Size{30, 12}));
  // The next present paints the whole new screen.
  CellGrid screen({30, 12});
  window->present(screen, {});
  EXPECT_EQ(window->cellsPainted(), 30 * 12);
}

}  // namespace
}  // namespace qwell::platform
