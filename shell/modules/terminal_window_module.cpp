// SPDX-License-Identifier: MIT
// The terminal window's module: the conversation window drawn by the window
// layer on the terminal backend. The terminal is given back on every way
// out; the backend's destructor sees to it before any error is reported.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "files/pending_temporary.h"
#include "files/recovery_file.h"
#include "files/recovery_signals.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_guard.h"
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

constexpr int EXIT_NO_TERMINAL = 2;

void removeHalfWrittenFiles() {
  removePendingTemporary();
  abandonRecovery();
}

// The window did not close in time after SIGTERM or SIGHUP: the unsaved
// Dictionary is kept from here, unless the window's own keeping of it, or a
// line's learning, is under way.
bool keepUnsavedChangesLate() {
  // A write that a stalled disk holds is given up after a few seconds (the
  // cleanup then removes its half-written file).
  static int patience = 10;
  if (recoveryUnderWay() || dictionaryChangeUnderWay()) return --patience <= 0;
  writeRecoveryFile();
  return true;
}

int runInTerminal(const CommandLine& commandLine, const char* programPath) {
  if (!platform::terminalAvailable()) {
    writeErrorLine(stderr, "standard input and output must be a terminal");
    return EXIT_NO_TERMINAL;
  }
  // A save cut short by a signal leaves no temporary file, nor does a
  // recovery file cut short by a second signal.
  removePendingTemporaryOnSignals();
  platform::TerminalGuard::setSignalCleanup(removeHalfWrittenFiles);
  platform::TerminalGuard::setCloseFallback(keepUnsavedChangesLate);
  // The backend gives the terminal back as the stack unwinds, before
  // runModuleWindow reports an error.
  platform::TerminalBackend terminal;
  platform::WindowSystemOptions options;
  options.noColor = platform::noColorRequested();
  platform::WindowSystem windows(terminal, &qwellResources(), options);
  return runChat(windows, programPath, windowedStart(commandLine, recoveryFolder()));
}

}  // namespace

}  // namespace qwell

QWELL_MODULE_ENTRY int qwell_run_window_1(int argc, char** argv) {
  return qwell::runModuleWindow(argc, argv, "qwell: the terminal window failed\n",
                                qwell::runInTerminal);
}

QWELL_MODULE_ENTRY int qwell_why_no_window_1(char* reason, std::size_t size) {
  try {
    std::optional<std::string> why = qwell::platform::TerminalBackend::whyNoWindow();
    if (!why) return 0;
    if (size > 0) {
      std::size_t length = std::min(why->size(), size - 1);
      std::memcpy(reason, why->data(), length);
      reason[length] = '\0';
    }
  } catch (...) {
    if (size > 0) std::snprintf(reason, size, "the terminal could not be asked");
  }
  return 1;
}
