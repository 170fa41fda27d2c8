// SPDX-License-Identifier: MIT

#include "platform/desktop_window/desktop_window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>

#include "platform/cell_painter/cell_painter.h"
#include "platform/charset/shown_text.h"

namespace qwell::platform {

namespace {

// Shows a grid of character cells in an SDL window and hands SDL's events on as the program's
// input events. Opening has a fixed order: SDL starts, the display is checked, the scale is
// chosen, the window is made, and the canvas takes its size from the window. present paints
// changed cells into canvas_, remembers them in shown_ and copies their rectangles to the window.
// A resize replaces the canvas and sets repaintAll_, so the next present paints everything.
// waitEvent lets the window react to an event before input_ translates it into the events_ queue.
constexpr int MAX_SCALE = 16;

// The largest scale at which `cells` fit the usable part of the first
// screen; 1 when nothing larger does.
int fittingScale(Size cells) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  int scale = 1;
  // Tests the next scale before taking it, so the last one that fits both ways stays. A grid of
  // 640 by 400 pixels at scale 1 on a usable 1920 by 1040 gives 2: three times the width fits, but
  // 1200 rows of pixels do not.
  while (scale < MAX_SCALE && cells.width * CELL_PIXEL_WIDTH * (scale + 1) <= usable.w &&
         cells.height * CELL_PIXEL_HEIGHT * (scale + 1) <= usable.h)
    ++scale;
  return scale;
}

// SIGHUP (the session that started the window has ended) closes the window
// as SIGTERM does, which SDL reports as its quit event.
extern "C" void hangUpAsTerminate(int) {
  std::raise(SIGTERM);
}

// SDL falls back to drawing nowhere when no display answers; that counts
// as a display only when SDL_VIDEODRIVER asks for it (as the tests do).
bool onADisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  std::string name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // The whole value must match, so a list such as "x11,dummy" that ends up on dummy does not count
  // as asking for it.
  return asked && name == asked;
}

std::string sdlError(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

}  // namespace

DesktopWindowBackend::DesktopWindowBackend(const DesktopWindowOptions& options)
    : input_({CELL_PIXEL_WIDTH, CELL_PIXEL_HEIGHT}) {
  // The close button asks first; SDL must not end on it by itself.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_PING, "1");
  // Cells are drawn by the processor; a GPU texture behind the window
  // surface would only add a rendering library's threads and memory.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw DesktopWindowError(sdlError("no desktop window"));
  try {
    setUp(options);
  } catch (...) {
    // A destructor does not run for an object whose constructor throws, so what setUp made is
    // released here. The exception already holds its own copy of SDL's error text.
    release();
    throw;
  }
}

void DesktopWindowBackend::setUp(const DesktopWindowOptions& options) {
  if (!onADisplay()) {
    throw DesktopWindowError(
        std::string("no desktop window: no display could be opened (SDL fell back to ") +
        SDL_GetCurrentVideoDriver() + ")");
  }
  struct sigaction hangUp {};
  // Only the default action is replaced: a program started with SIGHUP ignored, as nohup does,
  // goes on ignoring it. The flag lets release put back the default only where this handler was
  // set.
  if (sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler == SIG_DFL) {
    hangUp.sa_handler = hangUpAsTerminate;
    sigemptyset(&hangUp.sa_mask);
    hangUp.sa_flags = 0;
    hangsUpAsTerminate_ = sigaction(SIGHUP, &hangUp, nullptr) == 0;
  }
  // A scale of 0 or less means the largest that fits; a given one is capped at MAX_SCALE but may
  // be larger than the screen holds.
  scale_ = options.scale > 0 ? std::min(options.scale, MAX_SCALE) : fittingScale(options.cells);
  cells_ = {std::max(1, options.cells.width), std::max(1, options.cells.height)};
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             cells_.width * CELL_PIXEL_WIDTH * scale_,
                             cells_.height * CELL_PIXEL_HEIGHT * scale_, SDL_WINDOW_RESIZABLE);
  if (!window_) throw DesktopWindowError(sdlError("no desktop window"));
  if (options.icon && options.icon->width > 0) {
    // The surface borrows the icon's pixels without copying them, and SDL only reads them here,
    // hence the const_cast. SDL_SetWindowIcon keeps its own copy, so the surface can go right
    // after.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(options.icon->rgba.data()), options.icon->width,
        options.icon->height, 32, options.icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    }
  }
  Size smallest = options.smallestCells.value_or(Size{1, 1});
  SDL_SetWindowMinimumSize(window_, smallest.width * CELL_PIXEL_WIDTH * scale_,
                           smallest.height * CELL_PIXEL_HEIGHT * scale_);
  if (options.largestCells) {
    SDL_SetWindowMaximumSize(window_, options.largestCells->width * CELL_PIXEL_WIDTH * scale_,
                             options.largestCells->height * CELL_PIXEL_HEIGHT * scale_);
    fitsMainWindow_ = true;
  }
  input_.setCellPixels({CELL_PIXEL_WIDTH * scale_, CELL_PIXEL_HEIGHT * scale_});
  // input_ compares later window sizes with this one and reports a resize only when the number of
  // cells differs.
  input_.setCells(cells_);
  makeCanvas();
  SDL_StartTextInput();
}

DesktopWindowBackend::~DesktopWindowBackend() {
  release();
}

void DesktopWindowBackend::release() {
  // Undoes setUp at whatever point it stopped: each part is released only if it was made. The
  // surface and the window go before SDL_Quit ends the library they belong to.
  if (hangsUpAsTerminate_) std::signal(SIGHUP, SIG_DFL);
  hangsUpAsTerminate_ = false;
  if (canvas_) SDL_FreeSurface(canvas_);
  canvas_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_Quit();
}

void DesktopWindowBackend::makeCanvas() {
  int width = 0, height = 0;
  // The real size is asked for, as the desktop may give another than the one requested.
  SDL_GetWindowSize(window_, &width, &height);
  if (canvas_) SDL_FreeSurface(canvas_);
  canvas_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                           SDL_PIXELFORMAT_ARGB8888);
  if (!canvas_) throw DesktopWindowError(sdlError("no room for the window's pixels"));
  SDL_FillRect(canvas_, nullptr, argbOf(Color::Black));
  // Only whole cells count. With cells 16 pixels wide, a window of 1290 pixels has 80 columns and
  // a strip of 10 pixels left over.
  cells_ = {std::max(1, width / (CELL_PIXEL_WIDTH * scale_)),
            std::max(1, height / (CELL_PIXEL_HEIGHT * scale_))};
  // The new canvas is black, so comparing with shown_ would wrongly skip cells that have not
  // changed since.
  repaintAll_ = true;
}

void DesktopWindowBackend::showCanvas(const std::vector<SDL_Rect>& rects) {
  // Asked for each time, because a resize makes the earlier window surface invalid.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  for (const SDL_Rect& r : rects) {
    // SDL_BlitSurface writes the clipped area back into the target rectangle, so it gets copies
    // and the caller's list stays as it is.
    SDL_Rect source = r, target = r;
    SDL_BlitSurface(canvas_, &source, surface, &target);
  }
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

void DesktopWindowBackend::present(const CellGrid& screen, const CursorState& cursor) {
  // SDL's pitch is in bytes, the canvas's in pixels of four bytes.
  PixelCanvas canvas{static_cast<std::uint32_t*>(canvas_->pixels), canvas_->pitch / 4, canvas_->w,
                     canvas_->h};
  // Cells can be compared one by one only when both grids have the same size; otherwise everything
  // is painted anew.
  bool all = repaintAll_ || shown_.size() != screen.size();
  if (all) {
    SDL_FillRect(canvas_, nullptr, argbOf(Color::Black));
    shown_ = CellGrid(screen.size());
  }
  auto caretAt = [](const CursorState& c, int x, int y) {
    return c.visible && c.position.x == x && c.position.y == y;
  };
  const int cellWidth = CELL_PIXEL_WIDTH * scale_, cellHeight = CELL_PIXEL_HEIGHT * scale_;
  std::vector<SDL_Rect> rects;
  cellsPainted_ = 0;
  // One row and one column more than the whole cells are painted, so a larger grid also fills the
  // strip at the window's edge with partly visible cells.
  int rows = std::min(screen.height(), cells_.height + 1);
  int columns = std::min(screen.width(), cells_.width + 1);
  for (int y = 0; y < rows; ++y) {
    int runStart = -1;
    // Goes one step past the last column, where nothing counts as changed, to close a run that
    // reaches the edge. With 80 columns and cells 78 and 79 changed, the run starts at 78 and x =
    // 80 adds a rectangle two cells wide.
    for (int x = 0; x <= columns; ++x) {
      bool changed = false;
      if (x < columns) {
        bool caret = caretAt(cursor, x, y);
        // Comparing the caret as well repaints both the cell it left and the cell it entered,
        // though their characters are the same.
        changed = all || screen.at(x, y) != shown_.at(x, y) || caret != caretAt(shownCursor_, x, y);
        if (changed) {
          paintCell(canvas, x, y, scale_, screen.at(x, y), caret, pictures_);
          shown_.at(x, y) = screen.at(x, y);
          ++cellsPainted_;
        }
      }
      // Changed cells of a row go to the window as runs.
      if (changed && runStart < 0) runStart = x;
      if (!changed && runStart >= 0) {
        rects.push_back(
            {runStart * cellWidth, y * cellHeight, (x - runStart) * cellWidth, cellHeight});
        runStart = -1;
      }
    }
  }
  shownCursor_ = cursor;
  // The whole canvas goes out, with the black strip that belongs to no cell.
  if (all) rects.assign(1, SDL_Rect{0, 0, canvas_->w, canvas_->h});
  // Rectangles are clipped to the window.
  for (SDL_Rect& r : rects) {
    // A cell 16 pixels wide that starts at 1280 in a canvas of 1290 is cut to 10. One that starts
    // at or past the edge gets a width of 0 or less and is dropped below.
    r.w = std::min(r.w, canvas_->w - r.x);
    r.h = std::min(r.h, canvas_->h - r.y);
  }
  std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
  repaintAll_ = false;
  showCanvas(rects);
}

void DesktopWindowBackend::handleWindowEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      makeCanvas();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // The canvas still holds the last frame, so uncovering the window needs no painting of
      // cells.
      showCanvas({SDL_Rect{0, 0, canvas_->w, canvas_->h}});
      break;
    default:
      break;
  }
}

std::optional<InputEvent> DesktopWindowBackend::waitEvent(
    std::optional<std::chrono::milliseconds> timeout) {
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> deadline;
  // Fixed once, so that events which give no input, such as small mouse moves, do not make the
  // wait longer.
  if (timeout) deadline = Clock::now() + *timeout;
  while (events_.empty()) {
    SDL_Event event;
    int got;
    if (!deadline) {
      got = SDL_WaitEvent(&event);
    } else {
      // Rounded up, so 0.4 ms left waits 1 ms instead of polling in a busy loop. With no time left
      // the queue is still polled, so a timeout of 0 picks up an event already there.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
      got = left <= 0 ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, int(left));
    }
    if (!got) {
      if (!deadline) return CloseRequestEvent{};  // SDL cannot wait: end as a signal does
      if (deadline && Clock::now() >= *deadline) return std::nullopt;
      continue;
    }
    // Runs before the translation, so that size() already gives the new size when the caller gets
    // the ResizeEvent.
    handleWindowEvent(event);
    input_.translate(event, events_);
  }
  // One SDL event can give several input events; the rest stay queued for the next calls, which
  // then do not wait.
  InputEvent next = std::move(events_.front());
  events_.pop_front();
  return next;
}

void DesktopWindowBackend::setTitle(std::string_view caption) {
  if (!fitsMainWindow_) return;
  // UTF-8, each byte as the screen shows it.
  std::string title;
  appendShownProgramText(title, caption, true);
  SDL_SetWindowTitle(window_, title.c_str());
}

void DesktopWindowBackend::showMinimized(bool minimized) {
  if (minimized) {
    SDL_MinimizeWindow(window_);
  } else {
    SDL_RestoreWindow(window_);
  }
}

void DesktopWindowBackend::copyText(const std::u32string& text) {
  std::string utf8;
  for (char32_t ch : text) appendUtf8(utf8, ch);
  SDL_SetClipboardText(utf8.c_str());
}

void DesktopWindowBackend::beep() {
  SDL_FlashWindow(window_, SDL_FLASH_BRIEFLY);
}

std::optional<int> DesktopWindowBackend::keepPicture(const Image& picture) {
  return pictures_.keep(picture);
}

std::uint32_t DesktopWindowBackend::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= canvas_->w || y >= canvas_->h) return 0;
  // The pitch counts bytes, so the row is found through a byte pointer before x counts pixels.
  const auto* row = reinterpret_cast<const std::uint8_t*>(canvas_->pixels) + y * canvas_->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

bool DesktopWindowBackend::saveBmp(const std::string& path) const {
  return SDL_SaveBMP(canvas_, path.c_str()) == 0;
}

}  // namespace qwell::platform
