// SPDX-License-Identifier: MIT

#include "platform/window/default_proc.h"

#include "platform/window/modal_loops.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

namespace {

// Gives windows their standard behaviour for messages they don't handle themselves. Keys and
// presses on the frame are mostly turned into WM_SYSCOMMAND and sent back to the window, so its
// own procedure can step in before systemCommand acts; menus, moves, sizing and scroll bars run in
// tracking loops. Closing takes two steps, SC_CLOSE to WM_CLOSE to DestroyWindow, and a window can
// stop it at either.
bool closeAllowed(WindowSystem& system, HWND window) {
  if (!(system.GetWindowStyle(window) & WS_SYSMENU)) return true;
  HMENU menu = system.GetSystemMenu(window, false);
  int state = system.GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
  // A negative state means that the menu has no Close item, which forbids closing just as a grayed
  // one does.
  return state >= 0 && !(state & (MF_GRAYED | MF_DISABLED));
}

// The parts that start a move or a sizing: the caption, the four edges and the four corners.
bool isFrame(int hit) {
  switch (hit) {
    case HTCAPTION:
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTBOTTOM:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
      return true;
    default:
      return false;
  }
}

}  // namespace

LRESULT DefaultProcedure::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!system_.IsWindow(window)) return 0;
  HWND top = tree_.topLevelOf(window);
  switch (message) {
    case WM_CLOSE:
      system_.DestroyWindow(window);
      return 0;
    case WM_SETTEXT:
      if (WindowRecord* record = tree_.find(window)) {
        // `lParam` carries a pointer to a zero-terminated string; null clears the title.
        record->title = lParam ? reinterpret_cast<const char*>(lParam) : "";
        view_.markDirty();
      }
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      system_.BeginPaint(window, paint);
      system_.EndPaint(window, paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      const WindowRecord* record = tree_.find(window);
      // Without a background brush nothing is filled, and 0 tells the sender so.
      if (!record || !record->background) return 0;
      RECT client;
      system_.GetClientRect(window, client);
      system_.FillRect(HDC{WORD(wParam)}, client, record->background);
      return 1;
    }
    case WM_SYSKEYDOWN:
      if (system_.IsIconic(top) && wParam == VK_RETURN) {
        system_.SendMessage(top, WM_SYSCOMMAND, SC_RESTORE, 0);
      } else if (wParam == VK_F4 && (lParam & (LPARAM(1) << 29))) {
        // Bit 29 of `lParam` says that Alt is held, so F4 alone does nothing here. A grayed Close
        // item blocks the key as well.
        if (closeAllowed(system_, top)) system_.SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (wParam == VK_F10 || wParam == VK_MENU) {
        system_.SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      // What is typed to an icon goes nowhere, except Alt+Space.
      if (system_.IsIconic(top) && !(lParam & (LPARAM(1) << 29))) return 0;
      // The character goes along as `lParam`, where systemCommand takes a space for the system
      // menu and anything else but 0 for a menu letter.
      system_.SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, LPARAM(wParam & 0xFF));
      return 0;
    case WM_SYSCOMMAND:
      return systemCommand(window, wParam, lParam);
    case WM_NCLBUTTONDOWN:
      // The message's point is in pixels, while the tracking loops take cells.
      return pressOnFrame(
          window, int(wParam),
          {LOWORD(lParam) / WindowSystem::CELL_WIDTH, HIWORD(lParam) / WindowSystem::CELL_HEIGHT});
    default:
      return 0;
  }
}

LRESULT DefaultProcedure::systemCommand(HWND window, WPARAM command, LPARAM lParam) {
  HWND top = tree_.topLevelOf(window);
  // SC_MOVE and SC_SIZE do nothing for a minimized or maximized window.
  bool normal = !system_.IsIconic(window) && !system_.IsZoomed(window);
  // The low four bits of a system command are reserved in Win32 and have to be masked off before
  // comparing.
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      // Sent as a message instead of destroying the window here, so that its procedure can ask or
      // refuse.
      system_.SendMessage(window, WM_CLOSE, 0, 0);
      break;
    case SC_KEYMENU:
      if (lParam == ' ')
        trackMenu(system_, placement_, top, 0, true, std::nullopt, std::nullopt);
      else if (lParam == 0)
        trackMenu(system_, placement_, top, 1, false, std::nullopt, std::nullopt);
      else
        trackMenu(system_, placement_, top, 1, false, std::uint8_t(lParam), std::nullopt);
      break;
    case SC_MOVE:
      if (normal) trackMoveSize(system_, placement_, window, HTCAPTION, std::nullopt);
      break;
    case SC_SIZE:
      // No press began this, so there is no starting cell, and the bottom right corner stands for
      // the edge being sized.
      if (normal) trackMoveSize(system_, placement_, window, HTBOTTOMRIGHT, std::nullopt);
      break;
    case SC_MINIMIZE:
      system_.ShowWindow(window, SW_MINIMIZE);
      break;
    case SC_MAXIMIZE:
      system_.ShowWindow(window, SW_SHOWMAXIMIZED);
      break;
    case SC_RESTORE:
      system_.ShowWindow(window, SW_RESTORE);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT DefaultProcedure::pressOnFrame(HWND window, int hit, POINT cell) {
  HWND top = tree_.topLevelOf(window);
  // An icon opens its system menu; a double click on it restores it.
  if (system_.IsIconic(window)) {
    trackMenu(system_, placement_, top, 0, true, std::nullopt, std::nullopt);
    return 0;
  }
  // A maximized window is neither moved nor sized.
  if (system_.IsZoomed(window) && isFrame(hit)) return 0;
  if (isFrame(hit)) {
    trackMoveSize(system_, placement_, window, hit, cell);
    return 0;
  }
  switch (hit) {
    case HTMINBUTTON:
      system_.SendMessage(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    case HTMAXBUTTON:
      // The same button restores a window that is already maximized.
      system_.SendMessage(window, WM_SYSCOMMAND,
                          system_.IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, 0);
      break;
    case HTSYSMENU:
      trackMenu(system_, placement_, top, 0, true, std::nullopt, std::nullopt);
      break;
    case HTCLOSE:
      // Checked before sending, since systemCommand doesn't test the Close item itself.
      if (closeAllowed(system_, window)) system_.SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case HTMENU:
      // No menu index is known here, so -1 is passed along with the pressed cell.
      trackMenu(system_, placement_, top, -1, true, std::nullopt, cell);
      break;
    case HTVSCROLL:
      trackScrollBar(system_, window, SB_VERT, cell);
      break;
    case HTHSCROLL:
      trackScrollBar(system_, window, SB_HORZ, cell);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace qwell::platform
