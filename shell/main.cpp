// QWELL in the terminal: the conversation window drawn by the window layer
// on the terminal backend. The terminal is given back on every way out; the
// backend's destructor sees to it before any error is reported.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "platform/terminal/terminal_backend.h"
#include "platform/window/window_system.h"
#include "resources/qwell_resources.h"
#include "shell/chat_program.h"

namespace {

constexpr int EXIT_NO_TERMINAL = 2;
constexpr int EXIT_FATAL = 1;

bool noColorWanted() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

}  // namespace

int main(int, char** argv) {
  using namespace qwell;
  if (!platform::terminalAvailable()) {
    std::fputs("qwell: standard input and output must be a terminal\n", stderr);
    return EXIT_NO_TERMINAL;
  }
  try {
    int exitCode;
    {
      platform::TerminalBackend terminal;
      platform::WindowSystemOptions options;
      options.noColor = noColorWanted();
      platform::WindowSystem windows(terminal, &qwellResources(), options);
      exitCode = runChat(windows, argv[0] != nullptr ? argv[0] : "qwell");
    }
    return exitCode;
  } catch (const std::bad_alloc&) {
    std::fputs("qwell: out of memory\n", stderr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qwell: %s\n", error.what());
  }
  return EXIT_FATAL;
}
