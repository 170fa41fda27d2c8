#pragma once
// SPDX-License-Identifier: MIT
// The basic types of the window layer's programming interface: handles,
// message parameters, rectangles and colours, under the names the program
// uses for them.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace qwell::platform {

using UINT = std::uint32_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;

// A handle names one object of the layer; 0 names none. Each kind of object
// has its own handle type so that they cannot be mixed up.
template <class Kind>
struct Handle {
  std::uint16_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

using HWND = Handle<struct WindowKind>;
using HMENU = Handle<struct MenuKind>;
using HDC = Handle<struct DeviceContextKind>;
using HGDIOBJ = Handle<struct GdiObjectKind>;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HICON = Handle<struct IconKind>;
using HCURSOR = Handle<struct CursorKind>;
using HINSTANCE = Handle<struct InstanceKind>;
using HBITMAP = Handle<struct BitmapKind>;

constexpr WORD LOWORD(LPARAM value) {
  return WORD(std::uintptr_t(value) & 0xFFFF);
}
constexpr WORD HIWORD(LPARAM value) {
  return WORD((std::uintptr_t(value) >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELONG(WORD low, WORD high) {
  return LPARAM(DWORD(low) | (DWORD(high) << 16));
}
constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr std::uint8_t GetRValue(COLORREF c) {
  return std::uint8_t(c & 0xFF);
}
constexpr std::uint8_t GetGValue(COLORREF c) {
  return std::uint8_t((c >> 8) & 0xFF);
}
constexpr std::uint8_t GetBValue(COLORREF c) {
  return std::uint8_t((c >> 16) & 0xFF);
}

struct POINT {
  int x = 0;
  int y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

// Pixel rectangles, right and bottom exclusive.
struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  friend bool operator==(const RECT&, const RECT&) = default;
};

inline RECT unionRect(const RECT& a, const RECT& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}
inline RECT intersectRect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return r.empty() ? RECT{} : r;
}

// A window procedure. A std::function, so that a procedure can carry the
// state of the object it belongs to.
using WNDPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  std::string lpszMenuName;
  std::string lpszClassName;
};

struct MSG {
  HWND hwnd;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
  // For key messages: the character the key types (Windows-1252, 0 for
  // none) and whether Ctrl and Shift were down, for TranslateMessage and
  // GetKeyState.
  std::uint8_t typedChar = 0;
  bool hasChar = false;
  bool ctrlDown = false;
  bool shiftDown = false;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase = 0;
  RECT rcPaint;
};

struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
};

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

}  // namespace qwell::platform
