#pragma once
// SPDX-License-Identifier: MIT
// The web page: the window layer's cells painted by the cell painter into
// the pixels of the page's canvas, with the page's keyboard, mouse, wheel
// and paste as input events. A wait for input gives the browser its turn
// (the program is built with Asyncify), so the page never freezes and never
// spins while QWELL waits. The one code of the program that calls the
// browser; built by Emscripten alone.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/cell_painter/picture_store.h"
#include "platform/web_input/web_input.h"

namespace qwell::platform {

struct WebCanvasOptions {
  // The main window at its largest: the scale is the largest at which it
  // fits the page, device pixels counted, and the canvas is no larger.
  Size mainWindowCells{80, 25};
};

class WebCanvasBackend final : public Backend {
 public:
  explicit WebCanvasBackend(const WebCanvasOptions& options);
  WebCanvasBackend(const WebCanvasBackend&) = delete;
  WebCanvasBackend& operator=(const WebCanvasBackend&) = delete;

  Size size() const override { return cells_; }
  void present(const CellGrid& screen, const CursorState& cursor) override;
  std::optional<InputEvent> waitEvent(std::optional<std::chrono::milliseconds> timeout) override;
  void beep() override;
  std::optional<int> keepPicture(const Image& picture) override;
  bool fitsMainWindow() const override { return true; }
  void setTitle(std::string_view caption) override;
  void copyText(const std::u32string& text) override;

  // Called before each wait, with nothing to wait for yet (the page learns
  // there whether leaving it should ask).
  void setBeforeWait(std::function<void()> beforeWait) { beforeWait_ = std::move(beforeWait); }

 private:
  // Sizes the canvas to the page in whole cells; true when the cells changed.
  bool fitPage();
  void takePageEvents();
  void publishText() const;
  // Gives the browser its turn until an event comes or `ms` have passed
  // (for ever when negative).
  void giveTurn(int ms);

  WebCanvasOptions options_;
  int scale_ = 1;
  Size cells_{};
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  std::vector<std::uint32_t> pixels_;   // 0xAARRGGBB, the canvas's size
  std::vector<std::uint32_t> shipped_;  // a changed part in the canvas's byte order
  CellGrid shown_;
  CursorState shownCursor_{};
  bool repaintAll_ = true;
  PictureStore pictures_;
  WebInputMapper input_;
  std::deque<InputEvent> events_;
  std::vector<char> eventText_;
  std::function<void()> beforeWait_;
  std::chrono::steady_clock::time_point lastTurn_{};
};

}  // namespace qwell::platform
