// SPDX-License-Identifier: MIT

#include <cctype>

#include "platform/window/window_system.h"

namespace qwell::platform {

namespace {

bool closeAllowed(WindowSystem& system, HWND window) {
  if (!(system.GetWindowStyle(window) & WS_SYSMENU)) return true;
  HMENU menu = system.GetSystemMenu(window, false);
  int state = system.GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
  return state >= 0 && !(state & (MF_GRAYED | MF_DISABLED));
}

}  // namespace

// What a window does with the messages its own procedure leaves alone:
// closing, painting the background, and the menu, move, size and scroll
// bar handling that the desktop gives every window.
LRESULT WindowSystem::DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(window)) return 0;
  HWND top = topLevelOf(window);
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SETTEXT:
      if (WindowRecord* record = find(window)) {
        record->title = lParam ? reinterpret_cast<const char*>(lParam) : "";
        markDirty();
      }
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, paint);
      EndPaint(window, paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      const WindowRecord* record = find(window);
      if (!record || !record->background) return 0;
      RECT client;
      GetClientRect(window, client);
      FillRect(HDC{WORD(wParam)}, client, record->background);
      return 1;
    }
    case WM_SYSKEYDOWN:
      if (IsIconic(top) && wParam == VK_RETURN) {
        SendMessage(top, WM_SYSCOMMAND, SC_RESTORE, 0);
      } else if (wParam == VK_F4 && (lParam & (LPARAM(1) << 29))) {
        if (closeAllowed(*this, top)) SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (wParam == VK_F10 || wParam == VK_MENU) {
        SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      // What is typed to an icon goes nowhere, except Alt+Space.
      if (IsIconic(top) && !(lParam & (LPARAM(1) << 29))) return 0;
      SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, LPARAM(wParam & 0xFF));
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          SendMessage(window, WM_CLOSE, 0, 0);
          break;
        case SC_KEYMENU:
          if (lParam == ' ')
            trackMenu(window, 0, true, std::nullopt, std::nullopt);
          else if (lParam == 0)
            trackMenu(window, 1, false, std::nullopt, std::nullopt);
          else
            trackMenu(window, 1, false, std::uint8_t(lParam), std::nullopt);
          break;
        case SC_MOVE:
          if (!IsIconic(window) && !IsZoomed(window))
            trackMoveSize(window, HTCAPTION, std::nullopt);
          break;
        case SC_SIZE:
          if (!IsIconic(window) && !IsZoomed(window))
            trackMoveSize(window, HTBOTTOMRIGHT, std::nullopt);
          break;
        case SC_MINIMIZE:
          ShowWindow(window, SW_MINIMIZE);
          break;
        case SC_MAXIMIZE:
          ShowWindow(window, SW_SHOWMAXIMIZED);
          break;
        case SC_RESTORE:
          ShowWindow(window, SW_RESTORE);
          break;
        default:
          break;
      }
      return 0;
    case WM_NCLBUTTONDOWN: {
      POINT cell{LOWORD(lParam) / CELL_WIDTH, HIWORD(lParam) / CELL_HEIGHT};
      // An icon opens its system menu; a double click on it restores it.
      if (IsIconic(window)) {
        trackMenu(window, 0, true, std::nullopt, std::nullopt);
        return 0;
      }
      // A maximized window is neither moved nor sized.
      if (IsZoomed(window) && wParam != HTSYSMENU && wParam != HTCLOSE && wParam != HTMENU &&
          wParam != HTVSCROLL && wParam != HTHSCROLL && wParam != HTMINBUTTON &&
          wParam != HTMAXBUTTON)
        return 0;
      switch (int(wParam)) {
        case HTMINBUTTON:
          SendMessage(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
          break;
        case HTMAXBUTTON:
          SendMessage(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, 0);
          break;
        case HTCAPTION:
        case HTLEFT:
        case HTRIGHT:
        case HTTOP:
        case HTBOTTOM:
        case HTTOPLEFT:
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT:
          trackMoveSize(window, int(wParam), cell);
          break;
        case HTSYSMENU:
          trackMenu(window, 0, true, std::nullopt, std::nullopt);
          break;
        case HTCLOSE:
          if (closeAllowed(*this, window)) SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
          break;
        case HTMENU:
          trackMenu(window, -1, true, std::nullopt, cell);
          break;
        case HTVSCROLL:
          trackScrollBar(window, SB_VERT, cell);
          break;
        case HTHSCROLL:
          trackScrollBar(window, SB_HORZ, cell);
          break;
        default:
          break;
      }
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace qwell::platform
