// SPDX-License-Identifier: MIT

#include "shell/text_window_platform.h"

#include <cstdlib>

#include "platform/charset/cp1252.h"
#include "platform/window/program_end.h"

namespace qwell {

using namespace platform;

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);

int barOf(ScrollBarSide bar) {
  return bar == ScrollBarSide::Horizontal ? SB_HORZ : SB_VERT;
}

}  // namespace

void TextWindowPlatform::registerClass(TextWindow& textWindow) {
  WNDCLASS wc;
  // A change of width or height repaints the whole client area. onSize needs this, as it can move
  // the origin without scrolling the picture.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  // Holds this object and textWindow by reference, so both must outlive the window.
  wc.lpfnWndProc = [this, &textWindow](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return windowProc(textWindow, window, message, wParam, lParam);
  };
  wc.hInstance = windows_.instance();
  wc.hIcon = windows_.LoadIcon(HINSTANCE{}, IDI_APPLICATION);
  wc.hCursor = windows_.LoadCursor(HINSTANCE{}, IDC_ARROW);
  // A system colour is passed as a class brush by its index plus one.
  wc.hbrBackground = HBRUSH{std::uint16_t(COLOR_WINDOW + 1)};
  wc.lpszClassName = std::string(TEXT_WINDOW_CLASS);
  windows_.RegisterClass(wc);
}

LRESULT TextWindowPlatform::windowProc(TextWindow& textWindow, HWND window, UINT message,
                                       WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Stored here because CreateWindow has not returned yet, and onCreate may already call
      // enableCloseItem, which needs the handle.
      window_ = window;
      textWindow.onCreate();
      return 0;
    case WM_PAINT:
      textWindow.onPaint();
      return 0;
    case WM_SIZE:
      textWindow.onSize({LOWORD(lParam), HIWORD(lParam)});
      return 0;
    case WM_GETMINMAXINFO: {
      // For this message lParam is the address of a structure that the handler fills in.
      // createWindow sends the message itself to get the same limits.
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      SizeLimits limits = textWindow.onGetMinMaxInfo();
      info->ptMaxSize = {limits.largest.width, limits.largest.height};
      info->ptMaxTrackSize = info->ptMaxSize;
      info->ptMinTrackSize = {limits.smallestTracking.width, limits.smallestTracking.height};
      return 0;
    }
    case WM_CHAR:
      textWindow.onChar(char(wParam));
      return 0;
    case WM_KEYDOWN:
      // GetKeyState sets the top bit while the key is down, which makes the result negative.
      textWindow.onKeyDown(int(wParam), windows_.GetKeyState(VK_CONTROL) < 0);
      return 0;
    // Client pixels, negative where a captured drag leaves the window.
    case WM_LBUTTONDOWN:
      // The cast to short restores the sign that LOWORD drops: 65531 becomes -5, a point left of
      // the client area.
      textWindow.onMouseDown(short(LOWORD(lParam)), short(HIWORD(lParam)));
      return 0;
    case WM_MOUSEMOVE:
      textWindow.onMouseMove(short(LOWORD(lParam)), short(HIWORD(lParam)));
      return 0;
    case WM_LBUTTONUP:
      textWindow.onMouseUp();
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The low word of wParam is the request and that of lParam the thumb position. The SB_ codes
      // have the same numbers as ScrollRequest. SB_THUMBTRACK, 5, has no entry there, so the view
      // moves when the thumb is let go, not while it is dragged.
      textWindow.onScroll(
          message == WM_HSCROLL ? ScrollBarSide::Horizontal : ScrollBarSide::Vertical,
          int(LOWORD(LPARAM(wParam))), int(LOWORD(lParam)));
      return 0;
    case WM_SETFOCUS:
      textWindow.onSetFocus();
      return 0;
    case WM_KILLFOCUS:
      textWindow.onKillFocus();
      return 0;
    case WM_DESTROY:
      // The handle is cleared only after onDestroy has run. From then on destroyWindow does
      // nothing and selectTextFont no longer asks the window for metrics.
      textWindow.onDestroy();
      window_ = {};
      return 0;
    default:
      return windows_.DefWindowProc(window, message, wParam, lParam);
  }
}

FontMetrics TextWindowPlatform::selectTextFont() {
  font_ = windows_.GetStockObject(SYSTEM_FIXED_FONT);
  // The font never changes: its metrics are read once, from the window.
  if (!metrics_ && window_) {
    HDC dc = windows_.GetDC(window_);
    windows_.SelectObject(dc, font_);
    TEXTMETRIC tm;
    // On failure metrics_ stays empty, so the next call tries again.
    if (windows_.GetTextMetrics(dc, tm)) {
      // The external leading is part of the cell height, so rows drawn one cell apart keep the
      // font's own line spacing.
      metrics_ = FontMetrics{{tm.tmMaxCharWidth, tm.tmHeight + tm.tmExternalLeading}, tm.tmAscent};
    }
    windows_.ReleaseDC(window_, dc);
  }
  // Serves the calls made before the window exists, the first createTextWindow among them.
  return metrics_.value_or(FontMetrics{{WindowSystem::CELL_WIDTH, WindowSystem::CELL_HEIGHT},
                                       WindowSystem::FONT_ASCENT});
}

void TextWindowPlatform::deleteTextFont() {
  windows_.DeleteObject(font_);
}

void TextWindowPlatform::createWindow(const std::string& title) {
  HWND window = windows_.CreateWindow(
      TEXT_WINDOW_CLASS, title, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, CW_USEDEFAULT,
      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, HWND{}, HMENU{}, windows_.instance());
  if (!window) return;
  windows_.backend().setTitle(title);
  // On a desktop narrower than the window's largest size the window starts
  // maximized, as a program started "maximized" does, and on a screen made
  // to its size; otherwise as made. (Its largest height is the desktop's,
  // frames included, on any desktop.)
  MINMAXINFO limits;
  // Goes through windowProc to onGetMinMaxInfo, so the comparison below uses the same limits that
  // sizing the window does.
  windows_.SendMessage(window, WM_GETMINMAXINFO, 0, LPARAM(&limits));
  RECT made;
  windows_.GetWindowRect(window, made);
  // A window made 500 pixels wide whose largest width is 664 counts as cut and starts maximized.
  bool cut = made.width() < limits.ptMaxTrackSize.x || windows_.backend().fitsMainWindow();
  windows_.ShowWindow(window, cut ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  windows_.UpdateWindow(window);
}

void TextWindowPlatform::destroyWindow() {
  if (window_) windows_.DestroyWindow(window_);
}

void TextWindowPlatform::setTitle(const std::string& title) {
  windows_.SetWindowText(window_, title);
  windows_.backend().setTitle(title);
}

void TextWindowPlatform::enableCloseItem(bool enabled) {
  // Passing false gets the window's own menu for changing; true would put back the standard one.
  // SC_CLOSE is a command identifier, not a position, hence MF_BYCOMMAND.
  windows_.EnableMenuItem(windows_.GetSystemMenu(window_, false), SC_CLOSE,
                          MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

WindowMetrics TextWindowPlatform::windowMetrics(PixelSize cell) {
  WindowMetrics m;
  m.cell = cell;
  m.screen = {windows_.GetSystemMetrics(SM_CXSCREEN), windows_.GetSystemMetrics(SM_CYSCREEN)};
  m.frameWidth = windows_.GetSystemMetrics(SM_CXFRAME);
  m.frameHeight = windows_.GetSystemMetrics(SM_CYFRAME);
  m.verticalScrollWidth = windows_.GetSystemMetrics(SM_CXVSCROLL);
  m.horizontalScrollHeight = windows_.GetSystemMetrics(SM_CYHSCROLL);
  m.captionHeight = windows_.GetSystemMetrics(SM_CYCAPTION);
  return m;
}

void TextWindowPlatform::selectInto(HDC dc) {
  // A context fresh from GetDC or BeginPaint has default font and colours, so each one passes
  // through here before text is drawn.
  windows_.SelectObject(dc, font_);
  windows_.SetTextColor(dc, WHITE);
  windows_.SetBkColor(dc, BLACK);
}

PixelRect TextWindowPlatform::beginPaint() {
  windows_.BeginPaint(window_, paint_);
  // Until endPaint, the two draw methods use the context in paint_ instead of getting their own.
  painting_ = true;
  selectInto(paint_.hdc);
  const RECT& r = paint_.rcPaint;
  return {r.left, r.top, r.right, r.bottom};
}

void TextWindowPlatform::endPaint() {
  windows_.EndPaint(window_, paint_);
  painting_ = false;
}

void TextWindowPlatform::drawText(int x, int y, std::string_view characters) {
  if (painting_) {
    windows_.TextOut(paint_.hdc, x, y, characters);
    return;
  }
  // Outside a paint, as when a write draws at once, the context is borrowed for this one text and
  // must be released again.
  HDC dc = windows_.GetDC(window_);
  selectInto(dc);
  windows_.TextOut(dc, x, y, characters);
  windows_.ReleaseDC(window_, dc);
}

void TextWindowPlatform::drawSelectedText(int x, int y, std::string_view characters) {
  auto draw = [&](HDC dc) {
    windows_.SetTextColor(dc, BLACK);
    windows_.SetBkColor(dc, WHITE);
    windows_.TextOut(dc, x, y, characters);
    // Inside a paint the same context serves the next drawText, which sets no colours itself;
    // without this step the rest of the row would come out as selected.
    windows_.SetTextColor(dc, WHITE);
    windows_.SetBkColor(dc, BLACK);
  };
  // The paint's context already went through selectInto in beginPaint, and endPaint gives it back.
  if (painting_) return draw(paint_.hdc);
  HDC dc = windows_.GetDC(window_);
  selectInto(dc);
  draw(dc);
  windows_.ReleaseDC(window_, dc);
}

void TextWindowPlatform::captureMouse(bool captured) {
  if (captured) {
    windows_.SetCapture(window_);
  } else {
    windows_.ReleaseCapture();
  }
}

void TextWindowPlatform::copyToClipboard(std::string_view text) {
  std::u32string copied;
  // Line ends pass unchanged and every other byte is read as code page 1252, so byte 0x80 becomes
  // U+20AC, the euro sign.
  for (char byte : text)
    copied.push_back(byte == '\n' ? U'\n' : platform::cp1252ToUnicode(std::uint8_t(byte)));
  windows_.backend().copyText(copied);
}

void TextWindowPlatform::scrollClient(int dx, int dy) {
  // With no rectangles given the whole client area moves, and the uncovered strip becomes invalid.
  // TextWindow calls update() next to have it painted.
  windows_.ScrollWindow(window_, dx, dy, nullptr, nullptr);
}

void TextWindowPlatform::update() {
  // Sends WM_PAINT straight to the window procedure if anything is invalid, so the picture is
  // current without the queue being serviced.
  windows_.UpdateWindow(window_);
}

void TextWindowPlatform::setScrollRange(ScrollBarSide bar, int maximum) {
  windows_.SetScrollRange(window_, barOf(bar), 0, maximum, true);
}

void TextWindowPlatform::setScrollPosition(ScrollBarSide bar, int position) {
  windows_.SetScrollPos(window_, barOf(bar), position, true);
}

void TextWindowPlatform::createCaret(int width, int height) {
  // No bitmap means a solid block of the given size. A new caret starts hidden, which is why
  // showCaret must follow.
  windows_.CreateCaret(window_, HBITMAP{}, width, height);
}

void TextWindowPlatform::setCaretPosition(int x, int y) {
  windows_.SetCaretPos(x, y);
}
void TextWindowPlatform::showCaret() {
  windows_.ShowCaret(window_);
}
void TextWindowPlatform::hideCaret() {
  windows_.HideCaret(window_);
}
void TextWindowPlatform::destroyCaret() {
  windows_.DestroyCaret();
}
void TextWindowPlatform::beep() {
  windows_.MessageBeep(0);
}

std::chrono::steady_clock::time_point TextWindowPlatform::now() {
  return windows_.now();
}

bool TextWindowPlatform::dispatchWaitingMessages() {
  MSG message;
  while (windows_.PeekMessage(message, HWND{}, 0, 0, PM_REMOVE)) {
    // Returns at once, without dispatching the quit; the caller decides what it means.
    if (message.message == WM_QUIT) return false;
    // Turns key presses into WM_CHAR messages. They are posted to the queue, so this same loop
    // picks them up and onChar gets them.
    windows_.TranslateMessage(message);
    windows_.DispatchMessage(message);
  }
  return true;
}

void TextWindowPlatform::waitMessage() {
  windows_.WaitMessage();
}
void TextWindowPlatform::postQuit() {
  // The 0 goes unused, as dispatchWaitingMessages looks only at the message's kind; the exit code
  // comes from endProgram.
  windows_.PostQuitMessage(0);
}

void TextWindowPlatform::endProgram(int exitCode) {
  // The qualified name picks the free function. Unqualified, the call would find this method and
  // recurse without end.
  qwell::endProgram(exitCode);
}

}  // namespace qwell
