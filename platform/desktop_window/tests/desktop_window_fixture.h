#pragma once
// SPDX-License-Identifier: MIT
// A desktop window in SDL's offscreen video driver, skipped where SDL cannot
// open one even there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/desktop_window/desktop_window_backend.h"

namespace qwell::platform::testing {

class DesktopWindowTest : public ::testing::Test {
 protected:
  // A window of `cells` at `scale`.
  void open(Size cells, int scale) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DesktopWindowOptions options;
    options.cells = cells;
    options.scale = scale;
    try {
      window = std::make_unique<DesktopWindowBackend>(options);
    } catch (const DesktopWindowError& error) {
      GTEST_SKIP() << error.what();
    }
  }

  std::unique_ptr<DesktopWindowBackend> window;
};

}  // namespace qwell::platform::testing
