// SPDX-License-Identifier: MIT
// QWELL: the command line and plain mode are here; the conversation window
// comes from a module opened only to draw it (shell/modules/), the terminal
// window's for a terminal and the desktop window's for --window. So plain
// mode maps no library of a screen.

#include <cstdio>
#include <optional>
#include <string>

#include "shell/cli/error_output.h"
#include "shell/cli/program_entry.h"
#include "shell/modules/module_loader.h"
#include "shell/modules/window_module.h"

namespace {

// The refusals' status when the window cannot be drawn, as without a
// terminal or a desktop.
constexpr int EXIT_NO_WINDOW = 2;

// Each module opened at most once, when first needed.
class WindowModules {
 public:
  qwell::WindowModule& terminal() {
    if (!terminal_) terminal_.emplace(qwell::TERMINAL_WINDOW_MODULE);
    return *terminal_;
  }
  qwell::WindowModule& desktop() {
    if (!desktop_) desktop_.emplace(qwell::DESKTOP_WINDOW_MODULE);
    return *desktop_;
  }

 private:
  std::optional<qwell::WindowModule> terminal_;
  std::optional<qwell::WindowModule> desktop_;
};

int runWindow(qwell::WindowModule& module, const std::string& refusal, int argc, char** argv) {
  auto* run = module.find<qwell::RunWindowEntry>(qwell::RUN_WINDOW_ENTRY);
  if (!run) {
    qwell::writeErrorLine(stderr, refusal + ": " + module.error());
    return EXIT_NO_WINDOW;
  }
  return run(argc, argv);
}

}  // namespace

// The command line first; plain mode when standard input or output is no
// terminal, or a terminal that cannot hold the window, else the window.
int main(int argc, char** argv) {
  WindowModules modules;
  return qwell::runQwell(
      argc, argv,
      [&](const qwell::CommandLine& commandLine) {
        if (!commandLine.window) {
          return runWindow(modules.terminal(), "no window in the terminal", argc, argv);
        }
#if QWELL_DESKTOP_WINDOW_BUILT
        return runWindow(modules.desktop(), "no desktop window", argc, argv);
#else
        std::fputs("qwell: this build has no desktop window (it was built without SDL2)\n", stderr);
        return qwell::EXIT_USAGE;
#endif
      },
      [&]() -> std::optional<std::string> {
        // Without its module the question waits for the refusal above.
        auto* why = modules.terminal().find<qwell::WhyNoWindowEntry>(qwell::WHY_NO_WINDOW_ENTRY);
        char reason[256];
        if (why == nullptr || why(reason, sizeof reason) == 0) return std::nullopt;
        return std::string(reason);
      });
}
