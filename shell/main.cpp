// SPDX-License-Identifier: MIT
// QWELL in the terminal: the conversation window drawn by the window layer
// on the terminal backend. The terminal is given back on every way out; the
// backend's destructor sees to it before any error is reported.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "files/pending_temporary.h"
#include "files/recovery_file.h"
#include "files/recovery_signals.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_guard.h"
#include "platform/window/window_system.h"
#include "resources/qwell_resources.h"
#include "shell/chat_program.h"
#include "shell/cli/error_output.h"
#include "shell/cli/program_entry.h"
#include "shell/cli/windowed_start.h"
#include "shell/desktop_window_run.h"

namespace {

constexpr int EXIT_NO_TERMINAL = 2;
constexpr int EXIT_FATAL = 1;

void removeHalfWrittenFiles() {
  qwell::removePendingTemporary();
  qwell::abandonRecovery();
}

// The window did not close in time after SIGTERM or SIGHUP: the unsaved
// Dictionary is kept from here, unless the window's own keeping of it, or a
// line's learning, is under way.
bool keepUnsavedChangesLate() {
  // A write that a stalled disk holds is given up after a few seconds (the
  // cleanup then removes its half-written file).
  static int patience = 10;
  if (qwell::recoveryUnderWay() || qwell::dictionaryChangeUnderWay()) return --patience <= 0;
  qwell::writeRecoveryFile();
  return true;
}

bool noColorWanted() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

int runWindowed(const qwell::CommandLine& commandLine, const char* programPath) {
  using namespace qwell;
  if (!platform::terminalAvailable()) {
    writeErrorLine(stderr, "standard input and output must be a terminal");
    return EXIT_NO_TERMINAL;
  }
  // A save cut short by a signal leaves no temporary file, nor does a
  // recovery file cut short by a second signal.
  removePendingTemporaryOnSignals();
  platform::TerminalGuard::setSignalCleanup(removeHalfWrittenFiles);
  platform::TerminalGuard::setCloseFallback(keepUnsavedChangesLate);
  try {
    int exitCode;
    {
      platform::TerminalBackend terminal;
      platform::WindowSystemOptions options;
      options.noColor = noColorWanted();
      platform::WindowSystem windows(terminal, &qwellResources(), options);
      exitCode = runChat(windows, programPath, windowedStart(commandLine, recoveryFolder()));
    }
    return exitCode;
  } catch (const std::bad_alloc&) {
    // Plain ASCII, written without allocating.
    std::fputs("qwell: out of memory\n", stderr);
  } catch (const std::exception& error) {
    writeErrorLine(stderr, error.what());
  }
  return EXIT_FATAL;
}

}  // namespace

// The command line first; plain mode when standard input or output is no
// terminal, or a terminal that cannot hold the window, else the window.
int main(int argc, char** argv) {
  const char* programPath = argc > 0 && argv[0] != nullptr ? argv[0] : "qwell";
  return qwell::runQwell(
      argc, argv,
      [programPath](const qwell::CommandLine& commandLine) {
        if (commandLine.window) return qwell::runInDesktopWindow(commandLine, programPath);
        return runWindowed(commandLine, programPath);
      },
      [] { return qwell::platform::TerminalBackend::whyNoWindow(); });
}
