#pragma once
// SPDX-License-Identifier: MIT
// The application object: made with a name, initialised once, and its
// main-window hook overridden by the program to set up its windows.

#include <string>
#include <string_view>

#include "platform/window/window_system.h"

namespace qwell::platform {

class Application {
 public:
  Application(WindowSystem& system, std::string_view name) : system_(system), name_(name) {}
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application() = default;

  // Runs the main-window hook; call once after construction.
  void initialize();

  WindowSystem& system() { return system_; }
  const std::string& name() const { return name_; }

 protected:
  virtual void initMainWindow() {}

 private:
  WindowSystem& system_;
  std::string name_;
  bool initialized_ = false;
};

}  // namespace qwell::platform
