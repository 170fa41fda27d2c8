// SPDX-License-Identifier: MIT
// Keys as the program receives them, pasted text, close requests and the
// headless backend's guard against waiting for ever.

#include "platform/window/tests/window_fixture.h"

namespace qwell::platform::testing {
namespace {

// Feeds key, paste, resize and close events to the headless backend and checks which messages
// reach a recording window. Events pushed to the backend have no effect until pump or a wait lets
// the system take them in. What arrives is then read from the log, with chars() reducing it to the
// typed codes in order. Tests of pasted text alternate WaitMessage and pump, because a pasted key
// is handed out only by a wait.
class Input : public WindowTest {
 protected:
  void SetUp() override {
    registerRecorder();
    window = createMain();
    // Drops the messages that creating the window caused, so that counts start from zero.
    log.clear();
  }
  std::vector<WPARAM> chars() const {
    std::vector<WPARAM> out;
    for (const Received& r : only(WM_CHAR)) out.push_back(r.wParam);
    return out;
  }
  HWND window;
};

TEST_F(Input, TypedCharactersArriveAsWindows1252AndTheRestIsIgnored) {
  backend.pushText(U"a\u00e9\u20ac\u4e2d!");
  pump();
  // The accented letter and the euro sign have Windows-1252 codes 0xE9 and 0x80; the Chinese
  // character has none and sends no WM_CHAR.
  EXPECT_EQ(chars(), (std::vector<WPARAM>{'a', 0xE9, 0x80, '!'}));
  EXPECT_EQ(only(WM_KEYDOWN).front().wParam, WPARAM('A'));
}

TEST_F(Input, CtrlStateIsKnownWhileTheKeyIsHandled) {
  std::vector<bool> ctrl;
  onMessage = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_KEYDOWN) ctrl.push_back(system.GetKeyState(VK_CONTROL) < 0);
    // Returning no value lets the message go on to its usual handling, so WM_CHAR still follows.
    return std::nullopt;
  };
  // Ctrl+C comes in two forms, as the bare control character 3 and as the letter with its Ctrl
  // flag set, and both have to give the same key and character. The last Home checks that Ctrl
  // does not stay down afterwards.
  backend.pushChar(U'\x03');
  backend.push(KeyEvent{Key::Char, U'c', false, true, false});
  backend.pushKey(Key::Home, false, true);
  backend.pushKey(Key::Home);
  pump();
  EXPECT_EQ(ctrl, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(chars(), (std::vector<WPARAM>{3, 3}));
  EXPECT_EQ(only(WM_KEYDOWN)[0].wParam, WPARAM('C'));
  EXPECT_EQ(only(WM_KEYDOWN)[1].wParam, WPARAM('C'));
  EXPECT_EQ(only(WM_KEYDOWN)[2].wParam, WPARAM(VK_HOME));
}

TEST_F(Input, EnterBackspaceAndTabTypeTheirControlCharacters) {
  backend.pushKey(Key::Enter);
  backend.pushKey(Key::Backspace);
  backend.pushKey(Key::Tab);
  pump();
  EXPECT_EQ(chars(), (std::vector<WPARAM>{13, 8, 9}));
}

TEST_F(Input, PastedTextIsHandedOutOneKeyPerWaitAndTypedKeysWaitTheirTurn) {
  backend.push(PasteEvent{U"hi\r\nyo"});
  backend.pushChar(U'!');
  pump();
  EXPECT_TRUE(chars().empty()) << "servicing alone takes no pasted key";
  std::vector<WPARAM> seen;
  for (int i = 0; i < 5; ++i) {
    system.WaitMessage();
    pump();
    seen = chars();
    // The typed key comes in the same servicing as the paste's last key.
    EXPECT_EQ(int(seen.size()), i < 4 ? i + 1 : 6);
  }
  // Six pasted characters make five keys, since the carriage return and line feed count as one
  // Enter.
  EXPECT_EQ(seen, (std::vector<WPARAM>{'h', 'i', 13, 'y', 'o', '!'}));
}

TEST_F(Input, APasteLongerThanAnyKeyBufferArrivesWhole) {
  std::u32string line(254, U'x');
  backend.push(PasteEvent{line + U"\r"});
  std::size_t taken = 0;
  // Counts what has arrived, 254 letters and the closing Enter, so a lost key would show as a wait
  // that runs out of input.
  while (taken < 255) {
    system.WaitMessage();
    pump();
    taken = chars().size();
  }
  EXPECT_EQ(chars().back(), 13u);
}

// Input faster than it is handled: what cannot wait is dropped, however it
// came, and a resize or a close request behind it still arrives.
TEST_F(Input, InputBeyondWhatCanWaitIsDroppedButResizesAndCloseRequestsAreKept) {
  const std::size_t limit = WindowSystem::MAX_WAITING_INPUT;
  for (std::size_t i = 0; i < 3 * limit; ++i) backend.pushChar(U'a');
  backend.push(PasteEvent{std::u32string(65536, U'b')});
  backend.pushResize(60, 20);
  backend.push(CloseRequestEvent{});
  pump();
  // The typed keys alone fill the limit, so none of the 65536 pasted characters gets in.
  EXPECT_EQ(chars(), std::vector<WPARAM>(limit, 'a'));
  EXPECT_EQ(system.desktopSize(), (Size{60, 20}));
  EXPECT_EQ(count(WM_CLOSE), 1);
}

TEST_F(Input, AStormOfResizesWaitsAsTheLatestSize) {
  // Widths run from 40 to 79 over and over; only the 70 by 22 pushed last should be left by the
  // time pump runs.
  for (int i = 0; i < 20000; ++i) backend.pushResize(40 + i % 40, 20);
  backend.pushResize(70, 22);
  log.clear();
  pump();
  EXPECT_EQ(system.desktopSize(), (Size{70, 22}));
  EXPECT_LE(count(WM_SIZE), 1);
}

TEST_F(Input, APasteBeyondWhatCanWaitIsCutThereAndTypingGoesOn) {
  const std::size_t limit = WindowSystem::MAX_WAITING_INPUT;
  backend.push(PasteEvent{std::u32string(65536, U'b')});
  pump();
  // One pasted key a wait, until there are none left.
  for (std::size_t i = 0; i < limit + 10; ++i) {
    try {
      system.WaitMessage();
    } catch (const InputExhausted&) {
      break;
    }
    pump();
  }
  EXPECT_EQ(chars(), std::vector<WPARAM>(limit, 'b'));
  // A paste that was cut short must not hold up the keys typed after it.
  backend.pushChar(U'c');
  pump();
  EXPECT_EQ(chars().back(), WPARAM('c'));
}

TEST_F(Input, CloseRequestClosesTheMainWindow) {
  backend.push(CloseRequestEvent{});
  pump();
  EXPECT_EQ(count(WM_CLOSE), 1);
  EXPECT_FALSE(system.IsWindow(window));
}

TEST_F(Input, CloseRequestWithoutAWindowEndsTheProgram) {
  // With no window left to receive WM_CLOSE, the request surfaces as a ProgramEnd thrown out of
  // pump.
  system.DestroyWindow(window);
  backend.push(CloseRequestEvent{});
  try {
    pump();
    FAIL() << "the program went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 255);
  }
}

TEST_F(Input, WaitingOnAnEmptyQueueCallsTheIdleHookThenGivesUp) {
  int calls = 0;
  backend.setIdleHook([&](HeadlessBackend& b) {
    // Only the first call supplies a key. The second leaves the queue empty, and that makes the
    // last GetMessage throw.
    if (++calls == 1) b.pushChar(U'z');
  });
  MSG msg;
  ASSERT_TRUE(system.GetMessage(msg, {}, 0, 0));
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  system.TranslateMessage(msg);
  // TranslateMessage has already queued this WM_CHAR, so the idle hook is not called for it, which
  // is why calls ends at 2.
  ASSERT_TRUE(system.GetMessage(msg, {}, 0, 0));
  EXPECT_EQ(msg.message, WM_CHAR);
  EXPECT_THROW(system.GetMessage(msg, {}, 0, 0), InputExhausted);
  EXPECT_EQ(calls, 2);
}

TEST_F(Input, DisabledWindowGetsNoKeys) {
  system.EnableWindow(window, false);
  backend.pushChar(U'q');
  pump();
  EXPECT_TRUE(chars().empty());
}

TEST_F(Input, ModalLoopHandsTheQuitMessageBack) {
  int turns = 0;
  system.PostMessage(window, WM_USER, 0, 0);
  system.PostQuitMessage(3);
  // The quit message has to end the loop, and the cap of 100 turns only keeps a failure from
  // hanging. WM_USER was posted first and is still delivered.
  system.RunModalLoop([&] { return ++turns < 100; });
  EXPECT_EQ(count(WM_USER), 1);
  MSG msg;
  // GetMessage returns false for WM_QUIT, so the outer loop sees the quit as well, with its exit
  // code of 3 intact.
  EXPECT_FALSE(system.GetMessage(msg, {}, 0, 0));
  EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
}  // namespace qwell::platform::testing
