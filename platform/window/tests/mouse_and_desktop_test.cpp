// SPDX-License-Identifier: MIT
// Moving and sizing with the mouse, scroll bars and the wheel, and the
// desktop following the terminal's size.

#include "platform/window/tests/window_fixture.h"

namespace qwell::platform::testing {
namespace {

// Queues mouse, key and resize events on the headless backend, lets pump deliver them, and reads
// the outcome from window rectangles, logged messages and screen cells. The Mouse fixture supplies
// its own tracking limits, which make its window 50 by 20 cells at the desktop's corner, and gives
// it a scroll range of 0 to 180. Rectangles are in pixels and events in cells, 8 by 16 pixels
// each. The Desktop tests do without the limits, so there the same kind of window fills the
// desktop. The double click test stands alone because it needs a clock it can move.
class Mouse : public WindowTest {
 protected:
  void SetUp() override {
    registerRecorder();
    // Must be in place before createMain, since the limits also hold for the size a new window
    // gets.
    onMessage = [this](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
      if (m != WM_GETMINMAXINFO) return std::nullopt;
      auto* info = reinterpret_cast<MINMAXINFO*>(lp);
      info->ptMaxTrackSize = maxTrack;
      info->ptMinTrackSize = minTrack;
      return 0;
    };
    window = createMain();
    system.SetScrollRange(window, SB_VERT, 0, 180, false);
    // Drops the messages from making the window, so that tests count only what they cause.
    log.clear();
  }
  void drag(int fromX, int fromY, int toX, int toY) {
    backend.pushMouse(fromX, fromY, MouseButton::Left, MouseAction::Press);
    backend.pushMouse(toX, toY, MouseButton::Left, MouseAction::Move);
    // The release is queued before pump starts, so whatever follows the drag finds its end
    // waiting. The single move jumps straight to the target cell.
    backend.pushMouse(toX, toY, MouseButton::Left, MouseAction::Release);
    pump();
  }
  RECT rect() {
    RECT r;
    system.GetWindowRect(window, r);
    return r;
  }
  std::vector<std::pair<int, int>> scrolls() {
    std::vector<std::pair<int, int>> out;
    // The code is in wParam and the position in the low word of lParam.
    for (const Received& r : only(WM_VSCROLL)) out.emplace_back(int(r.wParam), LOWORD(r.lParam));
    return out;
  }

  POINT maxTrack{50 * 8, 20 * 16};
  POINT minTrack{20 * 8, 8 * 16};
  HWND window;
};

TEST_F(Mouse, TitleBarDragMovesTheWindowAndKeepsItOnTheDesktop) {
  drag(20, 1, 30, 3);
  // Ten columns and two rows of travel are 80 and 32 pixels; the size stays 400 by 320.
  EXPECT_EQ(rect(), (RECT{80, 32, 80 + 400, 32 + 320}));
  drag(30, 3, 79, 23);
  // The pointer asks for column 59 and row 22, but a window of 50 by 20 cells fits no further than
  // column 30 and row 4, which is 240 and 64 pixels.
  EXPECT_EQ(rect(), (RECT{240, 64, 640, 384})) << "stopped at the desktop's edges";
}

TEST_F(Mouse, FrameDragSizesWithinTheTrackingLimits) {
  // The bottom right corner of a 50 by 20 window is cell (49, 19).
  drag(49, 19, 39, 15);
  EXPECT_EQ(rect(), (RECT{0, 0, 40 * 8, 16 * 16}));
  auto sizes = only(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  // The client area loses two frame columns and the scroll bar's column: 37 * 8 = 296.
  EXPECT_EQ(LOWORD(sizes.back().lParam), (40 - 3) * 8);
  // Starts at the corner's new cell. The target would leave only 3 by 3 cells, so the limit of 20
  // by 8 decides.
  drag(39, 15, 2, 2);
  EXPECT_EQ(rect(), (RECT{0, 0, 20 * 8, 8 * 16})) << "not below the smallest size";
  drag(19, 7, 79, 23);
  EXPECT_EQ(rect(), (RECT{0, 0, 50 * 8, 20 * 16})) << "not above the largest size";
}

TEST_F(Mouse, ScrollBarArrowsTrackAndThumb) {
  // Vertical bar in column 48, client rows 2 to 17: arrows at rows 2 and 17.
  backend.pushClick(48, 17);
  backend.pushClick(48, 2);
  // Below the thumb, which is in row 3, and above the lower arrow, so it pages down.
  backend.pushClick(48, 12);
  pump();
  // The position stays 0 because the messages only ask for scrolling; the window here does not
  // answer by moving the bar.
  EXPECT_EQ(scrolls(), (std::vector<std::pair<int, int>>{{SB_LINEDOWN, 0},
                                                         {SB_ENDSCROLL, 0},
                                                         {SB_LINEUP, 0},
                                                         {SB_ENDSCROLL, 0},
                                                         {SB_PAGEDOWN, 0},
                                                         {SB_ENDSCROLL, 0}}));
  log.clear();
  drag(48, 3, 48, 16);  // the thumb, at the top, to the bottom of the track
  auto s = scrolls();
  ASSERT_EQ(s.size(), 3u);
  // The track runs from row 3 to row 16, so its last row stands for the end of the range, 180.
  EXPECT_EQ(s[0], (std::pair<int, int>{SB_THUMBTRACK, 180}));
  EXPECT_EQ(s[1], (std::pair<int, int>{SB_THUMBPOSITION, 180}));
  EXPECT_EQ(s[2].first, SB_ENDSCROLL);
}

// A press whose release never comes: a key ends the drag (Esc puts things
// back), and the keys after it are typed as usual.
TEST_F(Mouse, AKeyEndsADragWhoseReleaseNeverCame) {
  struct Case {
    const char* name;
    bool thumb;
    bool escape;
  };
  for (Case c : {Case{"title, key", false, false}, Case{"title, Esc", false, true},
                 Case{"thumb, key", true, false}, Case{"thumb, Esc", true, true}}) {
    SCOPED_TRACE(c.name);
    // The cases share one window, and those ended by a plain key leave it moved or scrolled, so
    // both are put back first.
    system.MoveWindow(window, 0, 0, 50 * 8, 20 * 16, true);
    system.SetScrollPos(window, SB_VERT, 0, true);
    log.clear();
    if (c.thumb) {
      backend.pushMouse(48, 3, MouseButton::Left, MouseAction::Press);
      backend.pushMouse(48, 16, MouseButton::Left, MouseAction::Move);
    } else {
      backend.pushMouse(20, 1, MouseButton::Left, MouseAction::Press);
      backend.pushMouse(30, 3, MouseButton::Left, MouseAction::Move);
    }
    if (c.escape) {
      backend.pushKey(Key::Escape);
      pump();  // alone, not as Alt with the next key
    } else {
      backend.pushChar(U'q');
    }
    backend.pushChar(U'z');
    pump();
    auto typed = only(WM_CHAR);
    // The q or Esc that ends the drag is used up by it; only the z after it is typed.
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].wParam, WPARAM('z'));
    if (c.thumb) {
      auto s = scrolls();
      ASSERT_EQ(s.size(), 3u);
      // Esc reports the position from before the drag, 0, and another key the one reached, 180.
      // Either way the closing SB_ENDSCROLL is sent.
      EXPECT_EQ(s[1], (std::pair<int, int>{SB_THUMBPOSITION, c.escape ? 0 : 180}));
      EXPECT_EQ(s[2].first, SB_ENDSCROLL);
    } else {
      // A plain key keeps the ten columns moved, 80 pixels.
      EXPECT_EQ(rect().left, c.escape ? 0 : 80);
    }
  }
}

TEST_F(Mouse, AKeyEndsAMouseCapture) {
  system.SetCapture(window);
  backend.pushChar(U'z');
  pump();
  EXPECT_EQ(system.GetCapture(), HWND{});
  // Unlike the key that ends a drag, this one both frees the mouse and is still typed.
  EXPECT_EQ(count(WM_CHAR), 1);
}

TEST_F(Mouse, WheelScrollsThreeRowsANotch) {
  backend.pushMouse(10, 8, MouseButton::WheelDown, MouseAction::Press);
  backend.pushMouse(10, 8, MouseButton::WheelUp, MouseAction::Press);
  pump();
  auto s = scrolls();
  // Two notches of three lines make six, so the wheel sends no SB_ENDSCROLL.
  ASSERT_EQ(s.size(), 6u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s[std::size_t(i)].first, SB_LINEDOWN);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(s[std::size_t(i)].first, SB_LINEUP);
}

TEST_F(Mouse, ClientClicksArriveInClientPixels) {
  backend.pushClick(5, 4);
  pump();
  auto downs = only(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  // The client area starts at column 1 and row 2, behind the frame and the caption, so cell (5, 4)
  // is client cell (4, 2).
  EXPECT_EQ(LOWORD(downs[0].lParam), 4 * 8);
  EXPECT_EQ(HIWORD(downs[0].lParam), 2 * 16);
}

TEST_F(Mouse, CaptureSendsEveryMouseEventToOneWindow) {
  // Covers columns 60 to 69 and rows 0 to 3, so the events at (62, 2) lie on it and would be its
  // own without the capture.
  HWND other = system.CreateWindow("Recorder", "Other", WS_POPUP | WS_VISIBLE, 60 * 8, 0, 80, 64,
                                   {}, {}, system.instance());
  system.SetCapture(window);
  log.clear();
  backend.pushMouse(62, 2, MouseButton::Left, MouseAction::Move);  // over the other window
  backend.pushMouse(62, 2, MouseButton::Left, MouseAction::Release);
  pump();
  auto moves = only(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  // Measured from the capturing window's client area, although the point is past its right edge:
  // 61 * 8 = 488.
  EXPECT_EQ(LOWORD(moves[0].lParam), (62 - 1) * 8);
  EXPECT_EQ(count(WM_LBUTTONUP), 1);
  system.ReleaseCapture();
  system.DestroyWindow(other);
}

TEST_F(Mouse, CloseBoxClosesTheWindow) {
  // The box takes columns 46 to 48, and its closing bracket counts as part of it.
  backend.pushClick(48, 1);
  pump();
  EXPECT_FALSE(system.IsWindow(window));
}

TEST_F(Mouse, CaptionBoxesMaximizeRestoreAndMinimizeToAnIcon) {
  pump();
  EXPECT_EQ(backend.cells(40, 1, 9), "[▼][▲][×]");
  backend.pushClick(44, 1);
  pump();
  EXPECT_TRUE(system.IsZoomed(window));
  // The window is one frame cell larger than the desktop on every side, which puts the caption in
  // row 0.
  EXPECT_EQ(rect(), (RECT{-8, -16, 80 * 8 + 8, 24 * 16 + 16})) << "the frame is off the screen";
  // With the right frame off the screen the boxes end in column 79, one cell nearer the edge than
  // in a window that shows its frame.
  EXPECT_EQ(backend.cells(71, 0, 9), "[▼][↕][×]") << backend.text();
  EXPECT_EQ(backend.cells(0, 0, 3), "[■]");
  drag(30, 0, 40, 5);
  EXPECT_EQ(rect().left, -8) << "a maximized window does not move";
  backend.pushResize(100, 30);
  pump();
  EXPECT_EQ(rect(), (RECT{-8, -16, 100 * 8 + 8, 30 * 16 + 16})) << "and follows the terminal";
  backend.pushResize(80, 24);
  pump();
  // The middle box, columns 74 to 76, now restores, and the place from before maximizing comes
  // back despite the two resizes.
  backend.pushClick(75, 0);
  pump();
  EXPECT_FALSE(system.IsZoomed(window));
  EXPECT_EQ(rect(), (RECT{0, 0, 400, 320}));

  backend.pushClick(41, 1);
  pump();
  ASSERT_TRUE(system.IsIconic(window));
  EXPECT_EQ(backend.row(23).substr(0, 6), " Main ") << backend.text();
  EXPECT_EQ(backend.findRow("[×]"), -1) << "only the icon shows";
  int restoreRow = -1;
  backend.pushClick(1, 23);  // opens the icon's system menu
  // The second click has to come from the hook, as the icon's menu is open and in control by then.
  backend.setIdleHook([&](HeadlessBackend& b) {
    b.setIdleHook({});
    restoreRow = b.findRow("Restore");
    b.pushClick(1, 23);  // the second click of a double click restores
  });
  pump();
  // findRow gives -1 when the text is absent, so this shows that the menu did open.
  EXPECT_GE(restoreRow, 0);
  EXPECT_LT(restoreRow, 20) << "the menu opens above the icon";
  EXPECT_FALSE(system.IsIconic(window));
  EXPECT_EQ(rect(), (RECT{0, 0, 400, 320}));
}

TEST_F(Mouse, SystemMenuMovesAndSizesByKeyboardAndEscPutsItBack) {
  backend.pushClick(2, 1);  // the system menu box
  backend.pushChar(U'm');
  // An arrow key moves the window by one cell, 8 pixels across or 16 down, and Enter accepts the
  // place.
  backend.pushKey(Key::Right);
  backend.pushKey(Key::Down);
  backend.pushKey(Key::Enter);
  pump();
  EXPECT_EQ(rect(), (RECT{8, 16, 8 + 400, 16 + 320}));
  backend.pushChar(U' ', true);
  backend.pushChar(U's');
  backend.pushKey(Key::Left);
  // Last in the queue, so it is read as Esc alone; the column taken off by Left comes back.
  backend.pushKey(Key::Escape);
  pump();
  EXPECT_EQ(rect(), (RECT{8, 16, 8 + 400, 16 + 320}));
  backend.pushChar(U' ', true);
  backend.pushChar(U's');
  backend.pushKey(Key::Left);
  backend.pushKey(Key::Up);
  backend.pushKey(Key::Enter);
  pump();
  // Left and Up draw in the right and bottom edges by a cell, 400 to 392 and 320 to 304, while the
  // top left corner stays.
  EXPECT_EQ(rect(), (RECT{8, 16, 8 + 392, 16 + 304}));
}

class Desktop : public WindowTest {};

TEST_F(Desktop, TerminalResizeKeepsWindowsOnItAndAFullWindowFollows) {
  registerRecorder();
  HWND full = createMain();
  log.clear();
  backend.pushResize(132, 43);
  pump();
  RECT r;
  system.GetWindowRect(full, r);
  EXPECT_EQ(r, (RECT{0, 0, 132 * 8, 43 * 16}));
  ASSERT_FALSE(only(WM_SIZE).empty());
  EXPECT_EQ(backend.screen().size(), (Size{132, 43}));

  system.MoveWindow(full, 40 * 8, 10 * 16, 60 * 8, 20 * 16, true);
  backend.pushResize(80, 24);
  pump();
  system.GetWindowRect(full, r);
  // The size of 60 by 20 cells is kept. Its right edge was at column 100 and its bottom at row 30,
  // so it moves left to 80 - 60 = 20 and up to 24 - 20 = 4.
  EXPECT_EQ(r, (RECT{20 * 8, 4 * 16, 80 * 8, 24 * 16})) << "pushed back onto the desktop";
  EXPECT_GE(backend.findRow("Main"), 0);
}

}  // namespace
}  // namespace qwell::platform::testing

namespace qwell::platform::testing {
namespace {

TEST(DoubleClick, TwoQuickPressesOnOneCellAreADoubleClickForClassesThatAskForIt) {
  HeadlessBackend backend;
  auto now = std::chrono::steady_clock::time_point{};
  WindowSystemOptions options;
  options.clock = [&] { return now; };
  WindowSystem system(backend, nullptr, options);
  std::vector<UINT> clicks;
  // The two classes differ only in CS_DBLCLKS, so a difference in the messages can come from
  // nothing else.
  for (UINT style : {UINT(CS_DBLCLKS), UINT(0)}) {
    WNDCLASS wc;
    wc.style = style;
    wc.lpszClassName = style ? "Double" : "Single";
    wc.lpfnWndProc = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) {
      if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) clicks.push_back(m);
      return system.DefWindowProc(w, m, wp, lp);
    };
    system.RegisterClass(wc);
  }
  auto clickTwice = [&](const char* className, std::chrono::milliseconds gap, Point second) {
    // A new window for each run: the clock stands still between runs, so on a shared window the
    // first press could pair with the last one of the run before.
    HWND window = system.CreateWindow(className, "", WS_POPUP | WS_VISIBLE, 0, 0, 160, 64, {}, {},
                                      system.instance());
    clicks.clear();
    backend.pushClick(3, 2);
    MSG msg;
    while (system.PeekMessage(msg, {}, 0, 0, PM_REMOVE)) system.DispatchMessage(msg);
    // Only after the first click has been handled, or both presses would be timed alike and every
    // gap would be 0.
    now += gap;
    backend.pushClick(second.x, second.y);
    while (system.PeekMessage(msg, {}, 0, 0, PM_REMOVE)) system.DispatchMessage(msg);
    system.DestroyWindow(window);
    return clicks;
  };
  using std::chrono::milliseconds;
  // The double click message takes the place of the second WM_LBUTTONDOWN and does not come in
  // addition to it.
  const std::vector<UINT> doubleClick{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK};
  const std::vector<UINT> twoClicks{WM_LBUTTONDOWN, WM_LBUTTONDOWN};
  struct Case {
    const char* name;
    const char* className;
    milliseconds gap;
    Point second;
    std::vector<UINT> expected;
  };
  const std::vector<Case> cases = {
      {"quick, on one cell", "Double", milliseconds(200), {3, 2}, doubleClick},
      {"too slow", "Double", milliseconds(900), {3, 2}, twoClicks},
      {"quick, on the next column", "Double", milliseconds(200), {4, 2}, twoClicks},
      {"quick, on the next row", "Double", milliseconds(200), {3, 3}, twoClicks},
      {"a class that does not ask", "Single", milliseconds(200), {3, 2}, twoClicks},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clickTwice(c.className, c.gap, c.second), c.expected) << c.name;
}

}  // namespace
}  // namespace qwell::platform::testing
