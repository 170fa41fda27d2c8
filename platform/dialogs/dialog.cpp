// SPDX-License-Identifier: MIT

#include "platform/dialogs/dialog.h"

#include "platform/dialogs/picture_cells.h"
#include "platform/window/cells.h"
#include "platform/window/program_end.h"
#include "platform/window/win_constants.h"
#include "platform/window/window_cells.h"

namespace qwell::platform {

namespace {

// Puts a DialogCore, which holds the layout and the controls, into a real window of the window
// system. Messages reach windowProc, which turns them into keys, clicks and wheel rows for the
// core; the core's change callback then invalidates the window and brings the overlay for an open
// list up to date. makeWindow has to succeed before anything is shown, either through create,
// which returns at once, or through executeDialog, which disables the owner and loops until the
// dialog ends. An empty window_ means that there is no window, and several methods test it for
// that.
constexpr const char* DIALOG_CLASS = "BORDLG";

const DialogTemplate* findTemplate(const WindowSystem& system, std::string_view name) {
  const ResourceTable* resources = system.resources();
  return resources ? resources->findDialog(name) : nullptr;
}

// Gives the constructor something to refer to when the name is unknown. The empty template is
// static, so the reference stays valid after the return.
const DialogTemplate& templateOrEmpty(const WindowSystem& system, std::string_view name) {
  static const DialogTemplate missing{};
  const DialogTemplate* t = findTemplate(system, name);
  return t ? *t : missing;
}

// Only keys a dialog acts on without a character. For the others windowProc falls back to
// DefWindowProc, and letters arrive as WM_CHAR.
std::optional<Key> keyOf(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_TAB:
      return Key::Tab;
    case VK_RETURN:
      return Key::Enter;
    case VK_ESCAPE:
      return Key::Escape;
    case VK_BACK:
      return Key::Backspace;
    case VK_DELETE:
      return Key::Delete;
    case VK_LEFT:
      return Key::Left;
    case VK_RIGHT:
      return Key::Right;
    case VK_UP:
      return Key::Up;
    case VK_DOWN:
      return Key::Down;
    case VK_HOME:
      return Key::Home;
    case VK_END:
      return Key::End;
    case VK_PRIOR:
      return Key::PageUp;
    case VK_NEXT:
      return Key::PageDown;
    case VK_F4:
      return Key::F4;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The delegated constructor sets hasTemplate_ to true, so it is corrected afterwards. A missing
// template is not reported here but by makeWindow.
Dialog::Dialog(WindowSystem& system, HWND parent, std::string_view templateName)
    : Dialog(system, parent, templateOrEmpty(system, templateName)) {
  hasTemplate_ = findTemplate(system, templateName) != nullptr;
}

Dialog::Dialog(WindowSystem& system, HWND parent, const DialogTemplate& dialogTemplate)
    : DialogCore(dialogTemplate,
                 [&system](std::string_view kind, std::string_view name, Size cells) {
                   // Uses the constructor's parameter, because the base class is built before the
                   // member system_ exists.
                   return drawPictureResource(system, kind, name, cells);
                 }),
      system_(system),
      parent_(parent),
      hasTemplate_(true) {
  // The callback holds `this`, so the dialog must stay at its address. Changes made before the
  // window exists, or after it is gone, invalidate nothing.
  setChanged([this] {
    if (window_) system_.InvalidateRect(window_, nullptr, false);
    syncPopup();
  });
}

Dialog::~Dialog() {
  destroy();
}

// Creates the window without showing it, so that executeDialog can disable the owner first. On
// failure the error box is shown here, and callers only have to pass the failure on.
bool Dialog::makeWindow() {
  if (!hasTemplate_ || !transferIsValid()) {
    showDialogErrorBox(system_, parent_,
                       hasTemplate_ ? DIALOG_ERROR_INVALID_CHILD : DIALOG_ERROR_INVALID_WINDOW);
    return false;
  }
  // Double clicks choose from the lists; the window layer tells them apart.
  registerPlainClass(system_, DIALOG_CLASS, HBRUSH{std::uint16_t(COLOR_BTNFACE + 1)}, CS_DBLCLKS);
  const DialogTemplate& t = dialogTemplate();
  // WS_CAPTION is made of two bits, border and dialog frame, so both must be present; a plain
  // border alone is no caption.
  bool caption = (t.style & WS_CAPTION) == WS_CAPTION;
  Point origin{};
  if (parent_) origin = windowOriginCell(system_, parent_).value_or(Point{});
  CellRect offset = dialogUnitsToCells(t.x, t.y, 0, 0);
  DialogPlacement place = placeDialog({origin.x + offset.left, origin.y + offset.top}, layoutSize(),
                                      system_.desktopSize(), caption);
  // The dialog is a pop-up of its own whatever the template says, shown only by an explicit
  // ShowWindow. A template without any border gets the modal frame.
  DWORD style = (t.style & ~(WS_VISIBLE | WS_CHILD | WS_VSCROLL | WS_HSCROLL)) | WS_POPUP;
  if (!(style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME))) style |= DS_MODALFRAME;
  const CellRect& frame = place.frame;
  window_ = createWindowInCells(system_, DIALOG_CLASS, t.caption, style,
                                {frame.left, frame.top, frame.right, frame.bottom}, parent_);
  if (!window_) {
    showDialogErrorBox(system_, parent_, DIALOG_ERROR_INVALID_WINDOW);
    return false;
  }
  system_.SetWindowProc(
      window_, [this](HWND w, UINT m, WPARAM wp, LPARAM lp) { return windowProc(w, m, wp, lp); });
  // The procedure was set only after the window was created, so a WM_SIZE sent during creation
  // would not have reached it; both row limits are set by hand.
  setViewRows(clientCells(system_, window_).height);
  setPopupRowsLimit(system_.desktopSize().height);
  transferToControls();
  // Runs once the controls hold their transferred values, so it can rely on them or change them.
  setupWindow();
  return true;
}

// A second call does nothing and succeeds. The parent stays enabled, unlike in executeDialog.
bool Dialog::create() {
  if (window_) return true;
  if (!makeWindow()) return false;
  system_.ShowWindow(window_, SW_SHOWNORMAL);
  system_.UpdateWindow(window_);
  system_.present();
  return true;
}

void Dialog::destroy() {
  if (!window_) return;
  HWND window = window_;
  // Cleared before anything else, so that a nested call returns at once and syncPopup takes the
  // list as closed, removing the overlay whose callback holds `this`.
  window_ = {};
  syncPopup();
  if (focused_) system_.DestroyCaret();
  // Cleared before DestroyWindow, so that a WM_KILLFOCUS sent meanwhile does not destroy the caret
  // a second time.
  focused_ = false;
  if (system_.IsWindow(window)) system_.DestroyWindow(window);
}

// Keeps the mouse capture and the overlay in step with whether a list is open. It can be called at
// any time and as often as wanted: popupOverlay_ is 0 while there is no overlay, so none is added
// or removed twice.
void Dialog::syncPopup() {
  bool open = window_ && openPopup();
  // The capture is taken again after every change, should anything (a key,
  // say) have ended it while the list stays open.
  if (open && system_.GetCapture() != window_) system_.SetCapture(window_);
  if (open && !popupOverlay_) {
    popupOverlay_ = system_.addOverlay([this](CellGrid& screen) { drawPopup(screen); });
  } else if (!open && popupOverlay_) {
    system_.removeOverlay(popupOverlay_);
    popupOverlay_ = 0;
    // During destroy window_ is already empty and can't be compared with the capture's holder, so
    // the capture is released without that test.
    if (system_.GetCapture() == window_ || !window_) system_.ReleaseCapture();
  }
}

void Dialog::drawPopup(CellGrid& screen) {
  auto box = openPopup();
  auto origin = window_ ? clientOriginCell(system_, window_) : std::nullopt;
  if (!box || !origin) return;
  // The box is in layout cells, so the client area's origin is added and the scrolled rows are
  // taken off.
  Point natural{origin->x + box->left, origin->y + box->top - scroll()};
  Size desktop = system_.desktopSize();
  Point at = natural;
  // Below the field when it fits, else above it, and always on the desktop.
  if (at.y + box->height() > desktop.height) at.y = natural.y - 1 - box->height();
  if (at.y < 0) at.y = std::max(0, desktop.height - box->height());
  // The inner max keeps the upper bound from going below 0 when the list is wider than the
  // desktop, as std::clamp requires.
  at.x = std::clamp(at.x, 0, std::max(0, desktop.width - box->width()));
  // The core learns how far the list was moved from its natural place, -7 rows in the example
  // above.
  setPopupShift({at.x - natural.x, at.y - natural.y});
  CellGrid cells = paintPopup(DialogLook::from(system_.theme()));
  for (int y = 0; y < cells.height(); ++y)
    for (int x = 0; x < cells.width(); ++x)
      if (screen.contains(at.x + x, at.y + y)) screen.at(at.x + x, at.y + y) = cells.at(x, y);
}

void Dialog::refresh() {
  if (window_) system_.InvalidateRect(window_, nullptr, false);
}

void Dialog::paint() {
  PAINTSTRUCT ps;
  HDC dc = system_.BeginPaint(window_, ps);
  CellGrid grid(clientCells(system_, window_));
  DialogCore::paint(grid, DialogLook::from(system_.theme()));
  system_.DrawCells(dc, 0, 0, grid);
  system_.EndPaint(window_, ps);
  updateCaret();
}

// The caret is moved before it is shown, so it does not appear in its old cell. ShowCaret and
// HideCaret are called only on a change, because Windows counts repeated hides.
void Dialog::updateCaret() {
  if (!focused_) return;
  auto at = caret();
  if (at) setCaretCell(system_, *at);
  if (at.has_value() != caretShown_) {
    caretShown_ = at.has_value();
    caretShown_ ? system_.ShowCaret(window_) : system_.HideCaret(window_);
  }
}

void Dialog::handleClick(LPARAM where, bool doubleClick) {
  // A captured mouse can press left of or above the dialog: that is outside
  // it, never in its first cell.
  DialogCore::handleClick(cellOfMousePoint(where), doubleClick);
}

LRESULT Dialog::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint();
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased: paint fills the whole client area with its own grid.
      return 1;
    case WM_SIZE:
      // The desktop shrank: the dialog was cut to it and scrolls; or it
      // grew, and a dialog that was cut shows whole again, unscrolled.
      setViewRows(rowsOfSizeMessage(lParam));
      setPopupRowsLimit(system_.desktopSize().height);
      refresh();
      return 0;
    case WM_GETMINMAXINFO: {
      // A dialog is never larger than its layout and frame, so that on a
      // larger desktop a cut dialog grows back to its own size, no more.
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      bool caption = (dialogTemplate().style & WS_CAPTION) == WS_CAPTION;
      // The frame takes one cell on each side and the caption one more row: a layout of 40 by 10
      // with a caption gives 42 by 13.
      Size frame{layoutSize().width + 2, layoutSize().height + (caption ? 3 : 2)};
      info->ptMaxTrackSize = cellSizeToPixels(frame);
      info->ptMaxSize = info->ptMaxTrackSize;
      return 0;
    }
    case WM_SETFOCUS:
      createCellCaret(system_, window);
      focused_ = true;
      // A new caret starts hidden, so updateCaret must see it as not shown and call ShowCaret if a
      // control wants one.
      caretShown_ = false;
      updateCaret();
      return 0;
    case WM_KILLFOCUS:
      if (focused_) system_.DestroyCaret();
      focused_ = false;
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      auto key = keyOf(wParam);
      if (!key) break;
      KeyEvent event{*key, 0};
      event.shift = system_.GetKeyState(VK_SHIFT) < 0;
      event.ctrl = system_.GetKeyState(VK_CONTROL) < 0;
      // Bit 29 of lParam tells that Alt is held; F10 also arrives as WM_SYSKEYDOWN, but without
      // it.
      event.alt = message == WM_SYSKEYDOWN && (lParam & (LPARAM(1) << 29));
      // With Alt only Up and Down go to the controls. Alt+F4 and the rest go on to DefWindowProc,
      // while F4 alone does reach handleKey.
      if (message == WM_SYSKEYDOWN && *key != Key::Down && *key != Key::Up) break;
      handleKey(event);
      return 0;
    }
    case WM_SYSCHAR:
      if (handleMnemonic(std::uint8_t(wParam))) {
        refresh();
        return 0;
      }
      break;
    case WM_CHAR: {
      auto byte = std::uint8_t(wParam);
      // Control characters are swallowed, because Enter, Tab, Escape and Backspace were already
      // handled as WM_KEYDOWN and would otherwise act twice.
      if (byte < 0x20 || byte == 0x7F) return 0;
      if (system_.GetKeyState(VK_CONTROL) < 0) return 0;
      handleKey(KeyEvent{Key::Char, char32_t(byte)});
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      handleClick(lParam, message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEWHEEL: {
      POINT at = mousePoint(lParam);
      // Wheel messages carry screen coordinates, unlike clicks, which come in client coordinates.
      system_.ScreenToClient(window, at);
      int notches = int(std::int16_t(HIWORD(LPARAM(wParam)))) / WHEEL_DELTA;
      // Turning the wheel up one notch gives +1 and so -3 rows, towards the top. The cast to 16
      // signed bits above keeps downward turns negative.
      handleWheel(pixelToCell(at), -3 * notches);
      return 0;
    }
    case WM_CLOSE:
      // The system menu's Close and a close request end the dialog as Cancel.
      onCommand(ID_CANCEL, BN_CLICKED);
      return 0;
    default:
      break;
  }
  return system_.DefWindowProc(window, message, wParam, lParam);
}

// Runs the dialog modally and returns its result. No dialog, a window that could not be made, or
// one destroyed before the dialog ended all count as ID_CANCEL.
int executeDialog(std::unique_ptr<Dialog> dialog, const std::function<void(Dialog&)>& atEnd) {
  if (!dialog) return ID_CANCEL;
  WindowSystem& system = dialog->system();
  if (!dialog->makeWindow()) return ID_CANCEL;
  HWND window = dialog->window();
  HWND owner = dialog->parent();
  // Remembers whether this call disabled the owner: one already disabled, say by an outer dialog,
  // must stay so afterwards.
  bool disabled = owner && system.IsWindowEnabled(owner);
  if (disabled) system.EnableWindow(owner, false);
  struct Restore {
    WindowSystem& system;
    HWND owner;
    bool enable;
    // Runs on leaving the function, also through an exception, and after atEnd. The owner may have
    // been destroyed during the loop, hence the check.
    ~Restore() {
      if (enable && system.IsWindow(owner)) {
        system.EnableWindow(owner, true);
        system.SetActiveWindow(owner);
        system.SetFocus(owner);
      }
    }
  } restore{system, owner, disabled};
  system.ShowWindow(window, SW_SHOWNORMAL);
  system.SetActiveWindow(window);
  system.SetFocus(window);
  system.UpdateWindow(window);
  Dialog& running = *dialog;
  system.RunModalLoop([&] { return !running.ended() && system.IsWindow(window); });
  int result = running.ended() ? running.result() : ID_CANCEL;
  // The window goes before atEnd is called, but the Dialog object lives until the function
  // returns, so atEnd can still read from it.
  dialog->destroy();
  if (atEnd) atEnd(running);
  return result;
}

// Returns only if the user answers Yes; any other answer ends the program with exit code 1.
void showDialogErrorBox(WindowSystem& system, HWND owner, int errorCode) {
  std::string text = "Error code = " + std::to_string(errorCode) + ". Continue?";
  if (system.MessageBox(owner, text, "Application Error", MB_YESNO | MB_ICONSTOP) != IDYES)
    endProgram(1);
}

}  // namespace qwell::platform
