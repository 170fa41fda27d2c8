#pragma once
// SPDX-License-Identifier: MIT
// Keeps the terminal usable whatever way the program ends. It saves the
// terminal's settings before the program changes them and puts them back,
// with the bytes that undo what the program switched on (mouse reports,
// bracketed paste, the alternate screen), on exit(), std::terminate and
// every catchable signal that ends the program, without ever waiting for a
// terminal that takes no output. SIGTSTP gives the terminal back in the
// same way before the program stops. SIGWINCH, SIGTERM, SIGHUP
// and SIGCONT become bytes on a pipe that the event loop watches, so that
// they are handled where it is safe.
//
// The signal handlers need process-wide state; it lives in this file alone.

#include <string_view>

namespace qwell::platform {

// Resume: the program goes on after a stop; the terminal is to be set up
// and drawn again.
enum class TerminalSignal : char { Resize = 'W', Close = 'C', Resume = 'R' };

class TerminalGuard {
 public:
  // Saves the settings of `inputFd` and installs the handlers. One guard at
  // a time; false when one is already installed or the pipe cannot be made.
  static bool install(int inputFd, int outputFd);
  // The bytes written to `outputFd` when the terminal is restored.
  static void setRestoreBytes(std::string_view bytes);
  // Restores the terminal now, once: later calls do nothing. Safe in a
  // signal handler.
  static void restore();
  // Run first by a signal that ends the program, before the terminal is
  // restored; it must be safe in a signal handler.
  static void setSignalCleanup(void (*cleanup)());
  // SIGTERM and SIGHUP ask the event loop to close; when the program has
  // not ended half a second later (a loop stuck writing to a terminal that
  // takes nothing), the guard runs this, then the cleanup, restores the
  // terminal and ends the program with 255. The fallback returns false to
  // ask for another half second. A second SIGTERM or SIGHUP ends the program so at once,
  // without the fallback. Safe in a signal handler, as the cleanup.
  static void setCloseFallback(bool (*fallback)());
  // Whether a signal has asked the program to close.
  static bool closing();
  // Puts the previous handlers back, after an orderly restore.
  static void uninstall();
  // The read end of the signal pipe (-1 when not installed); each byte is a
  // TerminalSignal.
  static int signalFd();
};

}  // namespace qwell::platform
