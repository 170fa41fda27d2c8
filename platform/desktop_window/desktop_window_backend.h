#pragma once
// SPDX-License-Identifier: MIT
// The desktop window: the window layer's cells drawn in pixels in a window
// of the desktop through SDL (the one place of the program that calls SDL),
// with the desktop's keyboard and mouse as input events.

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/cell_painter/picture_store.h"
#include "platform/desktop_window/sdl_input.h"
#include "platform/image/image.h"

// SDL's own types, named here and defined where SDL is called alone.
struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace qwell::platform {

// No desktop window can be opened (no display, or SDL fails).
class DesktopWindowError : public ScreenUnavailable {
 public:
  using ScreenUnavailable::ScreenUnavailable;
};

struct DesktopWindowOptions {
  // Pixels per font pixel; 0 for the largest at which `cells` fit the screen.
  int scale = 0;
  Size cells{80, 25};  // the window's first size
  // The sizes the window may take, in cells, where it is made to the
  // program's main window (which then fills it maximized).
  std::optional<Size> smallestCells;
  std::optional<Size> largestCells;
  std::string title = "QWELL";
  std::optional<Image> icon;
};

class DesktopWindowBackend final : public Backend {
 public:
  // Opens the window; throws DesktopWindowError. One at a time.
  explicit DesktopWindowBackend(const DesktopWindowOptions& options);
  ~DesktopWindowBackend() override;
  DesktopWindowBackend(const DesktopWindowBackend&) = delete;
  DesktopWindowBackend& operator=(const DesktopWindowBackend&) = delete;

  Size size() const override { return cells_; }
  void present(const CellGrid& screen, const CursorState& cursor) override;
  std::optional<InputEvent> waitEvent(std::optional<std::chrono::milliseconds> timeout) override;
  void beep() override;
  std::optional<int> keepPicture(const Image& picture) override;
  bool fitsMainWindow() const override { return fitsMainWindow_; }
  void setTitle(std::string_view caption) override;
  void copyText(const std::u32string& text) override;
  void showMinimized(bool minimized) override;

  int scale() const { return scale_; }
  // What the window shows at window pixel (x, y), as 0xAARRGGBB.
  std::uint32_t pixel(int x, int y) const;
  // How many cells the last present painted.
  int cellsPainted() const { return cellsPainted_; }
  // The window's pixels as a .bmp file; false when it cannot be written.
  bool saveBmp(const std::string& path) const;

 private:
  // Everything after SDL is started; what it made is released if it throws.
  void setUp(const DesktopWindowOptions& options);
  void release();
  void makeCanvas();
  void showCanvas(const std::vector<SDL_Rect>& rects);
  void handleWindowEvent(const SDL_Event& event);

  SDL_Window* window_ = nullptr;
  SDL_Surface* canvas_ = nullptr;  // what is shown, ARGB8888, the window's size
  int scale_ = 1;
  Size cells_{};
  CellGrid shown_;
  CursorState shownCursor_{};
  bool repaintAll_ = true;
  int cellsPainted_ = 0;
  PictureStore pictures_;
  SdlInputMapper input_;
  std::deque<InputEvent> events_;
  bool hangsUpAsTerminate_ = false;
  bool fitsMainWindow_ = false;
};

}  // namespace qwell::platform
