// SPDX-License-Identifier: MIT

#include "platform/web_canvas/web_canvas_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/cell_painter/cell_painter.h"
#include "platform/charset/shown_text.h"
#include "platform/input_decoder/input_decoder.h"
#include "platform/pixel_cells.h"

// The page's side of each call is its script, qwell_page.js (QwellPage).

// Takes the oldest event of the page into `fields` (kind, modifiers, repeat,
// x, y, button, deltaMode, deltaY in thousandths), its key or pasted text
// into `text` and its key's place into `code`; 0 when there is none.
EM_JS(int, qwell_page_take_event, (int* fields, char* text, int capacity, char* code), {
  var e = QwellPage.takeEvent();
  if (!e) return 0;
  var values = [
    e.kind, e.modifiers | 0, e.repeat ? 1 : 0, e.x | 0, e.y | 0, e.button | 0, e.deltaMode | 0,
    Math.round((e.deltaY || 0) * 1000)
  ];
  for (var i = 0; i < values.length; ++i) HEAP32[(fields >> 2) + i] = values[i];
  stringToUTF8(e.key || "", text, capacity);
  stringToUTF8(e.code || "", code, 32);
  return 1;
});

// Gives the browser its turn until the page has an event, or `ms` have
// passed (never, when negative).
EM_ASYNC_JS(void, qwell_page_wait, (int ms), { await QwellPage.waitForEvent(ms); });

// The room the page gives the canvas, in device pixels.
EM_JS(void, qwell_page_room, (int* size), {
  var room = QwellPage.canvasRoom();
  HEAP32[size >> 2] = room.width;
  HEAP32[(size >> 2) + 1] = room.height;
});

EM_JS(void, qwell_page_size_canvas, (int width, int height),
      { QwellPage.sizeCanvas(width, height); });

// Puts the pixels (R, G, B, A bytes, `width` by `height`) at (x, y).
EM_JS(void, qwell_page_put_pixels, (const void* pixels, int x, int y, int width, int height), {
  var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  QwellPage.putPixels(new ImageData(bytes, width, height), x, y);
});

EM_JS(void, qwell_page_beep, (), { QwellPage.beep(); });

EM_JS(void, qwell_page_copy, (const char* text), { QwellPage.copy(UTF8ToString(text)); });

EM_JS(void, qwell_page_title, (const char* title), { document.title = UTF8ToString(title); });

EM_JS(int, qwell_page_wants_text, (), { return QwellPage.wantsScreenText() ? 1 : 0; });

EM_JS(void, qwell_page_screen_text, (const char* text),
      { QwellPage.setScreenText(UTF8ToString(text)); });

namespace qwell::platform {

namespace {

constexpr int MAX_SCALE = 16;
constexpr int EVENT_FIELDS = 8;
constexpr int CODE_CAPACITY = 32;
constexpr std::chrono::milliseconds FRAME_TIME{16};

enum PageEventKind {
  PAGE_KEY_DOWN,
  PAGE_KEY_UP,
  PAGE_MOUSE_DOWN,
  PAGE_MOUSE_UP,
  PAGE_MOUSE_MOVE,
  PAGE_WHEEL,
  PAGE_PASTE,
  PAGE_FOCUS_LOST,
  PAGE_RESIZE,
};

// 0xAARRGGBB in memory is B, G, R, A; the canvas takes R, G, B, A.
std::uint32_t canvasOrder(std::uint32_t argb) {
  return (argb & 0xFF00FF00u) | (argb >> 16 & 0xFFu) | (argb & 0xFFu) << 16;
}

}  // namespace

WebCanvasBackend::WebCanvasBackend(const WebCanvasOptions& options)
    : options_(options),
      // The longest paste in UTF-8, with room for its end.
      eventText_(InputDecoder::MAX_PASTE_LENGTH * 4 + 16) {
  fitPage();
}

bool WebCanvasBackend::fitPage() {
  int room[2] = {0, 0};
  qwell_page_room(room);
  int width = std::max(room[0], CELL_PIXEL_WIDTH), height = std::max(room[1], CELL_PIXEL_HEIGHT);
  // The largest scale at which the cells asked for fit, as --scale picks it.
  scale_ = 1;
  const Size largest = options_.mainWindowCells;
  while (scale_ < MAX_SCALE && largest.width * CELL_PIXEL_WIDTH * (scale_ + 1) <= width &&
         largest.height * CELL_PIXEL_HEIGHT * (scale_ + 1) <= height)
    ++scale_;
  // Whole cells, no more than the main window takes: no empty desktop
  // shows around it.
  Size cells{std::clamp(width / (CELL_PIXEL_WIDTH * scale_), 1, largest.width),
             std::clamp(height / (CELL_PIXEL_HEIGHT * scale_), 1, largest.height)};
  pixelWidth_ = cells.width * CELL_PIXEL_WIDTH * scale_;
  pixelHeight_ = cells.height * CELL_PIXEL_HEIGHT * scale_;
  pixels_.assign(std::size_t(pixelWidth_) * std::size_t(pixelHeight_), argbOf(Color::Black));
  qwell_page_size_canvas(pixelWidth_, pixelHeight_);
  input_.setCellPixels({CELL_PIXEL_WIDTH * scale_, CELL_PIXEL_HEIGHT * scale_});
  repaintAll_ = true;
  bool changed = cells != cells_;
  cells_ = cells;
  return changed;
}

void WebCanvasBackend::present(const CellGrid& screen, const CursorState& cursor) {
  PixelCanvas canvas{pixels_.data(), pixelWidth_, pixelWidth_, pixelHeight_};
  bool all = repaintAll_ || shown_.size() != screen.size();
  if (all) {
    std::fill(pixels_.begin(), pixels_.end(), argbOf(Color::Black));
    shown_ = CellGrid(screen.size());
  }
  auto caretAt = [](const CursorState& c, int x, int y) {
    return c.visible && c.position.x == x && c.position.y == y;
  };
  // The changed cells, as one rectangle of cells.
  int left = cells_.width, top = cells_.height, right = -1, bottom = -1;
  int rows = std::min(screen.height(), cells_.height);
  int columns = std::min(screen.width(), cells_.width);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      bool caret = caretAt(cursor, x, y);
      if (!all && screen.at(x, y) == shown_.at(x, y) && caret == caretAt(shownCursor_, x, y))
        continue;
      paintCell(canvas, x, y, scale_, screen.at(x, y), caret, pictures_);
      shown_.at(x, y) = screen.at(x, y);
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  shownCursor_ = cursor;
  if (all) {
    left = top = 0;
    right = cells_.width - 1;
    bottom = cells_.height - 1;
  }
  repaintAll_ = false;
  if (right >= left && bottom >= top) {
    int x0 = left * CELL_PIXEL_WIDTH * scale_, y0 = top * CELL_PIXEL_HEIGHT * scale_;
    int width = (right - left + 1) * CELL_PIXEL_WIDTH * scale_;
    int height = (bottom - top + 1) * CELL_PIXEL_HEIGHT * scale_;
    shipped_.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
      const std::uint32_t* from =
          pixels_.data() + std::size_t(y0 + y) * std::size_t(pixelWidth_) + x0;
      std::uint32_t* to = shipped_.data() + std::size_t(y) * std::size_t(width);
      for (int x = 0; x < width; ++x) to[x] = canvasOrder(from[x]);
    }
    qwell_page_put_pixels(shipped_.data(), x0, y0, width, height);
  }
  if (qwell_page_wants_text()) publishText();
}

void WebCanvasBackend::publishText() const {
  std::string text;
  for (int y = 0; y < shown_.height(); ++y) {
    for (int x = 0; x < shown_.width(); ++x) appendUtf8(text, shown_.at(x, y).ch);
    text.push_back('\n');
  }
  qwell_page_screen_text(text.c_str());
}

void WebCanvasBackend::takePageEvents() {
  int fields[EVENT_FIELDS];
  char code[CODE_CAPACITY];
  while (qwell_page_take_event(fields, eventText_.data(), int(eventText_.size()), code)) {
    if (fields[0] == PAGE_RESIZE) {
      if (fitPage()) events_.push_back(ResizeEvent{cells_.width, cells_.height});
      continue;
    }
    static constexpr DomEvent::Kind KINDS[] = {
        DomEvent::Kind::KeyDown, DomEvent::Kind::KeyUp,     DomEvent::Kind::MouseDown,
        DomEvent::Kind::MouseUp, DomEvent::Kind::MouseMove, DomEvent::Kind::Wheel,
        DomEvent::Kind::Paste,   DomEvent::Kind::FocusLost};
    if (fields[0] < 0 || fields[0] > PAGE_FOCUS_LOST) continue;
    DomEvent event;
    event.kind = KINDS[fields[0]];
    event.modifiers = unsigned(fields[1]);
    event.repeat = fields[2] != 0;
    event.x = fields[3];
    event.y = fields[4];
    event.button = fields[5];
    event.deltaMode = fields[6];
    event.deltaY = fields[7] / 1000.0;
    event.key = eventText_.data();
    event.code = code;
    input_.translate(event, events_);
  }
}

std::optional<InputEvent> WebCanvasBackend::waitEvent(
    std::optional<std::chrono::milliseconds> timeout) {
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> deadline;
  if (timeout) deadline = Clock::now() + *timeout;
  takePageEvents();
  while (events_.empty()) {
    if (beforeWait_) beforeWait_();
    int ms = -1;
    if (deadline) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
      if (left <= 0) {
        // Long work polls often: a frame's time after the browser's last
        // turn, a poll gives it another, so that it paints and delivers
        // what is waiting.
        if (Clock::now() - lastTurn_ >= FRAME_TIME) giveTurn(0);
        takePageEvents();
        if (events_.empty()) return std::nullopt;
        break;
      }
      ms = int(std::min<long long>(left, 1 << 30));
    }
    giveTurn(ms);
    takePageEvents();
  }
  InputEvent next = std::move(events_.front());
  events_.pop_front();
  return next;
}

void WebCanvasBackend::giveTurn(int ms) {
  qwell_page_wait(ms);
  lastTurn_ = std::chrono::steady_clock::now();
}

void WebCanvasBackend::setTitle(std::string_view caption) {
  // UTF-8, each byte as the screen shows it.
  std::string title;
  appendShownProgramText(title, caption, true);
  qwell_page_title(title.c_str());
}

void WebCanvasBackend::copyText(const std::u32string& text) {
  std::string utf8;
  for (char32_t ch : text) appendUtf8(utf8, ch);
  qwell_page_copy(utf8.c_str());
}

void WebCanvasBackend::beep() {
  qwell_page_beep();
}

std::optional<int> WebCanvasBackend::keepPicture(const Image& picture) {
  return pictures_.keep(picture);
}

}  // namespace qwell::platform
