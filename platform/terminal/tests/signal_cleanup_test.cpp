// SPDX-License-Identifier: MIT
// The terminal guard runs the program's cleanup first on a fatal signal.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/terminal/terminal_guard.h"

namespace qwell::platform {
namespace {

int cleanupPipe = -1;

// Safe in a signal handler: one byte on a pipe the test reads.
void sayCleanedUp() {
  char byte = 'c';
  (void)!::write(cleanupPipe, &byte, 1);
}

TEST(SignalCleanup, AFatalSignalRunsTheCleanupAndStillEndsTheProgram) {
  for (int signal : {SIGSEGV, SIGABRT, SIGQUIT}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    if (child == 0) {
      rlimit noCore{0, 0};  // the signals that dump core leave none behind
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::close(fds[0]);
      cleanupPipe = fds[1];
      // A pipe for a terminal: no settings to save, the handlers all the same.
      int terminal[2];
      if (::pipe(terminal) != 0 || !TerminalGuard::install(terminal[0], terminal[1])) ::_exit(3);
      TerminalGuard::setSignalCleanup(sayCleanedUp);
      ::raise(signal);
      ::_exit(0);
    }
    ::close(fds[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    char byte = 0;
    EXPECT_EQ(::read(fds[0], &byte, 1), 1) << strsignal(signal);
    ::close(fds[0]);
    // By the signal itself, or by a sanitizer's handler that had it before.
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << strsignal(signal);
  }
}

}  // namespace
}  // namespace qwell::platform
