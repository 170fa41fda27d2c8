// SPDX-License-Identifier: MIT
// The terminal window's module: the conversation window drawn by the window
// layer on the terminal backend. The terminal is given back on every way
// out; the backend's destructor sees to it before any error is said.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "files/pending_temporary.h"
#include "files/recovery_file.h"
#include "files/recovery_signals.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_guard.h"
#include "shell/modules/window_module.h"
#include "shell/screen_start.h"

namespace qwell {

namespace {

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

// The program's terminal, once standard input and output are found to be one.
std::unique_ptr<platform::Backend> openTerminal(const ScreenRequest& request) {
  if (!platform::terminalAvailable())
    throw platform::ScreenUnavailable("standard input and output must be a terminal");
  // A save cut short by a signal leaves no temporary file, nor does a
  // recovery file cut short by a second signal.
  removePendingTemporaryOnSignals();
  platform::TerminalGuard::setSignalCleanup(removeHalfWrittenFiles);
  platform::TerminalGuard::setCloseFallback(keepUnsavedChangesLate);
  return std::make_unique<platform::TerminalBackend>(request.noColor);
}

}  // namespace

}  // namespace qwell

QWELL_MODULE_ENTRY int qwell_run_window_1(int argc, char** argv) {
  qwell::Screen terminal;
  terminal.open = qwell::openTerminal;
  terminal.failure = "the terminal window failed";
  return qwell::runOnScreen(argc, argv, terminal);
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
