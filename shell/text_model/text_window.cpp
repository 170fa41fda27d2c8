// SPDX-License-Identifier: MIT

#include "shell/text_model/text_window.h"

#include <algorithm>
#include <cstdlib>

#include "shell/text_model/line_reader.h"
#include "shell/text_model/scroll_keys.h"

namespace qwell {

// The line read's view of the window: keys in, echo out.
struct LineEcho {
  TextWindow& window;
  char readKey() { return window.readKey(); }
  void echo(std::string_view text) { window.writeCharacters(text); }
  // readLine checks screen_ before the read starts. If the window is destroyed during the read,
  // onDestroy posts a quit, and that ends the run inside readKey.
  TextScreen& screen() { return *window.screen_; }
  void showCursor() { window.scrollToCursor(); }
};

void TextWindow::createTextWindow() {
  // Asked for on every call, not just the first: the first call comes before the window exists,
  // and a later one can bring metrics measured from the window itself.
  font_ = host_.selectTextFont();
  // Once destroyed, the window stays gone: the program is ending.
  if (everCreated_) return;
  // Set before createWindow, whose first messages run the handlers below before it returns.
  // onDestroy clears created_ but not this flag.
  everCreated_ = true;
  host_.createWindow(settings_.windowTitle.substr(0, 79));
}

void TextWindow::writeText(std::string_view characters) {
  writeCharacters(characters);
  serviceMessages();
}

void TextWindow::writeWords(std::string_view characters) {
  createTextWindow();
  if (screen_) {
    // Passing *this lets the screen report what changed through drawStretch, scrolledUp and bell
    // while it writes.
    screen_->writeAsCharacters(characters, *this);
    if (settings_.followCursor) scrollToCursor();
  }
  serviceMessages();
}

void TextWindow::writeCharacters(std::string_view characters) {
  createTextWindow();
  // Without a buffer, as after onDestroy, the output is dropped.
  if (!screen_) return;
  screen_->write(characters, *this);
  if (settings_.followCursor) scrollToCursor();
}

std::size_t TextWindow::readLine(char* buffer, std::size_t capacity) {
  createTextWindow();
  // The CR LF that ends the line needs two bytes, so a smaller buffer reads nothing.
  if (capacity < 2 || !screen_) return 0;
  LineEcho terminal{*this};
  return readTypedLine(terminal, buffer, capacity);
}

char TextWindow::readKey() {
  scrollToCursor();
  if (!serviceMessages()) {
    // Set before any message is handled in the wait, so that onSetFocus and onKillFocus can show
    // or remove the caret while it lasts.
    reading_ = true;
    if (focused_) showCaret();
    do {
      host_.waitMessage();
    } while (!serviceMessages());
    // The focus may have changed during the wait. If it was lost, onKillFocus has already removed
    // the caret.
    if (focused_) hideCaret();
    reading_ = false;
  }
  // Reached only after serviceMessages found a key, so the buffer is not empty here.
  return keys_.pop();
}

bool TextWindow::serviceMessages() {
  createTextWindow();
  // False means the quit message came: the run ends here with STOPPED_EXIT_CODE, and no caller
  // gets control back.
  if (!host_.dispatchWaitingMessages()) stopRun();
  return !keys_.empty();
}

void TextWindow::setCursor(int column, int row) {
  if (screen_) screen_->setCursor(column - 1, row - 1);
}

int TextWindow::cursorRow() const {
  return screen_ ? screen_->cursor().row + 1 : 1;
}

void TextWindow::endTextWindow() {
  // onDestroy posts a quit during destroyWindow, but no messages are serviced after it, so the
  // exit code is 0 and not that of stopRun.
  host_.deleteTextFont();
  if (created_) host_.destroyWindow();
  host_.endProgram(0);
  std::abort();  // endProgram does not return
}

void TextWindow::releaseBreak() {
  breakHeld_ = false;
  // breakKeys is tested again because it may have been switched off since the key came.
  if (breakPending_ && settings_.breakKeys) stopRun();
}

void TextWindow::runEndedState() {
  if (!created_) return;
  host_.setTitle(endedTitle());
  host_.enableCloseItem(true);
  // From here Ctrl+C is an ordinary character and cannot stop the run. The loop handles messages
  // until closing the window posts the quit, which here simply lets the method return.
  settings_.breakKeys = false;
  while (host_.dispatchWaitingMessages()) host_.waitMessage();
}

std::string TextWindow::endedTitle() const {
  std::string title = settings_.endedTitleFormat;
  // Only the first "%s" is replaced: "(Inactive %s)" with the title "Chat" gives "(Inactive
  // Chat)". A format without it is used as it is.
  if (auto at = title.find("%s"); at != std::string::npos) {
    title.replace(at, 2, settings_.windowTitle);
  }
  return title.substr(0, 79);
}

void TextWindow::stopRun() {
  if (caretShown_) hideCaret();
  reading_ = false;
  host_.endProgram(STOPPED_EXIT_CODE);
  std::abort();  // endProgram does not return
}

void TextWindow::scrollToCursor() {
  if (!screen_) return;
  CellPosition cursor = screen_->cursor();
  // A cursor already in view leaves the origin alone. With 25 visible rows, origin row 0 and
  // cursor row 30, the new origin row is 30 - 25 + 1 = 6.
  scrollTo(originToShow(cursor.column, origin_.column, clientSize_.columns),
           originToShow(cursor.row, origin_.row, clientSize_.rows));
}

void TextWindow::scrollTo(int column, int row) {
  // Callers may ask for positions outside the range, such as -1 for a line up at the top; they are
  // cut here.
  column = std::clamp(column, 0, range_.columns);
  row = std::clamp(row, 0, range_.rows);
  if (column == origin_.column && row == origin_.row) return;
  if (column != origin_.column) host_.setScrollPosition(ScrollBarSide::Horizontal, column);
  if (row != origin_.row) host_.setScrollPosition(ScrollBarSide::Vertical, row);
  // The picture moves against the origin: going from row 0 to row 6 with cells 16 pixels high
  // scrolls it by -96.
  host_.scrollClient((origin_.column - column) * font_.cell.width,
                     (origin_.row - row) * font_.cell.height);
  // Must be set before update(), since the paint it causes runs onPaint, which turns pixels into
  // buffer cells with origin_.
  origin_ = {column, row};
  host_.update();
}

void TextWindow::showCaret() {
  host_.createCaret(font_.cell.width, 2);
  CellPosition cursor = screen_ ? screen_->cursor() : CellPosition{};
  // With 8 by 16 cells, ascent 12 and the origin at 0, a cursor at column 5, row 3 puts the caret
  // at x 40, y 3 * 16 + 12 = 60.
  PixelSize at = caretPosition(cursor.column, cursor.row, origin_.column, origin_.row, font_.cell,
                               font_.ascent);
  host_.setCaretPosition(at.width, at.height);
  host_.showCaret();
  caretShown_ = true;
}

void TextWindow::hideCaret() {
  host_.destroyCaret();
  caretShown_ = false;
}

void TextWindow::drawRow(int row, int left, int right) {
  // The caller must have checked screen_. With columns 3 to 5 selected, drawing [0, 10) takes
  // three runs: [0, 3), [3, 6) and [6, 10).
  std::string_view cells = screen_->rowText(row);
  // Runs of cells that are all selected or all not.
  for (int start = left; start < right;) {
    bool selected = selection_.contains(start, row);
    int end = start + 1;
    while (end < right && selection_.contains(end, row) == selected) ++end;
    std::string_view text = cells.substr(std::size_t(start), std::size_t(end - start));
    int x = (start - origin_.column) * font_.cell.width,
        y = (row - origin_.row) * font_.cell.height;
    if (selected) {
      host_.drawSelectedText(x, y, text);
    } else {
      host_.drawText(x, y, text);
    }
    start = end;
  }
}

void TextWindow::drawSelectedRows(int top, int bottom) {
  top = std::max({top, origin_.row, 0});
  // bottom is the last row, included, while right below is one past the last column. Both reach
  // one cell beyond the whole cells of the client area, to cover a partly visible one.
  bottom = std::min({bottom, origin_.row + clientSize_.rows, screen_->rows() - 1});
  int left = std::max(origin_.column, 0);
  int right = std::min(origin_.column + clientSize_.columns + 1, screen_->columns());
  for (int row = top; row <= bottom; ++row) drawRow(row, left, right);
}

CellPosition TextWindow::cellAt(int x, int y) const {
  // Integer division rounds toward zero, so -5 / 8 would name the first visible cell. Giving -1
  // instead lets a drag past the edge reach the cell before the origin.
  auto cellOf = [](int pixels, int size) { return pixels >= 0 ? pixels / size : -1; };
  return {std::clamp(cellOf(x, font_.cell.width) + origin_.column, 0, screen_->columns() - 1),
          std::clamp(cellOf(y, font_.cell.height) + origin_.row, 0, screen_->rows() - 1)};
}

void TextWindow::onMouseDown(int x, int y) {
  if (!screen_) return;
  bool had = !selection_.empty();
  // Taken before begin() replaces the selection, so that the rows that were highlighted can be
  // redrawn plain.
  int top = selection_.first().row, bottom = selection_.last().row;
  selection_.begin(cellAt(x, y));
  dragging_ = true;
  host_.captureMouse(true);
  if (had) drawSelectedRows(top, bottom);
}

void TextWindow::onMouseMove(int x, int y) {
  if (!dragging_ || !screen_) return;
  int top = selection_.first().row, bottom = selection_.last().row;
  if (!selection_.extend(cellAt(x, y))) return;
  // Covers the rows selected before and after the move, so a shrinking selection also loses its
  // highlight.
  drawSelectedRows(std::min(top, selection_.first().row), std::max(bottom, selection_.last().row));
}

void TextWindow::onMouseUp() {
  if (!dragging_) return;
  dragging_ = false;
  host_.captureMouse(false);
}

void TextWindow::drawStretch(int row, int left, int right) {
  if (!created_) return;
  drawRow(row, left, right);
}

void TextWindow::scrolledUp() {
  // Moved before the picture is, so that the repaint in update() highlights the cells where the
  // text now stands.
  selection_.scrolledUp();
  if (!created_) return;
  host_.scrollClient(0, -font_.cell.height);
  host_.update();
}

void TextWindow::bell() {
  host_.beep();
}

void TextWindow::onCreate() {
  created_ = true;
  // The buffer gets its size once, here, while onSize and onGetMinMaxInfo read the same settings
  // later; they must be set before the window is created.
  screen_ = std::make_unique<TextScreen>(settings_.bufferColumns, settings_.bufferRows);
  if (!settings_.breakKeys) host_.enableCloseItem(false);
}

void TextWindow::onPaint() {
  PixelRect dirty = host_.beginPaint();
  if (screen_) {
    const PixelSize cell = font_.cell;
    int left = std::max(dirty.left / cell.width + origin_.column, 0);
    // Rounded up so that a partly dirty cell is drawn whole: a right edge of 17 pixels with 8
    // pixel cells gives 24 / 8 = 3 columns.
    int right =
        std::min((dirty.right + cell.width - 1) / cell.width + origin_.column, screen_->columns());
    int top = std::max(dirty.top / cell.height + origin_.row, 0);
    int bottom =
        std::min((dirty.bottom + cell.height - 1) / cell.height + origin_.row, screen_->rows());
    for (int row = top; row < bottom && left < right; ++row) drawRow(row, left, right);
  }
  host_.endPaint();
}

void TextWindow::onSize(PixelSize client) {
  bool hadCaret = caretShown_;
  // The caret's place depends on the origin, which may change below, so it is removed and made
  // anew.
  if (hadCaret) hideCaret();
  clientSize_ = clientCells(client, font_.cell);
  // The range follows from the client size and the origin from the range. If 25 rows were viewed
  // through 10 at origin 15, growing to 20 visible rows gives range 5 and moves the origin to 5.
  range_ = scrollRange({settings_.bufferColumns, settings_.bufferRows}, clientSize_);
  origin_.column = std::min(origin_.column, range_.columns);
  origin_.row = std::min(origin_.row, range_.rows);
  // Windows hides a scroll bar whose minimum and maximum are equal, so a range of 0 is passed as
  // 1.
  host_.setScrollRange(ScrollBarSide::Horizontal, std::max(1, range_.columns));
  host_.setScrollPosition(ScrollBarSide::Horizontal, origin_.column);
  host_.setScrollRange(ScrollBarSide::Vertical, std::max(1, range_.rows));
  host_.setScrollPosition(ScrollBarSide::Vertical, origin_.row);
  if (hadCaret) showCaret();
}

SizeLimits TextWindow::onGetMinMaxInfo() {
  return windowSizeLimits(host_.windowMetrics(font_.cell),
                          {settings_.bufferColumns, settings_.bufferRows});
}

void TextWindow::onChar(char character) {
  if (settings_.breakKeys && character == CTRL_C) {
    breakPending_ = true;
    // The key is swallowed, not queued; releaseBreak acts on breakPending_ later.
    if (breakHeld_) return;
    stopRun();
  }
  if (!keys_.push(character)) keyDropped();
}

void TextWindow::keyDropped() {
  // A paste faster than the reads loses keys by the thousand: one beep a
  // second says so without a din.
  auto now = host_.now();
  // A silent drop does not move the time forward, so a steady flood still beeps: drops at 0, 0.4
  // and 1.1 seconds sound at 0 and 1.1.
  if (lastDropBeep_ && now - *lastDropBeep_ < DROPPED_KEY_BEEP_GAP) return;
  lastDropBeep_ = now;
  host_.beep();
}

void TextWindow::onKeyDown(int virtualKey, bool ctrlDown) {
  // Ctrl+Insert copies; Ctrl+C keeps its meaning in the conversation.
  if (virtualKey == VK_INSERT_KEY && ctrlDown) {
    if (!selection_.empty() && screen_) host_.copyToClipboard(selection_.text(*screen_));
    return;
  }
  if (settings_.breakKeys && virtualKey == VK_CANCEL_KEY) {
    breakPending_ = true;
    if (breakHeld_) return;
    stopRun();
  }
  if (auto action = findScrollKey(virtualKey, ctrlDown)) onScroll(action->bar, action->request, 0);
}

void TextWindow::onScroll(ScrollBarSide bar, int request, int thumb) {
  if (bar == ScrollBarSide::Horizontal) {
    auto target =
        scrollTarget(request, thumb, origin_.column, clientSize_.columns / 2, range_.columns);
    if (target) scrollTo(*target, origin_.row);
  } else {
    auto target = scrollTarget(request, thumb, origin_.row, clientSize_.rows, range_.rows);
    if (target) scrollTo(origin_.column, *target);
  }
}

void TextWindow::onSetFocus() {
  focused_ = true;
  // The caret belongs to a waiting read only; otherwise readKey shows it later from focused_.
  if (reading_) showCaret();
}

void TextWindow::onKillFocus() {
  if (reading_) hideCaret();
  focused_ = false;
}

void TextWindow::onDestroy() {
  screen_.reset();
  origin_ = {};
  // The next dispatch then reports the quit: serviceMessages stops the run on it, while
  // runEndedState returns.
  host_.postQuit();
  created_ = false;
}

}  // namespace qwell
