// SPDX-License-Identifier: MIT
// What input asks of work that runs without handling messages: Esc or a
// press on its note stops it, a close request, Alt+F4 or the close box stop
// it for the program to end, and nothing else is lost.

#include "platform/window/tests/window_fixture.h"

namespace qwell::platform::testing {
namespace {

using Interruption = WindowSystem::WorkInterruption;

const InputEvent closeRequest{CloseRequestEvent{}};

class WorkInterruptionTest : public WindowTest {
 protected:
  void SetUp() override {
    registerRecorder();
    main = createMain();
    note =
        system.CreateWindow("Recorder", "Note", WS_POPUP | WS_BORDER, 20 * WindowSystem::CELL_WIDTH,
                            8 * WindowSystem::CELL_HEIGHT, 30 * WindowSystem::CELL_WIDTH,
                            5 * WindowSystem::CELL_HEIGHT, main, {}, system.instance());
    system.ShowWindow(note, SW_SHOWNORMAL);
    pump();
    log.clear();
  }
  // A press of the left button on a cell, then its release.
  void click(int x, int y) { backend.pushClick(x, y); }

  HWND main;
  HWND note;
};

TEST_F(WorkInterruptionTest, EscOrAPressOnTheNoteStopsAndIsTakenTypedKeysWait) {
  EXPECT_EQ(system.checkWorkInterruption(note), Interruption::None);
  backend.pushText(U"ab");
  EXPECT_EQ(system.checkWorkInterruption(note), Interruption::None);
  backend.pushKey(Key::Escape);
  EXPECT_EQ(system.checkWorkInterruption(note), Interruption::Stop);
  EXPECT_EQ(system.checkWorkInterruption(note), Interruption::None) << "the Esc was taken";
  click(25, 10);
  EXPECT_EQ(system.checkWorkInterruption(note), Interruption::Stop);
  // A press outside the note asks nothing.
  click(5, 20);
  EXPECT_EQ(system.checkWorkInterruption(note), Interruption::None);
  // The keys typed meanwhile reach the window once the work is over.
  pump();
  int typed = 0;
  for (const Received& r : only(WM_CHAR)) typed += r.wParam == 'a' || r.wParam == 'b';
  EXPECT_EQ(typed, 2);
}

TEST_F(WorkInterruptionTest, EscStopsTheWorkAndAKeyTypedRightAfterItWaitsForLater) {
  backend.pushKey(Key::Escape);
  backend.pushChar(U'f');
  EXPECT_EQ(system.checkWorkInterruption(note), Interruption::Stop);
  pump();
  int typed = 0;
  for (const Received& r : only(WM_CHAR)) typed += r.wParam == 'f';
  EXPECT_EQ(typed, 1);
}

// Each way of closing, in a run of its own: the window closes once the work
// has stopped and the layer handles what is still queued.
class ClosingDuringWork : public WorkInterruptionTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(ClosingDuringWork, StopsTheWorkAndThenClosesAsAlways) {
  std::string way = GetParam();
  if (way == "close request") backend.push(closeRequest);
  if (way == "Alt+F4") backend.pushKey(Key::F4, false, false, true);
  if (way == "close box") {
    RECT frame;
    system.GetWindowRect(main, frame);
    // The caption row's right end, inside the frame.
    click((frame.right - 1) / WindowSystem::CELL_WIDTH - 2,
          frame.top / WindowSystem::CELL_HEIGHT + 1);
  }
  EXPECT_EQ(system.checkWorkInterruption(note), Interruption::Close);
  EXPECT_TRUE(system.IsWindow(main)) << "nothing is closed while the work runs";
  system.DestroyWindow(note);
  pump();
  EXPECT_FALSE(system.IsWindow(main));
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ClosingDuringWork,
                         ::testing::Values("close request", "Alt+F4", "close box"));

}  // namespace
}  // namespace qwell::platform::testing
