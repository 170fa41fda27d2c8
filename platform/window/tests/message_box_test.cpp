// SPDX-License-Identifier: MIT
// The message box: its look, its keys and mouse, and its modality.

#include "platform/window/tests/window_fixture.h"

namespace qwell::platform::testing {
namespace {

// Checks the message box by its return value, by what it draws and by what its owner receives
// meanwhile. MessageBox does not return until the box is answered, so input is either queued
// before the call or pushed from an idle hook while the box is up. A hook therefore has to end
// with input that leads to an answer. Where a test needs several looks at the screen, it keeps a
// list of steps and runs one at each idle moment.
class MessageBoxes : public WindowTest {
 protected:
  void SetUp() override {
    registerRecorder();
    owner = createMain(WS_OVERLAPPEDWINDOW);
    // Drops the messages from creating the owner, so that later counts cover just the time of the
    // box.
    log.clear();
  }
  int ask(UINT style = MB_YESNO | MB_ICONQUESTION) {
    // The two blanks after "Dictionary." are there on purpose: a test checks that wrapping does
    // not squeeze them into one.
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
  auto alt = [](Key k, char32_t c = 0) { return KeyEvent{k, c, false, false, true}; };
  // As the answers show, style 36 gives Yes and No, while 16 and 64 give a lone OK. Where a key is
  // expected to do nothing, a further key follows that answers the box, because otherwise the call
  // would not return.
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
      {"Esc does nothing where there is no Cancel", 36, {key(Key::Escape), key(Key::Enter)}, IDYES},
      {"Alt with a key presses no button",
       36,
       {key(Key::Tab), alt(Key::Enter), alt(Key::Char, U'n'), alt(Key::Char, U'y'), ch(U'y')},
       IDYES},
      {"Alt+Space opens the system menu, whose Close answers No",
       36,
       {alt(Key::Char, U' '), ch(U'c')},
       IDNO},
      {"Down from Move skips to Close",
       36,
       {alt(Key::Char, U' '), key(Key::Down), key(Key::Enter)},
       IDNO},
      {"Esc closes only the system menu",
       36,
       {alt(Key::Char, U' '), key(Key::Escape), key(Key::Enter)},
       IDYES},
      {"Alt+F4 answers No", 36, {alt(Key::F4)}, IDNO},
      {"Alt+F4 answers OK", 16, {alt(Key::F4)}, IDOK},
      {"Esc answers OK", 16, {key(Key::Escape)}, IDOK},
      {"Enter answers OK", 64, {key(Key::Enter)}, IDOK},
      {"Other letters do nothing", 64, {ch(U'n'), ch(U'y'), key(Key::Enter)}, IDOK},
  };
  for (const Case& c : cases) {
    // The whole sequence must be in the queue before ask(), which does not come back between keys.
    for (const KeyEvent& k : c.keys) backend.push(k);
    EXPECT_EQ(ask(c.style), c.answer) << c.name;
    // Catches a box that was answered too early with the right value. If Alt+Y pressed Yes, the
    // answer would still be IDYES, but the plain y behind it would be left in the queue.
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
    // Two cells in from the bracket is the Y of Yes, so this looks at the label and not at the
    // button's edge.
    EXPECT_EQ(b.cell(yes->x + 2, yes->y).bg, Color::Blue) << "Yes has the focus";
    EXPECT_FALSE(b.cursor().visible);
    b.pushKey(Key::Enter);
  });
  EXPECT_EQ(ask(), IDYES);
  // The backend holds what was last presented, so the desktop has to be drawn again before looking
  // for the box.
  system.present();
  EXPECT_FALSE(backend.locate("New Dictionary")) << "the box is gone after";
}

TEST_F(MessageBoxes, SystemMenuBoxOpensMoveAndCloseAndMovesTheBox) {
  // Kept outside the steps because the first step stores the caption's place and the last compares
  // with it.
  std::optional<Point> start;
  std::vector<std::function<void(HeadlessBackend&)>> steps = {
      [&](HeadlessBackend& b) {
        auto caption = b.locate("New Dictionary");
        ASSERT_TRUE(caption) << b.text();
        int box = 0;
        while (box < caption->x && b.cell(box + 1, caption->y).ch != U'■') ++box;
        ASSERT_LT(box, caption->x) << "the system-menu box is on the caption's row, at its left";
        EXPECT_EQ(b.cells(box, caption->y, 3), "[■]");
        start = *caption;
        b.pushClick(box + 1, caption->y);
      },
      [&](HeadlessBackend& b) {
        auto move = b.locate("Move");
        ASSERT_TRUE(move) << b.text();
        // Move is on one row, the line on the next and Close on the one after, hence plus 2.
        EXPECT_EQ(b.findRow("Alt+F4"), move->y + 2) << "Close, below a line";
        EXPECT_EQ(b.cell(move->x, move->y).bg, Color::Blue) << "Move is highlighted";
        // Enter chooses Move, after which the arrows shift the box by a cell each: three to the
        // left and one up. The second Enter ends the move and does not press a button.
        b.pushKey(Key::Enter);
        for (int i = 0; i < 3; ++i) b.pushKey(Key::Left);
        b.pushKey(Key::Up);
        b.pushKey(Key::Enter);
      },
      [&](HeadlessBackend& b) {
        auto caption = b.locate("New Dictionary");
        ASSERT_TRUE(caption && start);
        EXPECT_EQ(caption->x, start->x - 3);
        EXPECT_EQ(caption->y, start->y - 1);
        EXPECT_EQ(b.findRow("Move"), -1) << "the menu closed when the move began";
        // With the move over, Enter goes to the focused button again and answers Yes.
        b.pushKey(Key::Enter);
      },
  };
  std::size_t next = 0;
  backend.setIdleHook([&](HeadlessBackend& b) {
    if (next < steps.size()) steps[next++](b);
  });
  EXPECT_EQ(ask(), IDYES) << "Enter, after the move, presses the focused button";
  EXPECT_EQ(next, steps.size());
}

TEST_F(MessageBoxes, LongTextWrapsWithinTheDesktop) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "word" + std::to_string(i) + " ";
  // 150 letters without a blank cannot fit on an 80-column desktop, so this word has to be cut.
  text += std::string(150, 'z') + "\r\nlast";
  backend.setIdleHook([](HeadlessBackend& b) {
    b.setIdleHook({});
    auto first = b.locate("word0 ");
    auto last = b.locate("word29");
    ASSERT_TRUE(first && last);
    EXPECT_GT(last->y, first->y);
    auto end = b.locate("last");
    ASSERT_TRUE(end) << "a word longer than a line is cut, and a line end starts a line";
    // The cut word takes at least two rows below word29, so "last" is at least three rows below
    // it.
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
    // The position is the N of the label; press and release fall on the same cell, as a click on a
    // button requires.
    b.pushMouse(no->x + 2, no->y, MouseButton::Left, MouseAction::Press);
    b.pushMouse(no->x + 2, no->y, MouseButton::Left, MouseAction::Release);
  });
  EXPECT_EQ(ask(), IDNO);
}

TEST_F(MessageBoxes, OwnerTakesNoInputMeanwhileAndGetsTheFocusBack) {
  ASSERT_EQ(system.GetFocus(), owner);
  system.present();
  // Kept from before the box opens, so that the hook can compare the caption's colour without
  // naming one.
  Cell activeCaption = backend.cell(40, 1);
  EXPECT_EQ(backend.cell(0, 0).ch, U'╔') << "the owner's frame, active";
  backend.setIdleHook([&](HeadlessBackend& b) {
    b.setIdleHook({});
    EXPECT_FALSE(system.IsWindowEnabled(owner));
    EXPECT_EQ(b.cell(0, 0).ch, U'┌') << "under the box the owner's frame shows inactive";
    EXPECT_NE(b.cell(40, 1).bg, activeCaption.bg) << "and its caption";
    // The owner is disabled, so this press earns the one beep counted below and no WM_LBUTTONDOWN.
    b.pushClick(2, 20);  // the owner's client area, outside the box
    b.pushChar(U'n');
  });
  EXPECT_EQ(ask(), IDNO);
  EXPECT_EQ(backend.beeps(), 1);
  // Delivers whatever is still queued; a click that had been held back for the owner would show up
  // in the counts that follow.
  pump();
  EXPECT_EQ(count(WM_LBUTTONDOWN), 0);
  EXPECT_TRUE(system.IsWindowEnabled(owner));
  EXPECT_EQ(system.GetFocus(), owner);
  // One loss and one gain mean that the focus went to the box and came back exactly once.
  EXPECT_EQ(count(WM_KILLFOCUS), 1);
  EXPECT_EQ(count(WM_SETFOCUS), 1);
}

TEST_F(MessageBoxes, ACloseRequestEndsTheBoxWithItsEscapeAnswer) {
  // Queued before the box exists, so the box meets the request as its first input.
  backend.push(CloseRequestEvent{});
  EXPECT_EQ(ask(), IDNO);
  // No input is queued for this second box: it has to answer by itself, or the call would wait.
  EXPECT_EQ(ask(MB_OK), IDOK) << "later boxes answer at once";
  pump();
  // The owner outlives both boxes and is closed when its messages are pumped.
  EXPECT_FALSE(system.IsWindow(owner)) << "the owner was closed as its close box does";
}

}  // namespace
}  // namespace qwell::platform::testing
