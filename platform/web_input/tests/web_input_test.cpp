// SPDX-License-Identifier: MIT

#include "platform/web_input/web_input.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace qwell::platform {
namespace {

using Kind = DomEvent::Kind;

// Modifiers are not worked out from the name: a capital "A" passed without DOM_SHIFT is an event
// with no Shift held, so each test spells out the bits it wants. The fields not set here keep the
// defaults of DomEvent.
DomEvent key(Kind kind, std::string name, std::string code = "", unsigned modifiers = 0) {
  DomEvent e;
  e.kind = kind;
  e.key = std::move(name);
  e.code = std::move(code);
  e.modifiers = modifiers;
  return e;
}

DomEvent down(std::string name, std::string code = "", unsigned modifiers = 0) {
  return key(Kind::KeyDown, std::move(name), std::move(code), modifiers);
}

// State such as the cell size or a held button lives in the mapper, so the events of one list act
// on each other in order, and a mapper passed in keeps what the test set on it.
std::deque<InputEvent> translated(WebInputMapper& mapper, const std::vector<DomEvent>& events) {
  std::deque<InputEvent> out;
  for (const DomEvent& e : events) mapper.translate(e, out);
  return out;
}

// A fresh mapper for each call: an Alt or a part of a wheel notch left pending by one expectation
// cannot reach the next.
std::deque<InputEvent> translated(const std::vector<DomEvent>& events) {
  WebInputMapper mapper;
  return translated(mapper, events);
}

KeyEvent keyEvent(Key k, char32_t ch = 0, bool shift = false, bool ctrl = false, bool alt = false) {
  KeyEvent e;
  e.key = k;
  e.ch = ch;
  e.shift = shift;
  e.ctrl = ctrl;
  e.alt = alt;
  return e;
}

TEST(WebInput, KeysAsTheTerminalReportsThem) {
  struct Case {
    DomEvent event;
    std::deque<InputEvent> expected;
  };
  // An empty list means that the key must give no event at all. Control codes count from the
  // letter's place in the alphabet: C is 3, W is 23, Z is 26. Where Shift only picks the
  // character, as in "A" or Alt+F, the shift flag stays false; Tab and Ctrl+Z report it. AltGr
  // arrives with the Ctrl and Alt bits set too, and still has to come out as plain text with
  // neither flag.
  const std::vector<Case> cases = {
      {down("a", "KeyA"), {keyEvent(Key::Char, U'a')}},
      {down("A", "KeyA", DOM_SHIFT), {keyEvent(Key::Char, U'A')}},
      // Windows-1252 characters are typed; others cannot be.
      {down("é", "Quote"), {keyEvent(Key::Char, U'é')}},
      {down("€", "KeyE", DOM_ALT_GRAPH | DOM_CTRL | DOM_ALT), {keyEvent(Key::Char, U'€')}},
      {down("ж", "KeyF"), {}},
      {down("Enter", "NumpadEnter"), {keyEvent(Key::Enter)}},
      {down("Tab", "Tab", DOM_SHIFT), {keyEvent(Key::Tab, 0, true)}},
      {down("F1", "F1"), {keyEvent(Key::F1)}},
      {down("F12", "F12"), {keyEvent(Key::F12)}},
      {down("F13", "F13"), {}},
      // The keypad with Num Lock off names its keys as the arrows do.
      {down("Home", "Numpad7"), {keyEvent(Key::Home)}},
      {down("ArrowUp", "ArrowUp", DOM_CTRL), {keyEvent(Key::Up, 0, false, true)}},
      {down("Delete", "NumpadDecimal"), {keyEvent(Key::Delete)}},
      // Ctrl+letter is its control code, by its place on another layout.
      {down("c", "KeyC", DOM_CTRL), {keyEvent(Key::Char, 3, false, true)}},
      {down("Z", "KeyZ", DOM_CTRL | DOM_SHIFT), {keyEvent(Key::Char, 26, true, true)}},
      {down("ц", "KeyW", DOM_CTRL), {keyEvent(Key::Char, 23, false, true)}},
      {down("1", "Digit1", DOM_CTRL), {}},
      // Alt+key is the key by its place with Alt (Option on a Mac types
      // another character); Shift makes a capital.
      {down("ƒ", "KeyF", DOM_ALT), {keyEvent(Key::Char, U'f', false, false, true)}},
      {down("F", "KeyF", DOM_ALT | DOM_SHIFT), {keyEvent(Key::Char, U'F', false, false, true)}},
      {down(" ", "Space", DOM_ALT), {keyEvent(Key::Char, U' ', false, false, true)}},
      {down("F4", "F4", DOM_ALT), {keyEvent(Key::F4, 0, false, false, true)}},
      // Shifts, locks, dead keys and the browser's own keys give nothing.
      {down("Shift", "ShiftLeft", DOM_SHIFT), {}},
      {down("Dead", "BracketLeft"), {}},
      {down("a", "KeyA", DOM_META), {}},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since all rows share one expectation.
    SCOPED_TRACE(c.event.key + " " + c.event.code);
    EXPECT_EQ(translated({c.event}), c.expected);
  }
}

TEST(WebInput, AltAloneIsF10AndAnythingBetweenCancelsIt) {
  DomEvent altDown = down("Alt", "AltLeft", DOM_ALT);
  DomEvent altUp = key(Kind::KeyUp, "Alt", "AltLeft");
  // The F10 has to wait for the release: at the press it is not yet known whether another key will
  // follow, and the Alt+X case below allows no F10 beside its character.
  EXPECT_EQ(translated({altDown, altUp}), std::deque<InputEvent>{keyEvent(Key::F10)});

  // A held Alt key repeats its key-down; that neither cancels the F10 nor adds a second one.
  DomEvent repeated = altDown;
  repeated.repeat = true;
  EXPECT_EQ(translated({altDown, repeated, altUp}), std::deque<InputEvent>{keyEvent(Key::F10)});

  EXPECT_EQ(translated({altDown, down("x", "KeyX", DOM_ALT), altUp}),
            std::deque<InputEvent>{keyEvent(Key::Char, U'x', false, false, true)});
  DomEvent click;
  click.kind = Kind::MouseDown;
  EXPECT_EQ(translated({altDown, click, altUp}).size(), 1u);  // the press alone
  // Losing the focus gives no event of its own, yet it drops the pending Alt, so the later release
  // stays silent.
  DomEvent blur;
  blur.kind = Kind::FocusLost;
  EXPECT_TRUE(translated({altDown, blur, altUp}).empty());
  // AltGr pressed alone selects nothing.
  EXPECT_TRUE(translated({down("AltGraph", "AltRight"), key(Kind::KeyUp, "AltGraph")}).empty());
}

TEST(WebInput, TheMouseInCellsMovesOnlyWhileAButtonIsHeld) {
  WebInputMapper mapper;
  mapper.setCellPixels({16, 32});  // scale 2
  auto mouse = [](Kind kind, int x, int y, int button = 0, unsigned modifiers = 0) {
    DomEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    e.modifiers = modifiers;
    return e;
  };
  // With cells of 16 by 32 pixels, (40, 40) is cell (2, 1). The move to (47, 63) is still in that
  // cell and gives nothing; (48, 64) is cell (3, 2) and gives the drag. The move after the release
  // and the press of button 1 give nothing, and x = -5 is reported as column 0.
  std::deque<InputEvent> out = translated(
      mapper, {mouse(Kind::MouseMove, 40, 40), mouse(Kind::MouseDown, 40, 40, 0, DOM_SHIFT),
               mouse(Kind::MouseMove, 47, 63), mouse(Kind::MouseMove, 48, 64),
               mouse(Kind::MouseUp, 48, 64), mouse(Kind::MouseMove, 100, 100),
               mouse(Kind::MouseDown, 0, 0, 1), mouse(Kind::MouseDown, -5, 10, 2)});
  MouseEvent press{2, 1, MouseButton::Left, MouseAction::Press, true, false, false};
  // Shift is false here although the press had it: modifiers come from each event and are not
  // remembered from the press.
  MouseEvent drag{3, 2, MouseButton::Left, MouseAction::Move, false, false, false};
  MouseEvent release{3, 2, MouseButton::Left, MouseAction::Release, false, false, false};
  MouseEvent right{0, 0, MouseButton::Right, MouseAction::Press, false, false, false};
  EXPECT_EQ(out, (std::deque<InputEvent>{press, drag, release, right}));
}

TEST(WebInput, TheWheelInNotches) {
  auto wheel = [](double deltaY, int deltaMode) {
    DomEvent e;
    e.kind = Kind::Wheel;
    e.deltaY = deltaY;
    e.deltaMode = deltaMode;
    return e;
  };
  auto notches = [](const std::deque<InputEvent>& events, MouseButton button) {
    int n = 0;
    for (const InputEvent& e : events) {
      const auto* m = std::get_if<MouseEvent>(&e);
      // get_if gives null for any other kind of event, so the test of m must come before its
      // button is read.
      EXPECT_TRUE(m && m->button == button);
      ++n;
    }
    return n;
  };
  // In pixels (mode 0) a notch is 100, so 300 gives three and 40 + 40 + 40 gives one. In lines
  // (mode 1) a single line is already a notch, and three lines are no more than one. One huge
  // delta is held to ten events.
  EXPECT_EQ(notches(translated({wheel(-100, 0)}), MouseButton::WheelUp), 1);
  EXPECT_EQ(notches(translated({wheel(300, 0)}), MouseButton::WheelDown), 3);
  // A touchpad's small steps add up to a notch; a turn back starts again.
  EXPECT_EQ(notches(translated({wheel(40, 0), wheel(40, 0), wheel(40, 0)}), MouseButton::WheelDown),
            1);
  EXPECT_TRUE(translated({wheel(60, 0), wheel(-60, 0)}).empty());
  EXPECT_EQ(notches(translated({wheel(3, 1)}), MouseButton::WheelDown), 1);
  EXPECT_EQ(notches(translated({wheel(-1, 1)}), MouseButton::WheelUp), 1);
  EXPECT_EQ(notches(translated({wheel(1e6, 0)}), MouseButton::WheelDown), 10);
}

TEST(WebInput, APasteIsCutToTheTerminalsLongest) {
  DomEvent paste;
  paste.kind = Kind::Paste;
  // The key holds UTF-8 while the event holds code points, so the two bytes of "é" come out as one
  // character.
  paste.key = "héllo\n";
  EXPECT_EQ(translated({paste}), std::deque<InputEvent>{PasteEvent{U"héllo\n"}});
  paste.key.assign(70000, 'x');
  std::deque<InputEvent> out = translated({paste});
  // Stops the test here on failure, because the next line reads out[0]. A paste that is too long
  // is shortened to 65536 characters, neither dropped nor split into several events.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(std::get<PasteEvent>(out[0]).text.size(), 65536u);
  // An empty paste gives no event, rather than a PasteEvent without text.
  paste.key.clear();
  EXPECT_TRUE(translated({paste}).empty());
}

}  // namespace
}  // namespace qwell::platform
