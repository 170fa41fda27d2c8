#pragma once
// SPDX-License-Identifier: MIT
// What the window layer keeps about each class, window, menu and device
// context. Internal to the layer; the program sees only handles.

#include <string>
#include <vector>

#include "platform/cell_grid.h"
#include "platform/window/win_types.h"

namespace qwell::platform {

struct ScrollBarState {
  int min = 0;
  int max = 100;
  int pos = 0;
};

struct WindowRecord {
  HWND handle;
  std::string className;
  UINT classStyle = 0;
  HBRUSH background;
  WNDPROC proc;
  DWORD style = 0;
  std::string title;  // Windows-1252
  HWND parent;        // for child windows
  HWND owner;         // for top-level windows made with a parent
  HMENU menu;         // the menu bar of a top-level window
  int controlId = 0;  // the id of a child window
  HMENU systemMenu;
  RECT rect;  // pixels: on the desktop, or in the parent's client area for a child
  bool visible = false;
  bool enabled = true;
  bool destroying = false;
  RECT update;  // client pixels still to paint
  bool eraseUpdate = false;
  CellGrid surface;  // the client area, one cell per character cell
  ScrollBarState horizontal;
  ScrollBarState vertical;
  // Minimized, the window shows as its icon at the desktop's bottom left;
  // maximized, it fills the desktop with its frame outside it. `normalRect`
  // is where Restore puts it back.
  enum class Placement { Normal, Minimized, Maximized } placement = Placement::Normal;
  RECT normalRect;
  bool maximizedBeforeMinimize = false;
};

// Where the parts of a window lie, in desktop cells.
struct WindowLayout {
  RECT window;
  RECT client;
  bool frame = false;
  int captionRow = -1;
  int menuRow = -1;
  int vbarColumn = -1;  // spans the client's rows
  int hbarRow = -1;     // spans the client's columns
};

struct MenuItem {
  std::string text;  // Windows-1252, '&' marks the underlined letter
  UINT id = 0;
  UINT flags = 0;
  HMENU popup;
};

struct MenuRecord {
  std::vector<MenuItem> items;
};

struct DeviceContext {
  HWND window;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF backColor = RGB(255, 255, 255);
  HGDIOBJ font;
  bool painting = false;
  RECT clip;  // while painting, drawing is kept inside the update area
};

}  // namespace qwell::platform
