// SPDX-License-Identifier: MIT
// A build without SDL2 or the console fonts has no desktop window.

#include <cstdio>

#include "shell/desktop_window_run.h"

namespace qwell {

int runInDesktopWindow(const CommandLine&, const char*) {
  std::fputs("qwell: this build has no desktop window (it was built without SDL2)\n", stderr);
  return EXIT_USAGE;
}

}  // namespace qwell
