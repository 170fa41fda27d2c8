// SPDX-License-Identifier: MIT
// Classes, windows, procedures, focus and the message queue.

#include "platform/window/tests/window_fixture.h"

namespace qwell::platform::testing {
namespace {

using Window = WindowTest;

// Takes over a registered class in three steps: read its WNDCLASS, unregister the name, then
// register it again with a procedure that calls the old one.
TEST_F(Window, ClassTakenOverKeepsWhatItDoesNotChangeAndChainsToTheOldProcedure) {
  registerRecorder(CS_HREDRAW | CS_VREDRAW);
  WNDCLASS wc;
  ASSERT_TRUE(system.GetClassInfo(system.instance(), "Recorder", wc));
  EXPECT_EQ(wc.style, UINT(CS_HREDRAW | CS_VREDRAW));
  ASSERT_TRUE(system.UnregisterClass("Recorder", system.instance()));
  EXPECT_FALSE(system.GetClassInfo(system.instance(), "Recorder", wc));

  // GetClassInfo has just failed, and wc must still hold what the first call filled in, since the
  // old procedure is taken from it here. The copy is needed because wc.lpfnWndProc is replaced
  // next.
  WNDPROC previous = wc.lpfnWndProc;
  std::vector<UINT> seenFirst;
  wc.lpfnWndProc = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) {
    seenFirst.push_back(m);
    LRESULT result = system.CallWindowProc(previous, w, m, wp, lp);
    // Adds one for WM_USER so that the answer proves both procedures ran: onMessage gives 41, the
    // recorder passes it back and this makes it 42.
    return m == WM_USER ? result + 1 : result;
  };
  ASSERT_TRUE(system.RegisterClass(wc));
  EXPECT_FALSE(system.RegisterClass(wc)) << "a name is registered once";

  onMessage = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER) return 41;
    return std::nullopt;
  };
  HWND window = createMain();
  ASSERT_TRUE(window);
  EXPECT_EQ(system.SendMessage(window, WM_USER, 0, 0), 42);
  ASSERT_FALSE(seenFirst.empty());
  EXPECT_EQ(seenFirst.front(), WM_GETMINMAXINFO);
  EXPECT_EQ(log.size(), seenFirst.size()) << "every message reached both procedures";
  EXPECT_FALSE(system.UnregisterClass("Recorder", system.instance())) << "class still in use";
}

TEST_F(Window, DefaultPlacementIsTheTopLeftAsLargeAsMinMaxAllowsWithinTheDesktop) {
  registerRecorder();
  struct Case {
    POINT maxTrack;
    RECT expected;
  };
  // The first limit fits the desktop and is taken as it stands. The second is cut to the desktop,
  // 80 cells of 8 pixels by 24 cells of 16, which is 640 by 384.
  for (const Case& c : {Case{{320, 160}, {0, 0, 320, 160}}, Case{{5000, 5000}, {0, 0, 640, 384}}}) {
    onMessage = [&](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
      if (m == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lp)->ptMaxTrackSize = c.maxTrack;
      return std::nullopt;
    };
    HWND window = createMain();
    RECT rect;
    ASSERT_TRUE(system.GetWindowRect(window, rect));
    EXPECT_EQ(rect, c.expected);
    system.DestroyWindow(window);
  }
}

TEST_F(Window, CreationSendsMinMaxThenCreateThenTheClientSize) {
  registerRecorder();
  HWND window = createMain();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0].message, WM_GETMINMAXINFO);
  EXPECT_EQ(log[1].message, WM_CREATE);
  auto sizes = only(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  // 80 by 24 cells: a frame cell each side, a caption row, a vertical and a
  // horizontal scroll bar leave 77 by 20 cells.
  EXPECT_EQ(LOWORD(sizes.back().lParam), 77 * 8);
  EXPECT_EQ(HIWORD(sizes.back().lParam), 20 * 16);
  RECT client;
  system.GetClientRect(window, client);
  EXPECT_EQ(client, (RECT{0, 0, 616, 320}));
  EXPECT_EQ(system.GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(system.GetSystemMetrics(SM_CYCAPTION), 16);
}

TEST_F(Window, CreateCanRefuseAndUnknownClassesMakeNoWindow) {
  registerRecorder();
  onMessage = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_CREATE) return -1;
    return std::nullopt;
  };
  EXPECT_FALSE(createMain());
  // A refused window still gets WM_DESTROY, so a procedure's clean-up must cope with a WM_CREATE
  // that did not succeed.
  EXPECT_EQ(count(WM_DESTROY), 1);
  EXPECT_FALSE(system.CreateWindow("Nothing", "", 0, 0, 0, 80, 32, {}, {}, system.instance()));
}

TEST_F(Window, ShownWindowTakesTheFocusAndASecondWindowTakesItAway) {
  registerRecorder();
  HWND first = createMain();
  EXPECT_EQ(system.GetFocus(), first);
  EXPECT_EQ(count(WM_SETFOCUS), 1);
  HWND second = createMain();
  EXPECT_EQ(system.GetFocus(), second);
  // Both windows write to the same log, so this one WM_KILLFOCUS is the first window losing the
  // focus to the second.
  EXPECT_EQ(count(WM_KILLFOCUS), 1);
  EXPECT_EQ(system.GetActiveWindow(), second);
  system.DestroyWindow(second);
  EXPECT_EQ(system.GetFocus(), first) << "focus goes back when the window goes";
}

TEST_F(Window, OwnedWindowsStayInFrontOfTheirOwner) {
  registerRecorder();
  HWND owner = createMain(WS_OVERLAPPEDWINDOW);
  HWND note = system.CreateWindow("Recorder", "Note", WS_POPUP | WS_CAPTION | WS_VISIBLE, 160, 96,
                                  240, 64, owner, {}, system.instance());
  HWND other = system.CreateWindow("Recorder", "Other", WS_POPUP | WS_CAPTION | WS_VISIBLE, 400,
                                   200, 160, 64, {}, {}, system.instance());
  ASSERT_TRUE(note && other);
  system.SetActiveWindow(owner);
  system.present();
  EXPECT_TRUE(backend.locate("Note")) << "the owner came forward but not over its note";
  // The point lies in the note (160 to 400 across, 96 to 160 down) and also in the owner, which
  // fills the desktop, so the answer depends on their order. The other popup starts at 400 and is
  // out of the way.
  EXPECT_EQ(system.WindowFromPoint({200, 112}), note);
  EXPECT_EQ(system.GetParent(note), owner);
}

TEST_F(Window, PostedMessagesComeInOrderAndQuitComesAfterThem) {
  registerRecorder();
  HWND window = createMain();
  system.PostMessage(window, WM_USER, 1, 0);
  system.PostMessage(window, WM_USER, 2, 0);
  system.PostQuitMessage(255);
  MSG msg;
  std::vector<WPARAM> order;
  // GetMessage returns false on WM_QUIT but still fills msg, which is how the exit code 255 can be
  // read after the loop. Other messages may be waiting too, hence the filter on WM_USER.
  while (system.GetMessage(msg, {}, 0, 0)) {
    if (msg.message == WM_USER) order.push_back(msg.wParam);
    system.DispatchMessage(msg);
  }
  EXPECT_EQ(order, (std::vector<WPARAM>{1, 2}));
  EXPECT_EQ(msg.wParam, 255u);
  EXPECT_EQ(count(WM_USER), 2);
}

TEST_F(Window, CloseDestroysParentFirstThenChildrenAndDropsTheirMessages) {
  registerRecorder();
  HWND window = createMain();
  std::vector<HWND> destroyed;
  onMessage = [&](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_DESTROY) destroyed.push_back(w);
    return std::nullopt;
  };
  HWND child = system.CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 8, 16, 80, 32, window, {},
                                   system.instance(), 7);
  ASSERT_TRUE(child);
  EXPECT_EQ(system.GetDlgItem(window, 7), child);
  // Left undispatched on purpose: destroying the child has to remove it from the queue, so that
  // the last PeekMessage finds nothing.
  system.PostMessage(child, WM_USER, 0, 0);
  // The hook gives no answer to WM_CLOSE, so DefWindowProc gets it and destroys the window before
  // SendMessage returns.
  system.SendMessage(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(destroyed, (std::vector<HWND>{window, child}));
  EXPECT_FALSE(system.IsWindow(window));
  EXPECT_FALSE(system.IsWindow(child));
  MSG msg;
  EXPECT_FALSE(system.PeekMessage(msg, {}, 0, 0, PM_REMOVE));
}

TEST_F(Window, TitleChangesGoThroughWmSetText) {
  registerRecorder();
  HWND window = createMain();
  system.SetWindowText(window, "QWELL PC");
  EXPECT_EQ(count(WM_SETTEXT), 1);
  EXPECT_EQ(system.GetWindowText(window), "QWELL PC");
  // Any answer, even 0, keeps WM_SETTEXT from DefWindowProc, and it is there that the new text
  // would be stored.
  onMessage = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_SETTEXT) return 0;
    return std::nullopt;
  };
  system.SetWindowText(window, "ignored");
  EXPECT_EQ(system.GetWindowText(window), "QWELL PC") << "a window may keep its text";
}

TEST_F(Window, ApplicationRunsItsMainWindowHookOnce) {
  struct Program : Application {
    using Application::Application;
    int runs = 0;
    void initMainWindow() override { ++runs; }
  } program(system, "QWELL");
  program.initialize();
  // The second call must leave the hook alone, so a program may call initialize again without
  // building its main window twice.
  program.initialize();
  EXPECT_EQ(program.runs, 1);
  EXPECT_EQ(program.name(), "QWELL");
}

}  // namespace
}  // namespace qwell::platform::testing
