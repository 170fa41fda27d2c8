// SPDX-License-Identifier: MIT

#include "shell/text_model/text_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "shell/text_model/scroll_keys.h"

namespace qwell {
namespace {

// Runs the text window against a fake host and checks what the user would see and what a reading
// program would get. A test queues future messages, then calls a blocking method such as readLine;
// each wait releases one message, which the next dispatch runs. The host's create and destroy
// calls go straight back into the window's handlers, and its output calls are recorded as strings.
// Ending the program is an exception, so the test can go on and inspect the state left behind.
struct ProgramEnded {
  int exitCode;
};

// A window system in a box: messages are functions run in order, and every
// call the text window makes is recorded.
struct FakeHost : TextWindowHost {
  // Set by the fixture, because the host is constructed before the window it calls back.
  TextWindow* window = nullptr;
  // 320 by 160 pixels, which is 40 by 10 cells of the fake font.
  PixelSize clientPixels{8 * 40, 16 * 10};
  // Messages that have arrived and wait to be dispatched.
  std::deque<std::function<void()>> queue;
  // What happens next, one message each time the text window waits.
  std::deque<std::function<void()>> future;
  // Ends one dispatch with false, which also resets it.
  bool quitPosted = false;
  std::vector<std::string> calls;
  std::string title;
  bool closeEnabled = false;
  PixelRect dirty{};
  // One entry per draw call as "x,y:text"; selected text stands in square brackets.
  std::vector<std::string> drawn;
  // Counts shows since the caret was last destroyed, so a second show without a destroy would read
  // 2.
  int caretVisible = 0;

  FontMetrics selectTextFont() override { return {{8, 16}, 12}; }
  void deleteTextFont() override { calls.push_back("deleteFont"); }
  // The handlers run before this returns, so the window knows its client size and has the focus by
  // the time creation is done.
  void createWindow(const std::string& t) override {
    title = t;
    window->onCreate();
    window->onSize(clientPixels);
    window->onSetFocus();
  }
  void destroyWindow() override { window->onDestroy(); }
  void setTitle(const std::string& t) override { title = t; }
  void enableCloseItem(bool enabled) override { closeEnabled = enabled; }
  WindowMetrics windowMetrics(PixelSize cell) override {
    return {cell, {640, 384}, 8, 16, 8, 16, 16};
  }
  PixelRect beginPaint() override { return dirty; }
  void endPaint() override {}
  void drawText(int x, int y, std::string_view text) override {
    drawn.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + std::string(text));
  }
  void drawSelectedText(int x, int y, std::string_view text) override {
    drawn.push_back(std::to_string(x) + "," + std::to_string(y) + ":[" + std::string(text) + "]");
  }
  void captureMouse(bool captured) override { calls.push_back(captured ? "capture" : "release"); }
  void copyToClipboard(std::string_view text) override { copied.push_back(std::string(text)); }
  std::vector<std::string> copied;
  void scrollClient(int dx, int dy) override {
    calls.push_back("scroll " + std::to_string(dx) + " " + std::to_string(dy));
  }
  void update() override {}
  void setScrollRange(ScrollBarSide, int) override {}
  void setScrollPosition(ScrollBarSide bar, int position) override {
    calls.push_back(std::string(bar == ScrollBarSide::Vertical ? "vpos " : "hpos ") +
                    std::to_string(position));
  }
  void createCaret(int, int) override {}
  void setCaretPosition(int x, int y) override {
    calls.push_back("caret at " + std::to_string(x) + "," + std::to_string(y));
  }
  void showCaret() override { ++caretVisible; }
  void hideCaret() override {}
  void destroyCaret() override { caretVisible = 0; }
  void beep() override { calls.push_back("beep"); }
  std::chrono::steady_clock::time_point clock{};
  // Time stands still unless a test moves the clock, which makes the beep interval exact.
  std::chrono::steady_clock::time_point now() override { return clock; }
  bool dispatchWaitingMessages() override {
    while (!queue.empty() && !quitPosted) {
      // The message is taken off the queue before it runs, so a nested dispatch can't run it
      // again.
      auto message = std::move(queue.front());
      queue.pop_front();
      message();
    }
    // The flag is cleared as it is reported, so one posted quit stops one dispatch. Messages still
    // queued stay there.
    bool quit = quitPosted;
    quitPosted = false;
    return !quit;
  }
  void waitMessage() override {
    // With no message left the wait would never end, so the test fails with an exception instead
    // of hanging.
    if (future.empty()) throw std::runtime_error("waiting with nothing left to happen");
    // One message per wait lets the text window react to each before the next arrives.
    queue.push_back(std::move(future.front()));
    future.pop_front();
  }
  void postQuit() override { quitPosted = true; }
  // Throwing satisfies the noreturn promise and hands control back to the test, with the window's
  // state still there to check.
  [[noreturn]] void endProgram(int exitCode) override { throw ProgramEnded{exitCode}; }
};

class TextWindowTest : public ::testing::Test {
 protected:
  // The settings must be in place before the first write, which creates the window with a buffer
  // of that size.
  TextWindowTest() {
    host.window = &window;
    window.settings().bufferRows = 200;
    window.settings().windowTitle = "QWELL PC";
  }
  void type(std::string_view text) {
    // Each character is copied into its own message, since the text may be gone when the message
    // runs.
    for (char c : text) host.future.push_back([this, c] { window.onChar(c); });
  }
  // Shares one line with type(), so checks can be placed between keystrokes in the order they are
  // queued.
  void later(std::function<void()> message) { host.future.push_back(std::move(message)); }
  // Needs an existing window, as screen() is null once it is destroyed.
  std::string row(int r) {
    std::string text(window.screen()->rowText(r));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  // Must stay declared before the window, which takes a reference to it on construction.
  FakeHost host;
  TextWindow window{host};
};

TEST_F(TextWindowTest, FirstWriteCreatesTheWindowWithTheBufferSize) {
  window.writeText("hello");
  ASSERT_TRUE(window.windowExists());
  EXPECT_EQ(host.title, "QWELL PC");
  EXPECT_EQ(window.screen()->columns(), 80);
  EXPECT_EQ(window.screen()->rows(), 200);
  EXPECT_EQ(row(0), "hello");
  EXPECT_EQ(window.clientSize(), (CellExtent{40, 10}));
  // 80 - 40 columns and 200 - 10 rows are left to scroll.
  EXPECT_EQ(window.range(), (CellExtent{40, 190}));
}

TEST_F(TextWindowTest, KeysTypedWhileNoReadWaitsAreHeldUpToSixtyFour) {
  window.writeText("");
  for (int i = 0; i < 70; ++i) window.onChar(char('A' + i % 26));
  type("\r");  // arrives while the read waits
  char buffer[256];
  std::size_t n = window.readLine(buffer, sizeof buffer);
  // 64 held keys; the 65th and later were lost, so the Enter typed later ends the line.
  EXPECT_EQ(n, 66u);
  EXPECT_EQ(std::string(buffer, 3), "ABC");
  // Index 63 gives 63 % 26 = 11, the letter "L", so the last held key is the 64th typed.
  EXPECT_EQ(buffer[63], char('A' + 63 % 26));
}

// A paste beyond the key buffer keeps the buffer as it is and beeps once
// for the keys it drops, and no more than once a second.
TEST_F(TextWindowTest, DroppedKeysBeepOnceASecond) {
  window.writeText("");
  auto beeps = [&] { return std::count(host.calls.begin(), host.calls.end(), "beep"); };
  for (int i = 0; i < 64; ++i) window.onChar('a');
  EXPECT_EQ(beeps(), 0) << "nothing is dropped while the buffer has room";
  // All 500 drops happen at the same clock time, so they share one beep.
  for (int i = 0; i < 500; ++i) window.onChar('b');
  EXPECT_EQ(beeps(), 1);
  host.clock += std::chrono::milliseconds(999);
  window.onChar('b');
  EXPECT_EQ(beeps(), 1);
  // Exactly 1000 ms after the first beep. The drop at 999 ms was silent and did not restart the
  // interval; the second key here is silent again.
  host.clock += std::chrono::milliseconds(1);
  window.onChar('b');
  window.onChar('b');
  EXPECT_EQ(beeps(), 2);
  type("\r");
  char buffer[256];
  EXPECT_EQ(window.readLine(buffer, sizeof buffer), 66u);
  EXPECT_EQ(std::string(buffer, 64), std::string(64, 'a')) << "the buffer kept the first 64";
}

TEST_F(TextWindowTest, CaretShowsOnlyWhileAReadWaitsWithTheFocus) {
  window.writeText("YOU  : ");
  // The checks are messages too, so they run inside readLine while it is still waiting.
  later([this] { EXPECT_EQ(host.caretVisible, 1); });
  later([this] { window.onKillFocus(); });
  later([this] { EXPECT_EQ(host.caretVisible, 0); });
  later([this] { window.onSetFocus(); });
  type("x\r");
  char buffer[16];
  window.readLine(buffer, sizeof buffer);
  EXPECT_EQ(host.caretVisible, 0);
  EXPECT_FALSE(window.caretShown());
  // At the cursor cell, at the font's ascent: column 7, row 0.
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "caret at 56,12"), 2);
}

TEST_F(TextWindowTest, ScrollKeysMoveTheViewNotTheCursorUntilTheNextWrite) {
  for (int i = 0; i < 30; ++i) window.writeText("line\r");
  EXPECT_EQ(window.origin(), (CellPosition{0, 21}));  // the cursor's row 30 at the bottom
  window.onKeyDown(VK_PRIOR_KEY, false);
  // A vertical page is the 10 visible rows: 21 - 10 = 11.
  EXPECT_EQ(window.origin(), (CellPosition{0, 11}));
  window.onKeyDown(VK_HOME_KEY, true);
  EXPECT_EQ(window.origin(), (CellPosition{0, 0}));
  window.onKeyDown(VK_UP_KEY, false);  // already at the top
  EXPECT_EQ(window.origin(), (CellPosition{0, 0}));
  window.onKeyDown(VK_RIGHT_KEY, true);
  // A horizontal page is half of the 40 visible columns.
  EXPECT_EQ(window.origin(), (CellPosition{20, 0}));
  window.onKeyDown(VK_END_KEY, false);
  EXPECT_EQ(window.origin(), (CellPosition{40, 0}));
  window.onKeyDown(VK_END_KEY, true);
  EXPECT_EQ(window.origin(), (CellPosition{40, 190}));
  EXPECT_EQ(window.screen()->cursor(), (CellPosition{0, 30}));
  // Only as far as needed: the cursor's cell at the top left.
  window.writeText("x");
  // The write moved the cursor to column 1 of row 30, which lies above and left of the view at
  // (40, 190).
  EXPECT_EQ(window.origin(), (CellPosition{1, 30}));
}

TEST_F(TextWindowTest, ScrollBarRequestsPageByHalfTheColumnsAndAllTheRows) {
  window.writeText("");
  window.onScroll(ScrollBarSide::Vertical, PAGE_DOWN, 0);
  window.onScroll(ScrollBarSide::Horizontal, PAGE_DOWN, 0);
  EXPECT_EQ(window.origin(), (CellPosition{20, 10}));
  // 500 is beyond the range and is cut to 190.
  window.onScroll(ScrollBarSide::Vertical, THUMB_POSITION, 500);
  EXPECT_EQ(window.origin(), (CellPosition{20, 190}));
  window.onScroll(ScrollBarSide::Vertical, 5 /* thumb tracking */, 3);
  EXPECT_EQ(window.origin(), (CellPosition{20, 190}));
  window.onScroll(ScrollBarSide::Horizontal, LINE_UP, 0);
  EXPECT_EQ(window.origin(), (CellPosition{19, 190}));
  // Moving the view one column left shifts the picture 8 pixels to the right.
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "scroll 8 0"), host.calls.end());
}

TEST_F(TextWindowTest, ResizingCutsTheOriginIntoTheNewRange) {
  window.writeText("");
  window.onKeyDown(VK_END_KEY, true);
  EXPECT_EQ(window.origin().row, 190);
  // The area now holds 80 by 195 cells, which leaves 0 columns and 5 rows to scroll, so row 190 is
  // cut to 5.
  window.onSize({8 * 80, 16 * 195});
  EXPECT_EQ(window.range(), (CellExtent{0, 5}));
  EXPECT_EQ(window.origin(), (CellPosition{0, 5}));
}

TEST_F(TextWindowTest, PaintDrawsOnlyTheCellsInTheUpdateRectangle) {
  window.writeText("abcdefgh\r12345678");
  host.drawn.clear();
  // The right edge is exclusive: pixel 32 is the last one to paint and the first of column 4, so
  // "e" is drawn as well.
  host.dirty = {16, 0, 33, 16};  // columns 2..4 of row 0 (the right edge cuts into column 4)
  window.onPaint();
  EXPECT_EQ(host.drawn, (std::vector<std::string>{"16,0:cde"}));
}

TEST_F(TextWindowTest, ScrollingTheBufferScrollsTheClientAreaByOneRow) {
  // 199 returns bring the cursor to the last row without scrolling; the next one scrolls.
  for (int i = 0; i < 199; ++i) window.writeText("\r");
  host.calls.clear();
  window.writeText("\r");
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "scroll 0 -16"), host.calls.end());
  EXPECT_EQ(window.screen()->firstRow(), 1);
}

TEST_F(TextWindowTest, SizeLimitsComeFromTheBuffer) {
  window.writeText("");
  SizeLimits limits = window.onGetMinMaxInfo();
  // 16 by 4 cells plus the host's fixed parts: 152 by 128 pixels.
  EXPECT_EQ(limits.smallestTracking, (PixelSize{8 + 16 * 8 + 16, 16 + 4 * 16 + 32 + 16}));
}

TEST_F(TextWindowTest, CtrlCStopsTheRunAndTheEndedStateKeepsTheWindow) {
  window.settings().endedTitleFormat = "(Inactive %s)";
  window.writeText("YOU  : ");
  // No Enter follows, so the stop has to come in the middle of a line.
  type("ab\x03");
  char buffer[16];
  try {
    window.readLine(buffer, sizeof buffer);
    FAIL() << "Ctrl+C did not stop the run";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.exitCode, STOPPED_EXIT_CODE);
  }
  EXPECT_FALSE(window.caretShown());
  // In the ended state Ctrl+C is an ordinary key; the window lives on until closed.
  type("\x03");
  later([this] { window.onKeyDown(VK_CANCEL_KEY, true); });
  // runEndedState returns only because this message destroys the window.
  later([this] { host.destroyWindow(); });
  window.runEndedState();
  EXPECT_EQ(host.title, "(Inactive QWELL PC)");
  EXPECT_TRUE(host.closeEnabled);
  EXPECT_FALSE(window.settings().breakKeys);
  EXPECT_FALSE(window.windowExists());
}

TEST_F(TextWindowTest, ClosingTheWindowEndsTheNextServicingWithTheStopCode) {
  window.writeText("YOU  : ");
  // The window goes away while the read waits, so no line can be returned and the read must end
  // the program.
  later([this] { host.destroyWindow(); });
  char buffer[16];
  try {
    window.readLine(buffer, sizeof buffer);
    FAIL() << "the quit message did not end the program";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.exitCode, STOPPED_EXIT_CODE);
  }
  EXPECT_FALSE(window.windowExists());
  EXPECT_EQ(window.screen(), nullptr);
}

TEST_F(TextWindowTest, EndTextWindowDestroysTheWindowAndEndsWithZero) {
  window.writeText("");
  try {
    window.endTextWindow();
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  EXPECT_FALSE(window.windowExists());
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "deleteFont"), host.calls.end());
}

TEST_F(TextWindowTest, SetCursorCountsFromOne) {
  window.writeText("\r\r");
  EXPECT_EQ(window.cursorRow(), 3);
  window.setCursor(41, window.cursorRow());
  window.writeText("]");
  // Two returns leave the cursor on row index 2, which counts as 3 from one; column 41 is likewise
  // index 40.
  EXPECT_EQ(window.screen()->cell(40, 2), ']');
}

// A drag over the text selects it, drawn black on white as it grows and
// shrinks; Ctrl+Insert copies it, and a new press lets it go.
TEST_F(TextWindowTest, ADragSelectsTextThatCtrlInsertCopies) {
  window.writeText("YOU  : hello world\rQWELL: Hello world.");
  host.drawn.clear();
  host.calls.clear();
  // Rows are drawn to the client area's edge: 41 columns for its 40 and a part.
  auto upTo41 = [](std::string text, std::size_t column) {
    return text + std::string(41 - column - text.size(), ' ');
  };
  window.onMouseDown(7 * 8 + 3, 4);   // the "h" of the first row
  window.onMouseMove(7 * 8 + 5, 10);  // the same cell: nothing yet
  EXPECT_TRUE(window.selection().empty());
  // Pixel 56 is column 7 and pixel 24 is row 1, so the selection runs from (7, 0) to (7, 1), both
  // included.
  window.onMouseMove(7 * 8, 16 + 8);      // the "H" of the second row
  window.onMouseMove(7 * 8 + 1, 16 + 9);  // the same cell again
  window.onMouseUp();
  // Moves within one cell add no host calls, and dragging neither scrolls nor moves the caret.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"capture", "release"}));
  EXPECT_EQ(host.drawn,
            (std::vector<std::string>{"0,0:YOU  : ", "56,0:[" + upTo41("hello world", 7) + "]",
                                      "0,16:[QWELL: H]", "64,16:" + upTo41("ello world.", 8)}))
      << "each run of a row drawn once, the selected ones black on white";

  window.onKeyDown(VK_INSERT_KEY, /*ctrlDown=*/false);
  EXPECT_TRUE(host.copied.empty()) << "Insert alone copies nothing";
  window.onKeyDown(VK_INSERT_KEY, /*ctrlDown=*/true);
  // The blanks after "world" are dropped and the rows are joined by a line feed.
  EXPECT_EQ(host.copied, (std::vector<std::string>{"hello world\nQWELL: H"}));

  host.drawn.clear();
  window.onMouseDown(0, 0);
  EXPECT_TRUE(window.selection().empty());
  // Letting go redraws each row that had selected cells once, now as a single plain run.
  EXPECT_EQ(host.drawn, (std::vector<std::string>{"0,0:" + upTo41("YOU  : hello world", 0),
                                                  "0,16:" + upTo41("QWELL: Hello world.", 0)}));
  window.onKeyDown(VK_INSERT_KEY, true);
  EXPECT_EQ(host.copied.size(), 1u) << "nothing selected, nothing copied";
}

}  // namespace
}  // namespace qwell
