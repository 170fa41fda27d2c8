// SPDX-License-Identifier: MIT
// Any sequence of keys, mouse events, resizes, pastes and close requests,
// given to a desktop with a menu window, an owned pop-up with a child and
// message boxes, must leave the layer sound.

#include <cstddef>
#include <cstdint>

#include "platform/window/headless_backend.h"
#include "platform/window/program_end.h"
#include "platform/window/window_system.h"

namespace {

using namespace qwell::platform;

// Turns fuzzer input into a list of events and plays them to a small desktop of windows until the
// program quits or an exception ends it. `eventFrom` takes as many bytes as its event needs, and
// `Bytes` gives zeros past the end, so input of any length makes whole events. All events are
// queued in the backend before the window system exists, and the message loop then consumes them.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

InputEvent eventFrom(Bytes& bytes) {
  std::uint8_t kind = bytes.next();
  // Two of the six kinds are mouse events, which makes those twice as likely as each of the
  // others.
  switch (kind % 6) {
    case 0: {
      KeyEvent key;
      key.key = Key(bytes.next() % (int(Key::F12) + 1));
      std::uint8_t flags = bytes.next();
      // Flag 8 lifts the character out of the byte range: 0x41 becomes 0x2041.
      key.ch = key.key == Key::Char ? char32_t(bytes.next() | ((flags & 8) ? 0x2000 : 0)) : 0;
      key.shift = flags & 1;
      key.ctrl = flags & 2;
      key.alt = flags & 4;
      return key;
    }
    case 1:
    case 2: {
      MouseEvent mouse;
      // Positions reach 109 by 49, past the starting desktop of 40 by 16, so some events fall
      // outside it.
      mouse.x = bytes.next() % 110;
      mouse.y = bytes.next() % 50;
      std::uint8_t how = bytes.next();
      mouse.button = MouseButton(how % 6);
      // One byte picks both: 13 gives button 1 and action 2.
      mouse.action = MouseAction((how / 6) % 3);
      return mouse;
    }
    case 3:
      // Sizes start at 1, since a resize to less is ignored by the desktop.
      return ResizeEvent{1 + bytes.next() % 120, 1 + bytes.next() % 50};
    case 4: {
      std::u32string text;
      for (int n = bytes.next() % 8; n > 0; --n) text += char32_t(bytes.next());
      return PasteEvent{text};
    }
    default:
      return CloseRequestEvent{};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  HeadlessBackend backend({40, 16});
  while (!bytes.empty()) backend.push(eventFrom(bytes));

  WindowSystem system(backend);
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpszClassName = "Fuzz";
  wc.hbrBackground = system.GetStockObject(BLACK_BRUSH);
  // Declared before the procedure, which captures it by reference. It is assigned only when
  // `CreateWindow` returns, so messages sent during creation do not see the new handle in it.
  HWND main;
  wc.lpfnWndProc = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    // Command 1 is the "&Ask" item, so choosing it runs a message box from inside a message.
    if (m == WM_COMMAND && wp == 1)
      system.MessageBox(w, "Sure?", "Question", MB_YESNO | MB_ICONQUESTION);
    if (m == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = system.BeginPaint(w, ps);
      // The text mixes a control byte, one from 0x80 to 0x9F and 0xFF with plain letters.
      system.TextOut(dc, 0, 0, "\x01\x80\xff text");
      system.EndPaint(w, ps);
      return 0;
    }
    // Only the main window ends the loop; the pop-up and its child may be destroyed without that.
    if (m == WM_DESTROY && w == main) system.PostQuitMessage(255);
    return system.DefWindowProc(w, m, wp, lp);
  };
  system.RegisterClass(wc);
  main = system.CreateWindow("Fuzz", "Main", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL,
                             CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, {}, {}, system.instance());
  HMENU bar = system.CreateMenu();
  HMENU file = system.CreateMenu();
  system.AppendMenu(file, MF_ENABLED, 1, "&Ask");
  system.AppendMenu(file, MF_SEPARATOR, 0, "");
  system.AppendMenu(file, MF_GRAYED, 2, "&Grey");
  system.AppendMenu(bar, MF_POPUP, 0, "&File", file);
  system.AppendMenu(bar, MF_ENABLED, 3, "&Now");
  system.SetMenu(main, bar);
  system.ShowWindow(main, SW_SHOW);
  HWND note = system.CreateWindow("Fuzz", "Note", WS_POPUP | WS_CAPTION | WS_VISIBLE, 64, 64, 160,
                                  64, main, {}, system.instance());
  system.CreateWindow("Fuzz", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER, 0, 0, 80, 48,
                      note, {}, system.instance(), 5);
  system.CreateCaret(main, {}, 8, 2);
  system.ShowCaret(main);
  // A run may end by the quit message or by either exception, and all three count as normal.
  try {
    MSG msg;
    while (system.GetMessage(msg, {}, 0, 0)) {
      system.TranslateMessage(msg);
      system.DispatchMessage(msg);
    }
  } catch (const InputExhausted&) {
  } catch (const qwell::ProgramEnd&) {
  }
  return 0;
}
