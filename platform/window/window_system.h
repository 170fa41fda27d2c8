#pragma once
// SPDX-License-Identifier: MIT
// The window layer: one object that holds every window, class, menu and the
// message queue, and draws the desktop through a Backend. Its member
// functions carry the names the program's code uses for them, so that code
// written against them reads like a program of the classic desktop. It owns
// a part for each concern (the window tree, the message queue, the painter,
// the desktop view, the menu table and the caret) and decides between them.
//
// Geometry is in pixels of a fixed font (cells.h).

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/resource_types.h"
#include "platform/window/activation.h"
#include "platform/window/caret.h"
#include "platform/window/cells.h"
#include "platform/window/compositor.h"
#include "platform/window/default_proc.h"
#include "platform/window/desktop_view.h"
#include "platform/window/icon_table.h"
#include "platform/window/input_router.h"
#include "platform/window/menu_table.h"
#include "platform/window/message_queue.h"
#include "platform/window/modal_loops.h"
#include "platform/window/painter.h"
#include "platform/window/placement.h"
#include "platform/window/scroll_bars.h"
#include "platform/window/system_metrics.h"
#include "platform/window/theme.h"
#include "platform/window/win_constants.h"
#include "platform/window/win_types.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_records.h"
#include "platform/window/window_tree.h"

namespace qwell::platform {

struct WindowSystemOptions {
  bool noColor = false;
  // Two presses on one cell within this time are a double click, for
  // classes with CS_DBLCLKS.
  std::chrono::milliseconds doubleClickTime{500};
  // The time of day for double clicks; a test may set its own.
  std::function<std::chrono::steady_clock::time_point()> clock;
};

class WindowSystem {
 public:
  static constexpr int CELL_WIDTH = PIXELS_PER_COLUMN;
  static constexpr int CELL_HEIGHT = PIXELS_PER_ROW;
  static constexpr int FONT_ASCENT = platform::FONT_ASCENT;
  // Input events that wait to be handled; what arrives beyond is dropped.
  static constexpr std::size_t MAX_WAITING_INPUT = MessageQueue::MAX_WAITING_INPUT;

  explicit WindowSystem(Backend& backend, const ResourceTable* resources = nullptr,
                        WindowSystemOptions options = {});
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;
  ~WindowSystem();

  HINSTANCE instance() const { return HINSTANCE{1}; }
  Backend& backend() { return backend_; }
  // The resources LoadMenu, LoadIcon and the dialogs read; may be null.
  const ResourceTable* resources() const { return resources_; }
  const Theme& theme() const { return theme_; }

  // Window classes.
  bool RegisterClass(const WNDCLASS& windowClass) { return tree_.registerClass(windowClass); }
  bool GetClassInfo(HINSTANCE, std::string_view className, WNDCLASS& out) const {
    return tree_.classInfo(className, out);
  }
  bool UnregisterClass(std::string_view className, HINSTANCE) {
    return tree_.unregisterClass(className);
  }

  // Windows. For a child (WS_CHILD) `menu` carries its control id, as a
  // number in `controlId`.
  HWND CreateWindow(std::string_view className, std::string_view title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    int controlId = 0);
  bool DestroyWindow(HWND window);
  bool IsWindow(HWND window) const { return find(window) != nullptr; }
  bool ShowWindow(HWND window, int command);
  bool IsWindowVisible(HWND window) const { return tree_.isVisible(window); }
  // Minimized (shown as its icon) and maximized top-level windows.
  bool IsIconic(HWND window) const { return placement_.is(window, Placement::Minimized); }
  bool IsZoomed(HWND window) const { return placement_.is(window, Placement::Maximized); }
  void UpdateWindow(HWND window) { painter_.update(window); }
  // Sends WM_SETTEXT (lParam: a NUL-terminated const char*), which
  // DefWindowProc answers by keeping the text.
  bool SetWindowText(HWND window, std::string_view text);
  std::string GetWindowText(HWND window) const { return tree_.text(window); }
  bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint = true);
  // On the desktop.
  bool GetWindowRect(HWND window, RECT& out) const { return geometry_.windowRect(window, out); }
  // From 0, 0.
  bool GetClientRect(HWND window, RECT& out) const { return geometry_.clientArea(window, out); }
  HWND GetParent(HWND window) const { return tree_.parentOf(window); }
  HWND GetDlgItem(HWND parent, int controlId) const { return tree_.dialogItem(parent, controlId); }
  int GetDlgCtrlID(HWND window) const { return tree_.controlId(window); }
  // In creation order.
  std::vector<HWND> childWindows(HWND parent) const { return tree_.childWindows(parent); }
  WNDPROC GetWindowProc(HWND window) const { return tree_.proc(window); }
  // Replaces a window's procedure and returns the one it had.
  WNDPROC SetWindowProc(HWND window, WNDPROC proc) { return tree_.replaceProc(window, proc); }
  DWORD GetWindowStyle(HWND window) const { return tree_.style(window); }
  // Where a desktop point lies in a window, as an HT* code.
  int hitTest(HWND window, POINT desktopPixel) const {
    return geometry_.hitTest(window, desktopPixel);
  }
  HWND WindowFromPoint(POINT desktopPixel) const { return geometry_.windowFromPoint(desktopPixel); }
  bool ClientToScreen(HWND window, POINT& point) const {
    return geometry_.clientToScreen(window, point);
  }
  bool ScreenToClient(HWND window, POINT& point) const {
    return geometry_.screenToClient(window, point);
  }
  // While a window holds the capture, every mouse event goes to it as a
  // client-area message, wherever the pointer is.
  HWND SetCapture(HWND window) { return router_.setCapture(window); }
  bool ReleaseCapture() { return router_.releaseCapture(); }
  HWND GetCapture() const { return router_.capture(); }

  // Input state.
  bool EnableWindow(HWND window, bool enable);
  bool IsWindowEnabled(HWND window) const { return tree_.isEnabled(window); }
  HWND SetFocus(HWND window) { return activation_.setFocus(window); }
  HWND GetFocus() const { return activation_.focus(); }
  HWND SetActiveWindow(HWND window) { return activation_.activate(window); }
  HWND GetActiveWindow() const { return activation_.active(); }
  // Negative while the key is down, for VK_CONTROL and VK_SHIFT, as of the
  // key message taken last.
  short GetKeyState(int virtualKey) const { return queue_.keyState(virtualKey); }

  // Messages.
  LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return IsWindow(window) ? CallWindowProc(tree_.proc(window), window, message, wParam, lParam)
                            : 0;
  }
  // False when there is no such window.
  bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !IsWindow(window)) return false;
    return queue_.post(window, message, wParam, lParam), true;
  }
  void PostQuitMessage(int exitCode) { queue_.postQuit(exitCode); }
  bool PeekMessage(MSG& out, HWND filter, UINT first, UINT last, UINT remove);
  // False when the message taken is WM_QUIT.
  bool GetMessage(MSG& out, HWND filter, UINT first, UINT last);
  // Returns when a message is waiting; draws the desktop first.
  void WaitMessage();
  bool TranslateMessage(const MSG& message) { return queue_.translate(message); }
  LRESULT DispatchMessage(const MSG& message);
  LRESULT CallWindowProc(const WNDPROC& proc, HWND window, UINT message, WPARAM wParam,
                         LPARAM lParam) {
    return proc ? proc(window, message, wParam, lParam)
                : DefWindowProc(window, message, wParam, lParam);
  }
  LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return defaultProc_.handle(window, message, wParam, lParam);
  }
  // A nested message loop, as modal dialogs run one: takes, translates and
  // dispatches messages while `keepRunning` says so. A quit message ends it
  // and is posted again for the loop outside.
  void RunModalLoop(const std::function<bool()>& keepRunning);

  // Painting.
  HDC BeginPaint(HWND window, PAINTSTRUCT& paint) { return painter_.beginPaint(window, paint); }
  void EndPaint(HWND window, const PAINTSTRUCT& paint) { ReleaseDC(window, paint.hdc); }
  HDC GetDC(HWND window) { return painter_.open(window); }
  int ReleaseDC(HWND, HDC dc) { return painter_.close(dc) ? 1 : 0; }
  bool InvalidateRect(HWND window, const RECT* rect, bool erase) {
    return painter_.invalidate(window, rect, erase);
  }
  bool ValidateRect(HWND window, const RECT* rect) { return painter_.validate(window, rect); }
  bool GetUpdateRect(HWND window, RECT& out) const { return painter_.updateRect(window, out); }
  HGDIOBJ GetStockObject(int object) const { return Painter::stockObject(object); }
  HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) { return painter_.selectObject(dc, object); }
  bool DeleteObject(HGDIOBJ object) { return bool(object); }
  COLORREF SetTextColor(HDC dc, COLORREF color) { return painter_.setTextColor(dc, color); }
  COLORREF SetBkColor(HDC dc, COLORREF color) { return painter_.setBkColor(dc, color); }
  // Text is Windows-1252; (x, y) is the top left of the first cell.
  bool TextOut(HDC dc, int x, int y, std::string_view text) {
    return painter_.textOut(dc, x, y, text);
  }
  bool TextOut(HDC dc, int x, int y, const char* text, int count) {
    return TextOut(dc, x, y, std::string_view(text, std::size_t(count < 0 ? 0 : count)));
  }
  // Cells drawn elsewhere (lines, pictures) copied into the client area with
  // (x, y) the top left of the first cell; clipped as TextOut is.
  bool DrawCells(HDC dc, int x, int y, const CellGrid& cells) {
    return painter_.drawCells(dc, x, y, cells);
  }
  bool GetTextMetrics(HDC, TEXTMETRIC& out) const { return fixedFontMetrics(out); }
  int FillRect(HDC dc, const RECT& rect, HBRUSH brush) {
    return painter_.fillRect(dc, rect, brush);
  }
  bool ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT*) {
    return painter_.scroll(window, dx, dy, scroll, caret_);
  }

  // The caret: one for the whole desktop, shown as the terminal's cursor.
  bool CreateCaret(HWND window, HBITMAP, int, int) {
    return IsWindow(window) && caret_.create(window);
  }
  bool DestroyCaret() { return caret_.destroy(); }
  bool SetCaretPos(int x, int y) { return caret_.moveTo({x, y}); }
  bool GetCaretPos(POINT& out) const { return caret_.position(out); }
  bool ShowCaret(HWND window) { return caret_.show(window); }
  bool HideCaret(HWND window) { return caret_.hide(window); }

  // Scroll bars of a window (SB_HORZ, SB_VERT).
  int SetScrollPos(HWND window, int bar, int pos, bool) {
    return scrollBars_.setPos(window, bar, pos);
  }
  int GetScrollPos(HWND window, int bar) const { return scrollBars_.pos(window, bar); }
  void SetScrollRange(HWND window, int bar, int min, int max, bool) {
    scrollBars_.setRange(window, bar, min, max);
  }
  void GetScrollRange(HWND window, int bar, int& min, int& max) const {
    scrollBars_.range(window, bar, min, max);
  }

  int GetSystemMetrics(int index) const { return systemMetric(index, desktop_); }
  HICON LoadIcon(HINSTANCE, std::string_view name) { return icons_.load(name); }
  HICON LoadIcon(HINSTANCE, int id) { return IconTable::stock(id); }
  HCURSOR LoadCursor(HINSTANCE, int id) { return IconTable::cursor(id); }
  // The icon's resource bytes (an .ico file), or nullptr for a stock icon.
  const BinaryResource* iconResource(HICON icon) const { return icons_.resource(icon); }

  // Menus.
  HMENU LoadMenu(HINSTANCE, std::string_view name) {
    const MenuTemplate* found = resources_ ? resources_->findMenu(name) : nullptr;
    return found ? menus_.build(*found) : HMENU{};
  }
  HMENU CreateMenu() { return menus_.create(); }
  bool AppendMenu(HMENU menu, UINT flags, UINT id, std::string_view text, HMENU popup = {}) {
    return menus_.append(menu, MenuItem{std::string(text), id, flags, popup});
  }
  bool DestroyMenu(HMENU menu);
  bool SetMenu(HWND window, HMENU menu);
  HMENU GetMenu(HWND window) const {
    const WindowRecord* record = find(window);
    return record ? record->menu : HMENU{};
  }
  bool DrawMenuBar(HWND window) {
    markDirty();
    return IsWindow(window);
  }
  HMENU GetSystemMenu(HWND window, bool revert);
  // Returns the item's previous state (MF_ENABLED, MF_GRAYED, ...), -1 when
  // there is no such item.
  int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    return menus_.enableItem(menu, item, flags);
  }
  // Puts a check mark beside the item (MF_CHECKED) or takes it away
  // (MF_UNCHECKED); returns the previous one, -1 when there is no such item.
  int CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    return menus_.checkItem(menu, item, flags);
  }
  // Gives an item a new command number, text and state (MF_GRAYED, ...);
  // false when there is no such item.
  bool ModifyMenu(HMENU menu, UINT item, UINT flags, UINT newId, std::string_view text) {
    return menus_.modifyItem(menu, item, flags, newId, text);
  }
  int GetMenuState(HMENU menu, UINT item, UINT flags) const {
    return menus_.itemState(menu, item, flags);
  }
  // An item's text, key column included; empty when there is no such item.
  std::string GetMenuString(HMENU menu, UINT item, UINT flags) const {
    return menus_.itemText(menu, item, flags);
  }
  int GetMenuItemCount(HMENU menu) const { return menus_.itemCount(menu); }
  const MenuRecord* menuRecord(HMENU menu) const { return menus_.find(menu); }

  void MessageBeep(UINT) { backend_.beep(); }
  // A modal message box over `owner` (MB_OK or MB_YESNO with an icon);
  // returns IDOK, IDYES or IDNO.
  int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style) {
    return showMessageBox(*this, owner ? topLevelOf(owner) : GetActiveWindow(), text, caption,
                          style);
  }

  // The desktop.
  Size desktopSize() const { return desktop_; }
  // Draws the desktop and hands it to the backend now.
  void present();
  const CellGrid& composedScreen() const { return screen_; }
  // The window that a close request (SIGTERM, SIGHUP) closes: the first
  // top-level window still there, unless one is named here.
  void setMainWindow(HWND window) { router_.setMainWindow(window); }

  // For the layer's own modal loops (menus, message boxes, moving and
  // sizing) and for controls drawn on top of windows: an overlay draws
  // after the windows, in the order added.
  using Overlay = DesktopView::Overlay;
  int addOverlay(Overlay overlay) { return view_.addOverlay(std::move(overlay)); }
  void removeOverlay(int id) { view_.removeOverlay(id); }
  // Runs a modal input loop on `owner`'s behalf: draws, takes input events
  // and hands each, as routed, to `handle` until it returns false. A close
  // request ends the loop.
  void runInputLoop(HWND owner, const std::function<bool(const RoutedInput&)>& handle);
  bool closeRequested() const { return router_.closeRequested(); }
  // What the modal loops show selected, and whether to draw again.
  DesktopView& desktopView() { return view_; }
  // Where the parts of a window lie on the desktop, in cells.
  std::optional<WindowLayout> windowLayout(HWND window) const { return geometry_.layoutOf(window); }
  // The time of day for double clicks and other pacing, and how far apart
  // two clicks may be.
  std::chrono::steady_clock::time_point now() const { return router_.clicks().now(); }
  std::chrono::milliseconds doubleClickTime() const { return router_.clicks().interval(); }

  // What the input that has come asks of work that runs without handling
  // messages, looked at without waiting: to stop (Esc, a press on
  // `note`), which is taken, or to stop because the program ends (a close
  // request, a press on a close box, Alt+F4), which stays queued to be
  // handled as always once the work is over. Other input stays queued.
  using WorkInterruption = platform::WorkInterruption;
  WorkInterruption checkWorkInterruption(HWND note) {
    return router_.checkWorkInterruption(backend_, note);
  }

 private:
  using Placement = WindowRecord::Placement;

  WindowRecord* find(HWND window) { return tree_.find(window); }
  const WindowRecord* find(HWND window) const { return tree_.find(window); }
  HWND topLevelOf(HWND window) const { return tree_.topLevelOf(window); }
  bool acceptsInput(HWND window) const { return tree_.acceptsInput(window); }
  void markDirty() { view_.markDirty(); }
  void destroyTree(HWND window);

  void handleResize(Size size);

  Backend& backend_;
  const ResourceTable* resources_;
  Theme theme_;
  Size desktop_;
  CellGrid screen_;

  WindowTree tree_;
  WindowGeometry geometry_{tree_, desktop_};
  Painter painter_;

  MenuTable menus_{[this] { markDirty(); }};
  IconTable icons_{resources_};
  ScrollBars scrollBars_{tree_, [this] { markDirty(); }};

  MessageQueue queue_;
  InputRouter router_;

  Caret caret_{[this] { markDirty(); }};
  DesktopView view_;
  WindowPlacement placement_{*this, tree_, backend_, desktop_, geometry_, theme_, view_};
  DefaultProcedure defaultProc_{*this, tree_, placement_, view_};
  Activation activation_{*this, tree_, view_};
  Compositor compositor_{
      {tree_, geometry_, theme_, view_, placement_, activation_, caret_, desktop_}};
};

// Registers a class of the program's instance whose windows DefWindowProc
// answers, drawn on `background`, with the class style `style`; a class of
// that name already registered stays as it is.
void registerPlainClass(WindowSystem& system, std::string_view className, HBRUSH background,
                        UINT style = 0);

}  // namespace qwell::platform
