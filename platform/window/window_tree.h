#pragma once
// SPDX-License-Identifier: MIT
// The window classes and the window records with their family: parents and
// children in creation order, owners, and the top-level windows from back
// to front. It knows nothing of messages or drawing.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/win_types.h"
#include "platform/window/window_records.h"

namespace qwell::platform {

class WindowTree {
 public:
  // False when the name is empty or taken.
  bool registerClass(const WNDCLASS& windowClass);
  const WNDCLASS* findClass(std::string_view className) const;
  // A copy of the class; false when there is none.
  bool classInfo(std::string_view className, WNDCLASS& out) const;
  // False when there is no such class or a window still uses it.
  bool unregisterClass(std::string_view className);

  // A record for a new window of a registered class, with a handle no
  // other window has, last in creation order and in front of the others
  // when it is top-level; null when there is no such class.
  WindowRecord* add(std::string_view className, DWORD style);
  // The same, for a window made with `style` (WS_VISIBLE is left for
  // showing it), `title`, and `parent`: a child's parent, or the window a
  // top-level window is owned by (its top-level window), which has `menu`.
  WindowRecord* add(std::string_view className, DWORD style, std::string_view title, HWND parent,
                    HMENU menu, int controlId);
  // Forgets a window, whatever it still had.
  void remove(HWND window);

  WindowRecord* find(HWND window);
  const WindowRecord* find(HWND window) const;
  // The top-level window a window sits in (itself when it is one).
  HWND topLevelOf(HWND window) const;
  // A window takes input when it and every window it sits in are enabled.
  bool acceptsInput(HWND window) const;
  // Visible when it and every window it sits in are shown.
  bool isVisible(HWND window) const;
  std::vector<HWND> childWindows(HWND parent) const;  // in creation order
  // Top-level windows, back to front, and every window in creation order.
  const std::vector<HWND>& zOrder() const { return zOrder_; }
  const std::vector<HWND>& creationOrder() const { return creationOrder_; }
  // Puts a top-level window in front; false when it was already there.
  bool bringToFront(HWND window);
  // Windows owned by a window always stay in front of it.
  void raiseOwnedAbove(HWND owner);
  // What the program may ask of a window; empty, none or 0 when there is
  // no such window.
  std::string text(HWND window) const;
  // The parent of a child, the owner of a top-level window.
  HWND parentOf(HWND window) const;
  HWND dialogItem(HWND parent, int controlId) const;
  int controlId(HWND window) const;
  WNDPROC proc(HWND window) const;
  // Gives the window `proc` and returns the one it had.
  WNDPROC replaceProc(HWND window, WNDPROC proc);
  // The window's style with WS_VISIBLE and WS_DISABLED as they are now.
  DWORD style(HWND window) const;
  bool isEnabled(HWND window) const;
  // Calls `visit` with every window record, in handle order.
  void forEach(const std::function<void(WindowRecord&)>& visit);

 private:
  std::map<std::string, WNDCLASS, std::less<>> classes_;
  std::map<std::uint16_t, WindowRecord> windows_;
  std::vector<HWND> zOrder_;  // top-level windows, back to front
  std::vector<HWND> creationOrder_;
  std::uint16_t nextWindow_ = 1;
};

}  // namespace qwell::platform
