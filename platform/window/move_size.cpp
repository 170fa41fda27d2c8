// SPDX-License-Identifier: MIT

#include <algorithm>

#include "platform/window/modal_loops.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

namespace {

constexpr int CELL_WIDTH = WindowSystem::CELL_WIDTH;
constexpr int CELL_HEIGHT = WindowSystem::CELL_HEIGHT;

bool movesLeft(int hit) {
  return hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
}
bool movesRight(int hit) {
  return hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
}
bool movesTop(int hit) {
  return hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
}
bool movesBottom(int hit) {
  return hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
}

}  // namespace

// Moving a window by its title bar, or sizing it by its frame, with the
// mouse or (from the system menu) with the arrow keys. The window follows
// at once, stays on the desktop and keeps within its tracking sizes.
void trackMoveSize(WindowSystem& system, WindowPlacement& placement, HWND window, int hit,
                   std::optional<POINT> pressCell) {
  if (!system.IsWindow(window) || (system.GetWindowStyle(window) & WS_CHILD)) return;
  if (hit != HTCAPTION && !(system.GetWindowStyle(window) & WS_THICKFRAME)) return;
  MINMAXINFO info;
  placement.fillMinMaxInfo(window, info);
  RECT start;
  system.GetWindowRect(window, start);
  const Size desktop = system.desktopSize();
  const int deskW = desktop.width * CELL_WIDTH, deskH = desktop.height * CELL_HEIGHT;
  const int minW = std::min(info.ptMinTrackSize.x, deskW),
            minH = std::min(info.ptMinTrackSize.y, deskH);
  const int maxW = std::max(minW, std::min(info.ptMaxTrackSize.x, deskW));
  const int maxH = std::max(minH, std::min(info.ptMaxTrackSize.y, deskH));

  auto apply = [&](int dx, int dy) {
    RECT r = start;
    if (hit == HTCAPTION) {
      r.left = std::clamp(start.left + dx, 0, std::max(0, deskW - start.width()));
      r.top = std::clamp(start.top + dy, 0, std::max(0, deskH - start.height()));
      r.right = r.left + start.width();
      r.bottom = r.top + start.height();
    } else {
      if (movesRight(hit))
        r.right =
            std::clamp(start.right + dx, start.left + minW, std::min(deskW, start.left + maxW));
      if (movesLeft(hit))
        r.left = std::clamp(start.left + dx, std::max(0, start.right - maxW), start.right - minW);
      if (movesBottom(hit))
        r.bottom =
            std::clamp(start.bottom + dy, start.top + minH, std::min(deskH, start.top + maxH));
      if (movesTop(hit))
        r.top = std::clamp(start.top + dy, std::max(0, start.bottom - maxH), start.bottom - minH);
    }
    system.MoveWindow(window, r.left, r.top, r.width(), r.height(), true);
  };

  if (pressCell) {
    system.runInputLoop(window, [&](const RoutedInput& input) {
      if (!system.IsWindow(window)) return false;
      // A key ends the drag, since the release may never come: Esc puts the
      // window back, any other key leaves it where it is.
      if (auto* key = std::get_if<KeyEvent>(&input)) {
        if (key->key == Key::Escape)
          system.MoveWindow(window, start.left, start.top, start.width(), start.height(), true);
        return false;
      }
      auto* mouse = std::get_if<RoutedMouse>(&input);
      if (mouse->action == MouseAction::Move || mouse->action == MouseAction::Release)
        apply((mouse->x - pressCell->x) * CELL_WIDTH, (mouse->y - pressCell->y) * CELL_HEIGHT);
      return mouse->action == MouseAction::Move;
    });
    return;
  }
  if (hit != HTCAPTION) hit = HTBOTTOMRIGHT;
  int dx = 0, dy = 0;
  system.runInputLoop(window, [&](const RoutedInput& input) {
    auto* key = std::get_if<KeyEvent>(&input);
    if (!key || !system.IsWindow(window)) return system.IsWindow(window);
    switch (key->key) {
      case Key::Left:
        dx -= CELL_WIDTH;
        break;
      case Key::Right:
        dx += CELL_WIDTH;
        break;
      case Key::Up:
        dy -= CELL_HEIGHT;
        break;
      case Key::Down:
        dy += CELL_HEIGHT;
        break;
      case Key::Enter:
        return false;
      case Key::Escape:
        system.MoveWindow(window, start.left, start.top, start.width(), start.height(), true);
        return false;
      default:
        return true;
    }
    apply(dx, dy);
    // Keep the offsets where the window could follow them.
    RECT now;
    system.GetWindowRect(window, now);
    if (hit == HTCAPTION) {
      dx = now.left - start.left;
      dy = now.top - start.top;
    } else {
      dx = now.right - start.right;
      dy = now.bottom - start.bottom;
    }
    return true;
  });
}

// A press on a scroll bar: the arrows scroll a line, the track a page, and
// the thumb is dragged, with its place sent as the position at the end.
void trackScrollBar(WindowSystem& system, HWND window, int bar, POINT pressCell) {
  std::optional<WindowLayout> place = system.windowLayout(window);
  if (!place) return;
  const WindowLayout& layout = *place;
  bool vertical = bar == SB_VERT;
  UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
  int first = vertical ? layout.client.top : layout.client.left;
  int cells = vertical ? layout.client.height() : layout.client.width();
  int along = (vertical ? pressCell.y : pressCell.x) - first;
  int length = cells - 2;
  ScrollBarState state;
  system.GetScrollRange(window, bar, state.min, state.max);
  state.pos = system.GetScrollPos(window, bar);

  auto send = [&](int code, int pos) {
    system.SendMessage(window, message, WPARAM(code), MAKELONG(WORD(pos), 0));
  };
  if (along <= 0 || along >= cells - 1 || length <= 0) {
    send(along <= 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    send(SB_ENDSCROLL, 0);
    return;
  }
  int thumb = DesktopView::thumbCell(state, length, state.pos);
  if (along - 1 != thumb) {
    send(along - 1 < thumb ? SB_PAGEUP : SB_PAGEDOWN, 0);
    send(SB_ENDSCROLL, 0);
    return;
  }
  auto posAt = [&](int cell) {
    int index = std::clamp(cell - first - 1, 0, length - 1);
    if (length <= 1 || state.max <= state.min) return state.min;
    return state.min +
           int((long(index) * (state.max - state.min) + (length - 1) / 2) / (length - 1));
  };
  DesktopView& view = system.desktopView();
  view.dragThumb({window, bar, state.pos});
  struct Cleanup {
    DesktopView& view;
    ~Cleanup() {
      view.dragThumb({});
      view.markDirty();
    }
  } cleanup{view};
  const int startPos = state.pos;
  system.runInputLoop(window, [&](const RoutedInput& input) {
    if (!system.IsWindow(window)) return false;
    // A key ends the drag, since the release may never come: Esc puts the
    // thumb back, any other key leaves it where it was dragged.
    if (auto* key = std::get_if<KeyEvent>(&input)) {
      int pos = key->key == Key::Escape ? startPos : view.thumbDrag().pos;
      view.dragThumb({});
      send(SB_THUMBPOSITION, pos);
      send(SB_ENDSCROLL, 0);
      return false;
    }
    auto* mouse = std::get_if<RoutedMouse>(&input);
    int pos = posAt(vertical ? mouse->y : mouse->x);
    if (mouse->action == MouseAction::Move) {
      if (pos != view.thumbDrag().pos) {
        view.dragThumb({window, bar, pos});
        send(SB_THUMBTRACK, pos);
      }
      return true;
    }
    view.dragThumb({});
    send(SB_THUMBPOSITION, pos);
    send(SB_ENDSCROLL, 0);
    return false;
  });
}

}  // namespace qwell::platform
