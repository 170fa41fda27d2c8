// SPDX-License-Identifier: MIT

#include "shell/screen_start.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>

#include "files/recovery_file.h"
#include "platform/window/window_system.h"
#include "resources/qwell_resources.h"
#include "shell/chat_program.h"
#include "shell/chat_shell.h"
#include "shell/cli/error_output.h"
#include "shell/windowed_start.h"

namespace qwell {

namespace {

// The one place that reads NO_COLOR: the screen and the window system are
// both told from here.
bool noColorRequested() {
  const char* value = std::getenv("NO_COLOR");
  // An empty value counts as unset: NO_COLOR="" keeps the colours, NO_COLOR="1" turns them off.
  return value != nullptr && value[0] != '\0';
}

int converse(const CommandLine& commandLine, const std::string& programPath, const Screen& screen) {
  ScreenRequest request{commandLine, noColorRequested()};
  std::unique_ptr<platform::Backend> backend = screen.open(request);
  platform::WindowSystemOptions options;
  options.noColor = request.noColor;
  // Declared after the backend it refers to, so it is destroyed first, on a normal return and on
  // an exception alike.
  platform::WindowSystem windows(*backend, &qwellResources(), options);
  auto start = windowedStart(commandLine, screen.recoveryFiles ? recoveryFolder() : std::nullopt);
  // start runs before prepare, so prepare finds the command line's choices in the shell. An unset
  // prepare is skipped, since calling an empty std::function throws.
  return runChat(windows, screen.title.empty() ? programPath : screen.title, [&](ChatShell& shell) {
    start(shell);
    if (screen.prepare) screen.prepare(shell);
  });
}

}  // namespace

int runOnScreen(int argc, char** argv, const Screen& screen) {
  // argc may be 0 and argv[0] null, so a fixed name stands in for the path.
  const char* programPath = argc > 0 && argv[0] != nullptr ? argv[0] : "qwell";
  try {
    CommandLine commandLine = parseProgramArguments(argc, argv);
    if (commandLine.action != CommandLine::Action::Converse) {
      writeErrorLine(stderr, commandLine.error);
      return EXIT_USAGE;
    }
    // The backend is gone by the time anything is said below.
    return converse(commandLine, programPath, screen);
  } catch (const platform::ScreenUnavailable& unavailable) {
    writeErrorLine(stderr, unavailable.what());
    return EXIT_NO_SCREEN;
  } catch (const std::bad_alloc&) {
    // Plain ASCII, written without allocating.
    std::fputs("qwell: out of memory\n", stderr);
  } catch (const std::exception& error) {
    // Handlers are tried in order, so this general one has to follow that for std::bad_alloc,
    // which is itself a std::exception.
    writeErrorLine(stderr, error.what());
  } catch (...) {
    writeErrorLine(stderr, screen.failure);
  }
  // Reached only from the handlers that do not return: they end with 1, an unavailable screen with
  // 2.
  return EXIT_FAILED;
}

}  // namespace qwell
