// SPDX-License-Identifier: MIT
// The message box: its look, its keys and mouse, and its modality.

#include "platform/window/tests/window_fixture.h"

namespace qwell::platform::testing {
namespace {

class MessageBoxes : public WindowTest {
 protected:
  void SetUp() override {
    registerRecorder();
    owner = createMain(WS_OVERLAPPEDWINDOW);
    log.clear();
  }
  int ask(UINT style = MB_YESNO | MB_ICONQUESTION) {
    return system.MessageBox(owner, "Are you sure you wish to start a New Dictionary.  The end.",
                             "New Dictionary", style);
  }
  HWND owner;
};

TEST_F(MessageBoxes, AnswersByKey) {
  struct Case {
    const char* name;
    UINT style;
    std::vector<KeyEvent> keys;
    int answer;
  };
  auto key = [](Key k, bool shift = false) { return KeyEvent{k, 0, shift, false, false}; };
  auto ch = [](char32_t c) { return KeyEvent{Key::Char, c, false, false, false}; };
  std::vector<Case> cases = {
      {"Enter presses Yes", 36, {key(Key::Enter)}, IDYES},
      {"Tab then Enter presses No", 36, {key(Key::Tab), key(Key::Enter)}, IDNO},
      {"Right then Left comes back to Yes",
       36,
       {key(Key::Right), key(Key::Left), key(Key::Enter)},
       IDYES},
      {"Shift+Tab wraps to No", 36, {key(Key::Tab, true), key(Key::Enter)}, IDNO},
      {"N answers No", 36, {ch(U'n')}, IDNO},
      {"Y answers Yes", 36, {ch(U'Y')}, IDYES},
      {"Esc answers No", 36, {key(Key::Escape)}, IDNO},
      {"Esc answers OK", 16, {key(Key::Escape)}, IDOK},
      {"Enter answers OK", 64, {key(Key::Enter)}, IDOK},
      {"Other letters do nothing", 64, {ch(U'n'), ch(U'y'), key(Key::Enter)}, IDOK},
  };
  for (const Case& c : cases) {
    for (const KeyEvent& k : c.keys) backend.push(k);
    EXPECT_EQ(ask(c.style), c.answer) << c.name;
    EXPECT_FALSE(backend.inputPending()) << c.name;
  }
  EXPECT_TRUE(log.empty() || count(WM_KEYDOWN) == 0) << "no key reached the owner";
}

TEST_F(MessageBoxes, ShowsCaptionIconTextAndButtonsCentred) {
  backend.setIdleHook([](HeadlessBackend& b) {
    b.setIdleHook({});
    auto caption = b.locate("New Dictionary");
    ASSERT_TRUE(caption);
    EXPECT_EQ(b.cell(caption->x, caption->y).bg, Color::Blue);
    EXPECT_TRUE(b.locate("Are you sure")) << b.text();
    EXPECT_TRUE(b.locate("Dictionary.  The")) << "blanks inside a line are kept";
    EXPECT_TRUE(b.locate(" ? "));
    auto yes = b.locate("[ Yes ]");
    auto no = b.locate("[ No ]");
    ASSERT_TRUE(yes && no);
    EXPECT_EQ(yes->y, no->y);
    EXPECT_EQ(b.cell(yes->x + 2, yes->y).bg, Color::Blue) << "Yes has the focus";
    EXPECT_FALSE(b.cursor().visible);
    b.pushKey(Key::Enter);
  });
  EXPECT_EQ(ask(), IDYES);
  system.present();
  EXPECT_FALSE(backend.locate("New Dictionary")) << "the box is gone after";
}

TEST_F(MessageBoxes, LongTextWrapsWithinTheDesktop) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "word" + std::to_string(i) + " ";
  text += std::string(150, 'z') + "\r\nlast";
  backend.setIdleHook([](HeadlessBackend& b) {
    b.setIdleHook({});
    auto first = b.locate("word0 ");
    auto last = b.locate("word29");
    ASSERT_TRUE(first && last);
    EXPECT_GT(last->y, first->y);
    auto end = b.locate("last");
    ASSERT_TRUE(end) << "a word longer than a line is cut, and a line end starts a line";
    EXPECT_GT(end->y, last->y + 2);
    EXPECT_EQ(end->x, first->x);
    b.pushKey(Key::Enter);
  });
  EXPECT_EQ(system.MessageBox(owner, text, "Long", MB_OK | MB_ICONINFORMATION), IDOK);
}

TEST_F(MessageBoxes, MouseClicksAButton) {
  backend.setIdleHook([](HeadlessBackend& b) {
    b.setIdleHook({});
    auto no = b.locate("[ No ]");
    ASSERT_TRUE(no);
    b.pushMouse(no->x + 2, no->y, MouseButton::Left, MouseAction::Press);
    b.pushMouse(no->x + 2, no->y, MouseButton::Left, MouseAction::Release);
  });
  EXPECT_EQ(ask(), IDNO);
}

TEST_F(MessageBoxes, OwnerTakesNoInputMeanwhileAndGetsTheFocusBack) {
  ASSERT_EQ(system.GetFocus(), owner);
  backend.setIdleHook([&](HeadlessBackend& b) {
    b.setIdleHook({});
    EXPECT_FALSE(system.IsWindowEnabled(owner));
    b.pushClick(2, 20);  // the owner's client area, outside the box
    b.pushKey(Key::Escape);
  });
  EXPECT_EQ(ask(), IDNO);
  EXPECT_EQ(backend.beeps(), 1);
  pump();
  EXPECT_EQ(count(WM_LBUTTONDOWN), 0);
  EXPECT_TRUE(system.IsWindowEnabled(owner));
  EXPECT_EQ(system.GetFocus(), owner);
  EXPECT_EQ(count(WM_KILLFOCUS), 1);
  EXPECT_EQ(count(WM_SETFOCUS), 1);
}

TEST_F(MessageBoxes, ACloseRequestEndsTheBoxWithItsEscapeAnswer) {
  backend.push(CloseRequestEvent{});
  EXPECT_EQ(ask(), IDNO);
  EXPECT_EQ(ask(MB_OK), IDOK) << "later boxes answer at once";
  pump();
  EXPECT_FALSE(system.IsWindow(owner)) << "the owner was closed as its close box does";
}

}  // namespace
}  // namespace qwell::platform::testing
