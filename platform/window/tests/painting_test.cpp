// SPDX-License-Identifier: MIT
// Painting with update rectangles, text output, scrolling, the caret and
// the colours the desktop shows.

#include "platform/window/tests/window_fixture.h"

namespace qwell::platform::testing {
namespace {

// Checks what is painted and when, by comparing recorded update rectangles and the cells that end
// up on the screen. The fixture's window answers WM_PAINT by noting the rectangle and writing a
// numbered line on each row it touches, so a cell tells which row was painted there. Tests
// invalidate, scroll or draw, then call pump() or present() before they look. Client row 0 is
// desktop row 2 and client column 0 is desktop column 1. The test without colour builds its own
// system, because that option is given at construction.
class Painting : public WindowTest {
 protected:
  void SetUp() override {
    registerRecorder();
    onMessage = [this](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // Other messages get no answer here, so the recorder treats them as usual.
      if (m != WM_PAINT) return std::nullopt;
      PAINTSTRUCT ps;
      HDC dc = system.BeginPaint(w, ps);
      painted.push_back(ps.rcPaint);
      system.SetTextColor(dc, RGB(255, 255, 255));
      system.SetBkColor(dc, RGB(0, 0, 0));
      // The top is rounded down and the bottom up, so a row that is only partly covered is still
      // written. For 16 to 64 this gives rows 1 to 3.
      for (int row = ps.rcPaint.top / 16; row < (ps.rcPaint.bottom + 15) / 16; ++row)
        system.TextOut(dc, 0, row * 16, "row " + std::to_string(row) + " text");
      system.EndPaint(w, ps);
      return 0;
    };
    window = createMain();
    ASSERT_TRUE(window);
    // Forgets the painting done while the window was created, so tests count from zero.
    painted.clear();
  }

  HWND window;
  std::vector<RECT> painted;
};

TEST_F(Painting, InvalidAreasArePaintedOnceAsTheirUnion) {
  RECT a{0, 16, 80, 32}, b{40, 48, 160, 64};
  system.InvalidateRect(window, &a, false);
  system.InvalidateRect(window, &b, false);
  pump();
  ASSERT_EQ(painted.size(), 1u);
  // The union is the smallest rectangle around both, so it takes in the strip between y 32 and 48
  // that belongs to neither.
  EXPECT_EQ(painted[0], (RECT{0, 16, 160, 64}));
  pump();
  EXPECT_EQ(painted.size(), 1u) << "painting validated the area";
  // Client row 1 is desktop row 3 (frame and caption above), column 1.
  EXPECT_EQ(backend.cells(1, 3, 10), "row 1 text");
}

TEST_F(Painting, TextShowsInTheProgramsColoursThroughTheCharacterMapping) {
  HDC dc = system.GetDC(window);
  system.SetTextColor(dc, RGB(255, 255, 255));
  system.SetBkColor(dc, RGB(0, 0, 0));
  // Starts at x 8, client column 1, so the four bytes land in desktop columns 2 to 5. The last two
  // are control bytes, for which some printable character has to be shown.
  system.TextOut(dc, 8, 0, std::string("A\x80\x1b\x07", 4));
  system.ReleaseDC(window, dc);
  system.present();
  const Cell& a = backend.cell(2, 2);
  EXPECT_EQ(a.ch, U'A');
  EXPECT_EQ(a.fg, Color::White);
  EXPECT_EQ(a.bg, Color::Black);
  EXPECT_EQ(backend.cell(3, 2).ch, U'€');
  for (int x : {4, 5}) {
    char32_t shown = backend.cell(x, 2).ch;
    EXPECT_GE(shown, U' ') << "control bytes never reach the terminal";
    EXPECT_NE(shown, U'\x7f');
  }
}

TEST_F(Painting, ScrollingMovesTheContentsAndPaintsOnlyWhatCameIntoView) {
  // Paints every row first, so that there is known text to scroll.
  system.InvalidateRect(window, nullptr, true);
  pump();
  painted.clear();
  EXPECT_EQ(backend.cells(1, 3, 10), "row 1 text");
  system.ScrollWindow(window, 0, -16, nullptr, nullptr);
  pump();
  ASSERT_EQ(painted.size(), 1u);
  // The client area is 20 rows high, and moving it up by one uncovers just row 19, from y 304 to
  // 320.
  EXPECT_EQ(painted[0], (RECT{0, 19 * 16, 616, 20 * 16}));
  // Had this row been painted again it would read "row 0 text", so the old text proves that the
  // cells were moved.
  EXPECT_EQ(backend.cells(1, 2, 10), "row 1 text") << "the old row 1 moved up";
  EXPECT_EQ(backend.cells(1, 21, 11), "row 19 text") << "the new bottom row was painted";
}

TEST_F(Painting, TheCaretIsTheTerminalCursorInsideTheClientArea) {
  ASSERT_TRUE(system.CreateCaret(window, {}, 8, 2));
  TEXTMETRIC tm;
  system.GetTextMetrics({}, tm);
  EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading, 16);
  EXPECT_EQ(tm.tmMaxCharWidth, 8);
  // Adding the ascent puts the thin caret low in its row without leaving it. Client column 3 and
  // row 2 are cell (4, 4) on the desktop, as checked below.
  system.SetCaretPos(3 * 8, 2 * 16 + tm.tmAscent);
  system.present();
  EXPECT_FALSE(backend.cursor().visible) << "a new caret is hidden";
  // Each change to the caret is followed by present(), since the terminal's cursor is checked as
  // last presented.
  system.ShowCaret(window);
  system.present();
  EXPECT_TRUE(backend.cursor().visible);
  EXPECT_EQ(backend.cursor().position, (Point{4, 4}));
  system.HideCaret(window);
  system.present();
  EXPECT_FALSE(backend.cursor().visible);
}

TEST_F(Painting, TitleAndFrameAreDrawnAndTheActiveCaptionIsColoured) {
  system.present();
  EXPECT_NE(backend.row(1).find("Main"), std::string::npos);
  EXPECT_EQ(backend.cell(0, 0).ch, U'╔');
  int x = int(backend.row(1).find("Main"));
  EXPECT_EQ(backend.cell(x, 1).bg, Color::Blue);
  system.SetWindowText(window, "QWELL PC");
  system.present();
  EXPECT_NE(backend.row(1).find("QWELL PC"), std::string::npos);
}

TEST(PaintingWithoutColour, NoColorShowsRolesByAttributesAlone) {
  HeadlessBackend backend;
  WindowSystemOptions options;
  options.noColor = true;
  WindowSystem system(backend, nullptr, options);
  WNDCLASS wc;
  wc.lpszClassName = "Plain";
  wc.lpfnWndProc = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return system.DefWindowProc(w, m, wp, lp);
  };
  system.RegisterClass(wc);
  HWND window = system.CreateWindow("Plain", "Title", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                                    CW_USEDEFAULT, 0, {}, {}, system.instance());
  system.ShowWindow(window, SW_SHOW);
  system.present();
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 80; ++x) {
      // ASSERT stops at the first wrong cell; EXPECT would go on and could report all 1920.
      ASSERT_EQ(backend.cell(x, y).fg, Color::LightGray);
      ASSERT_EQ(backend.cell(x, y).bg, Color::Black);
    }
  int x = int(backend.row(1).find("Title"));
  // With one pair of colours everywhere, reverse video is what sets the active caption apart.
  EXPECT_TRUE(backend.cell(x, 1).attrs & ATTR_REVERSE);
}

}  // namespace
}  // namespace qwell::platform::testing
