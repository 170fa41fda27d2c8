// SPDX-License-Identifier: MIT
// The desktop window's module (qwell --window): the same window layer and
// conversation as in the terminal, drawn in pixels through SDL2.

#include <cstdlib>
#include <memory>
#include <optional>

#include "files/pending_temporary.h"
#include "platform/desktop_window/desktop_window_backend.h"
#include "platform/image/image.h"
#include "resources/qwell_resources.h"
#include "shell/modules/window_module.h"
#include "shell/screen_start.h"

namespace qwell {

namespace {

// The conversation window maximized at its largest, its frames outside the
// window: 80 columns and the vertical scroll bar across; the caption, the
// menu bar, 25 rows and the horizontal scroll bar down. The desktop window
// starts at that size and grows no larger.
constexpr platform::Size MAIN_WINDOW_CELLS{81, 28};
// At its smallest: 16 columns, and 4 rows under the caption and the menu bar.
constexpr platform::Size MAIN_WINDOW_SMALLEST_CELLS{17, 7};

bool displayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return true;
  }
  return false;
}

std::optional<platform::Image> programIcon() {
  const platform::BinaryResource* icon = qwellResources().findIcon("QWELL_ICON");
  if (!icon) return std::nullopt;
  return platform::decodeIco(icon->bytes, 32);
}

std::unique_ptr<platform::Backend> openDesktopWindow(const ScreenRequest& request) {
  if (!displayNamed())
    throw platform::ScreenUnavailable(
        "no desktop to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)");
  platform::DesktopWindowOptions options;
  options.scale = request.commandLine.scale;
  options.cells = MAIN_WINDOW_CELLS;
  options.smallestCells = MAIN_WINDOW_SMALLEST_CELLS;
  options.largestCells = MAIN_WINDOW_CELLS;
  options.icon = programIcon();
  // Throws DesktopWindowError, a screen that cannot be had.
  auto window = std::make_unique<platform::DesktopWindowBackend>(options);
  // After the window: SDL keeps its own handlers for the signals it asks
  // to close, and a save cut short by any other leaves no temporary file.
  removePendingTemporaryOnSignals();
  return window;
}

}  // namespace

}  // namespace qwell

QWELL_MODULE_ENTRY int qwell_run_window_1(int argc, char** argv) {
  qwell::Screen desktop;
  desktop.open = qwell::openDesktopWindow;
  desktop.failure = "the desktop window failed";
  return qwell::runOnScreen(argc, argv, desktop);
}
