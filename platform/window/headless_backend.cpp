// SPDX-License-Identifier: MIT

#include "platform/window/headless_backend.h"

namespace qwell::platform {

// Stands in for a terminal: the last presented screen is kept in memory and input comes from a
// queue. The push functions build key, mouse and resize events and put them at the back of the
// queue; waitEvent hands them out from the front, one per call. The reading functions turn the
// screen's cells into UTF-8 text, and they show only what the latest present copied in.
HeadlessBackend::HeadlessBackend(Size size) : size_(size), screen_(size) {}

void HeadlessBackend::present(const CellGrid& screen, const CursorState& cursor) {
  screen_ = screen;
  cursor_ = cursor;
  ++presents_;
}

std::optional<InputEvent> HeadlessBackend::waitEvent(
    std::optional<std::chrono::milliseconds> timeout) {
  // The hook is for waits without a timeout only. A wait with a timeout on an empty queue returns
  // nothing at once, without letting time pass.
  if (input_.empty() && !timeout && idleHook_) {
    auto hook = idleHook_;  // the hook may replace itself while it runs
    hook(*this);
  }
  if (input_.empty()) {
    if (timeout) return std::nullopt;
    throw InputExhausted();
  }
  InputEvent event = std::move(input_.front());
  input_.pop_front();
  // The size changes as the event is handed over, so size() agrees with the resizes the caller has
  // already seen. The kept screen has its old dimensions until the next present.
  if (auto* resize = std::get_if<ResizeEvent>(&event)) size_ = {resize->width, resize->height};
  return event;
}

void HeadlessBackend::pushKey(Key key, bool shift, bool ctrl, bool alt) {
  KeyEvent event;
  event.key = key;
  event.shift = shift;
  event.ctrl = ctrl;
  event.alt = alt;
  push(event);
}

void HeadlessBackend::pushChar(char32_t ch, bool alt) {
  KeyEvent event;
  event.key = Key::Char;
  event.ch = ch;
  event.alt = alt;
  // Codes below 32 are control characters, so they count as typed with Ctrl: 1 sets the flag, 'a'
  // (97) does not. The code itself is passed on unchanged.
  event.ctrl = ch < 32;
  push(event);
}

void HeadlessBackend::pushText(std::u32string_view text) {
  for (char32_t ch : text) {
    // Each of the two characters is an Enter of its own, so "\r\n" gives two Enter events.
    if (ch == U'\r' || ch == U'\n')
      pushKey(Key::Enter);
    else
      pushChar(ch);
  }
}

void HeadlessBackend::pushMouse(int x, int y, MouseButton button, MouseAction action) {
  MouseEvent event;
  event.x = x;
  event.y = y;
  event.button = button;
  event.action = action;
  push(event);
}

void HeadlessBackend::pushClick(int x, int y) {
  pushMouse(x, y, MouseButton::Left, MouseAction::Press);
  pushMouse(x, y, MouseButton::Left, MouseAction::Release);
}

void HeadlessBackend::pushResize(int width, int height) {
  push(ResizeEvent{width, height});
}

std::string HeadlessBackend::row(int y) const {
  std::string out;
  if (y < 0 || y >= screen_.height()) return out;
  for (int x = 0; x < screen_.width(); ++x) appendUtf8(out, screen_.at(x, y).ch);
  return out;
}

std::string HeadlessBackend::cells(int x, int y, int width) const {
  std::string out;
  // Cells outside the screen are left out, not padded, so the result can hold fewer than `width`
  // characters.
  for (int i = x; i < x + width; ++i)
    if (screen_.contains(i, y)) appendUtf8(out, screen_.at(i, y).ch);
  return out;
}

std::vector<std::string> HeadlessBackend::rows() const {
  std::vector<std::string> out;
  for (int y = 0; y < screen_.height(); ++y) out.push_back(row(y));
  return out;
}

std::string HeadlessBackend::text() const {
  std::string out;
  for (int y = 0; y < screen_.height(); ++y) out += row(y) + '\n';
  return out;
}

int HeadlessBackend::findRow(std::string_view needle) const {
  for (int y = 0; y < screen_.height(); ++y)
    if (row(y).find(needle) != std::string::npos) return y;
  return -1;
}

}  // namespace qwell::platform

namespace qwell::platform {

std::optional<Point> HeadlessBackend::locate(std::string_view needle) const {
  for (int y = 0; y < screen_.height(); ++y) {
    std::string text = row(y);
    std::size_t at = text.find(needle);
    if (at == std::string::npos) continue;
    int column = 0;
    // Turns the byte offset into a column by skipping UTF-8 continuation bytes (10xxxxxx). In
    // "é─x" the x is at byte 5, after a two-byte and a three-byte character, which gives column 2.
    for (std::size_t i = 0; i < at; ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    return Point{column, y};
  }
  return std::nullopt;
}

}  // namespace qwell::platform
