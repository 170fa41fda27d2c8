// SPDX-License-Identifier: MIT

#include "platform/window/application.h"

namespace qwell::platform {

// Runs initMainWindow once, setting the flag first so that nested calls return.
void Application::initialize() {
  if (initialized_) return;
  initialized_ = true;
  initMainWindow();
}

}  // namespace qwell::platform
