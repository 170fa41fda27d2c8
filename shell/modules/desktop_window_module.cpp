// SPDX-License-Identifier: MIT
// The desktop window's module (qwell --window): the same window layer and
// conversation as in the terminal, drawn in pixels through SDL2.

#include <cstdio>
#include <cstdlib>

#include "files/pending_temporary.h"
#include "files/recovery_file.h"
#include "platform/desktop_window/desktop_window_backend.h"
#include "platform/image/image.h"
#include "platform/window/theme.h"
#include "platform/window/window_system.h"
#include "resources/qwell_resources.h"
#include "shell/chat_program.h"
#include "shell/cli/error_output.h"
#include "shell/cli/windowed_start.h"
#include "shell/modules/module_entry.h"
#include "shell/modules/window_module.h"

namespace qwell {

namespace {

constexpr int EXIT_NO_DISPLAY = 2;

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

// The exit code: the program's own, or 2 when no desktop window can be
// opened (runModuleWindow makes any other error 1).
int runInDesktopWindow(const CommandLine& commandLine, const char* programPath) {
  if (!displayNamed()) {
    std::fputs("qwell: no desktop to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)\n",
               stderr);
    return EXIT_NO_DISPLAY;
  }
  try {
    platform::DesktopWindowOptions options;
    options.scale = commandLine.scale;
    options.cells = MAIN_WINDOW_CELLS;
    options.smallestCells = MAIN_WINDOW_SMALLEST_CELLS;
    options.largestCells = MAIN_WINDOW_CELLS;
    options.icon = programIcon();
    platform::DesktopWindowBackend window(options);
    // After the window: SDL keeps its own handlers for the signals it asks
    // to close, and a save cut short by any other leaves no temporary file.
    removePendingTemporaryOnSignals();
    platform::WindowSystemOptions windowOptions;
    windowOptions.noColor = platform::noColorRequested();
    platform::WindowSystem windows(window, &qwellResources(), windowOptions);
    return runChat(windows, programPath, windowedStart(commandLine, recoveryFolder()));
  } catch (const platform::DesktopWindowError& error) {
    writeErrorLine(stderr, error.what());
    return EXIT_NO_DISPLAY;
  }
}

}  // namespace

}  // namespace qwell

QWELL_MODULE_ENTRY int qwell_run_window_1(int argc, char** argv) {
  return qwell::runModuleWindow(argc, argv, "qwell: the desktop window failed\n",
                                qwell::runInDesktopWindow);
}
