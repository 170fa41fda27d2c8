// SPDX-License-Identifier: MIT

#include "platform/terminal/terminal_guard.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace qwell::platform {

namespace {

// Fatal signals restore the terminal and then take their course. SIGINT and
// SIGQUIT cannot come from the keyboard in raw mode, only from kill; they
// end the program as before, but with the terminal restored.
constexpr std::array<int, 7> FATAL_SIGNALS{SIGSEGV, SIGABRT, SIGBUS, SIGFPE,
                                           SIGILL,  SIGINT,  SIGQUIT};
constexpr std::array<int, 3> EVENT_SIGNALS{SIGWINCH, SIGTERM, SIGHUP};

struct GuardState {
  std::atomic<bool> installed{false};
  std::atomic<bool> restored{false};
  int inputFd = -1;
  int outputFd = -1;
  termios original{};
  bool haveOriginal = false;
  std::array<char, 512> restoreBytes{};
  std::atomic<std::size_t> restoreLength{0};
  int pipeRead = -1;
  int pipeWrite = -1;
  std::array<struct sigaction, FATAL_SIGNALS.size()> previousFatal{};
  std::array<struct sigaction, EVENT_SIGNALS.size()> previousEvent{};
  std::terminate_handler previousTerminate = nullptr;
  bool atexitRegistered = false;
  std::atomic<void (*)()> cleanup{nullptr};
};

GuardState state;

void writeAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= std::size_t(n);
  }
}

void onFatalSignal(int signal) {
  int saved = errno;
  if (auto cleanup = state.cleanup.load()) cleanup();
  TerminalGuard::restore();
  for (std::size_t i = 0; i < FATAL_SIGNALS.size(); ++i) {
    if (FATAL_SIGNALS[i] == signal) sigaction(signal, &state.previousFatal[i], nullptr);
  }
  errno = saved;
  // Delivered when this handler returns, to the handler that was there before.
  raise(signal);
}

void onEventSignal(int signal) {
  int saved = errno;
  char byte = char(signal == SIGWINCH ? TerminalSignal::Resize : TerminalSignal::Close);
  if (state.pipeWrite >= 0) (void)!::write(state.pipeWrite, &byte, 1);
  errno = saved;
}

void onTerminate() {
  TerminalGuard::restore();
  if (state.previousTerminate) state.previousTerminate();
  std::abort();
}

void restoreAtExit() {
  TerminalGuard::restore();
}

}  // namespace

bool TerminalGuard::install(int inputFd, int outputFd) {
  if (state.installed) return false;
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  state.pipeRead = fds[0];
  state.pipeWrite = fds[1];
  state.inputFd = inputFd;
  state.outputFd = outputFd;
  state.haveOriginal = tcgetattr(inputFd, &state.original) == 0;
  state.restoreLength = 0;
  state.restored = false;

  struct sigaction fatal {};
  fatal.sa_handler = onFatalSignal;
  sigemptyset(&fatal.sa_mask);
  for (std::size_t i = 0; i < FATAL_SIGNALS.size(); ++i)
    sigaction(FATAL_SIGNALS[i], &fatal, &state.previousFatal[i]);

  struct sigaction event {};
  event.sa_handler = onEventSignal;
  event.sa_flags = SA_RESTART;
  sigemptyset(&event.sa_mask);
  for (std::size_t i = 0; i < EVENT_SIGNALS.size(); ++i)
    sigaction(EVENT_SIGNALS[i], &event, &state.previousEvent[i]);

  state.previousTerminate = std::set_terminate(onTerminate);
  if (!state.atexitRegistered) state.atexitRegistered = std::atexit(restoreAtExit) == 0;
  state.installed = true;
  return true;
}

void TerminalGuard::setRestoreBytes(std::string_view bytes) {
  std::size_t length = std::min(bytes.size(), state.restoreBytes.size());
  state.restoreLength = 0;  // a signal meanwhile writes nothing half-made
  if (length > 0) std::memcpy(state.restoreBytes.data(), bytes.data(), length);
  state.restoreLength = length;
}

void TerminalGuard::restore() {
  if (!state.installed || state.restored.exchange(true)) return;
  writeAll(state.outputFd, state.restoreBytes.data(), state.restoreLength);
  if (state.haveOriginal) tcsetattr(state.inputFd, TCSADRAIN, &state.original);
}

void TerminalGuard::setSignalCleanup(void (*cleanup)()) {
  state.cleanup = cleanup;
}

void TerminalGuard::uninstall() {
  if (!state.installed) return;
  restore();
  for (std::size_t i = 0; i < FATAL_SIGNALS.size(); ++i)
    sigaction(FATAL_SIGNALS[i], &state.previousFatal[i], nullptr);
  for (std::size_t i = 0; i < EVENT_SIGNALS.size(); ++i)
    sigaction(EVENT_SIGNALS[i], &state.previousEvent[i], nullptr);
  std::set_terminate(state.previousTerminate);
  state.installed = false;
  ::close(state.pipeRead);
  ::close(state.pipeWrite);
  state.pipeRead = state.pipeWrite = -1;
}

int TerminalGuard::signalFd() {
  return state.installed ? state.pipeRead : -1;
}

}  // namespace qwell::platform
