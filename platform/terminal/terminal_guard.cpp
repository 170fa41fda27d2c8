// SPDX-License-Identifier: MIT

#include "platform/terminal/terminal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

namespace qwell::platform {

namespace {

// Fatal signals restore the terminal and then take their course: every
// catchable signal whose default ends the program, the real-time ones too
// (see isFatal). SIGINT and SIGQUIT cannot come from the keyboard in raw
// mode, only from kill; they end the program as before, but with the
// terminal restored.
constexpr std::array<int, 20> FATAL_SIGNALS{
    SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,  SIGILL,  SIGINT,    SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM,
    SIGPROF, SIGSYS,  SIGTRAP, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGSTKFLT, SIGPIPE, SIGIO,   SIGPWR};
constexpr std::array<int, 4> EVENT_SIGNALS{SIGWINCH, SIGTERM, SIGHUP, SIGCONT};
constexpr int MAX_SIGNAL = 64;
// How long a close request from a signal may take before the guard ends the
// program itself (the event loop may be stuck writing to a terminal that
// takes nothing).
constexpr suseconds_t CLOSE_GRACE_MICROSECONDS = 500'000;
// How long the restore bytes wait for a terminal that is slow to take them
// before they are dropped: with the grace above, an end within a second.
constexpr int RESTORE_PATIENCE_MILLISECONDS = 400;
constexpr int EXIT_CLOSED = 255;

struct GuardState {
  std::atomic<bool> installed{false};
  std::atomic<bool> restored{false};
  int inputFd = -1;
  int outputFd = -1;
  // The same terminal opened again without blocking, so that the restore
  // bytes are dropped, not waited on, when the terminal takes nothing; the
  // output itself when it cannot be opened so.
  int restoreFd = -1;
  termios original{};
  bool haveOriginal = false;
  std::array<char, 512> restoreBytes{};
  std::atomic<std::size_t> restoreLength{0};
  int pipeRead = -1;
  int pipeWrite = -1;
  // By signal number: what was there before, and whether this guard took it.
  std::array<struct sigaction, MAX_SIGNAL + 1> previousFatal{};
  std::array<bool, MAX_SIGNAL + 1> fatalTaken{};
  std::array<struct sigaction, EVENT_SIGNALS.size()> previousEvent{};
  struct sigaction previousStop {};
  bool stopTaken = false;
  std::terminate_handler previousTerminate = nullptr;
  bool atexitRegistered = false;
  std::atomic<void (*)()> cleanup{nullptr};
  std::atomic<bool (*)()> closeFallback{nullptr};
  std::atomic<bool> closing{false};
};

GuardState state;

int millisecondsSince(const timespec& start) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000);
}

// What the terminal takes of the bytes within a short while; the rest is
// dropped, so that a terminal that takes nothing never holds the end.
void writeWithoutWaiting(const char* bytes, std::size_t length) {
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  while (length > 0) {
    ssize_t n = ::write(state.restoreFd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      int left = RESTORE_PATIENCE_MILLISECONDS - millisecondsSince(start);
      pollfd writable{state.restoreFd, POLLOUT, 0};
      if (left > 0 && (::poll(&writable, 1, left) > 0 || errno == EINTR)) continue;
      return;
    }
    if (n <= 0) return;
    bytes += n;
    length -= std::size_t(n);
  }
}

// The terminal as it was found: the restore bytes, then its settings, at
// once (waiting for the output to drain could wait for ever).
void putTerminalBack() {
  writeWithoutWaiting(state.restoreBytes.data(), state.restoreLength);
  if (state.haveOriginal) tcsetattr(state.inputFd, TCSANOW, &state.original);
}

// The same terminal, opened again to be written without waiting.
int openWithoutBlocking(int fd) {
  char name[256];
  if (ttyname_r(fd, name, sizeof name) != 0) return -1;
  return ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

void onFatalSignal(int signal);

// Also where the program was started with SIGALRM ignored: the timer is
// the guard's own.
void armCloseTimer(suseconds_t microseconds) {
  if (microseconds > 0) {
    struct sigaction alarm {};
    alarm.sa_handler = onFatalSignal;
    sigemptyset(&alarm.sa_mask);
    sigaction(SIGALRM, &alarm, nullptr);
  }
  itimerval timer{};
  timer.it_value.tv_sec = microseconds / 1'000'000;
  timer.it_value.tv_usec = microseconds % 1'000'000;
  setitimer(ITIMER_REAL, &timer, nullptr);
}

[[noreturn]] void endAfterCleanup() {
  if (auto cleanup = state.cleanup.load()) cleanup();
  TerminalGuard::restore();
  ::_exit(EXIT_CLOSED);
}

// The close request of a signal has not ended the program in time: the
// fallback (the recovery file) runs here, unless it asks for more time.
void onLateClose() {
  if (auto fallback = state.closeFallback.load(); fallback && !fallback()) {
    armCloseTimer(CLOSE_GRACE_MICROSECONDS);
    return;
  }
  endAfterCleanup();
}

// The signals that the guard makes restore the terminal: the list, and the
// real-time signals, which end the program by default.
bool isFatal(int signal) {
  if (signal >= SIGRTMIN && signal <= SIGRTMAX) return true;
  return std::find(FATAL_SIGNALS.begin(), FATAL_SIGNALS.end(), signal) != FATAL_SIGNALS.end();
}

void onFatalSignal(int signal) {
  int saved = errno;
  if (signal == SIGALRM && state.closing) {
    onLateClose();
    errno = saved;
    return;
  }
  if (auto cleanup = state.cleanup.load()) cleanup();
  TerminalGuard::restore();
  if (signal > 0 && signal <= MAX_SIGNAL) sigaction(signal, &state.previousFatal[signal], nullptr);
  errno = saved;
  // Delivered when this handler returns, to the handler that was there before.
  raise(signal);
}

void onEventSignal(int signal) {
  int saved = errno;
  TerminalSignal kind = signal == SIGWINCH  ? TerminalSignal::Resize
                        : signal == SIGCONT ? TerminalSignal::Resume
                                            : TerminalSignal::Close;
  if (kind == TerminalSignal::Close) {
    // A second close ends at once; the first has a short while to end in
    // order.
    if (state.closing.exchange(true)) endAfterCleanup();
    armCloseTimer(CLOSE_GRACE_MICROSECONDS);
  }
  char byte = char(kind);
  if (state.pipeWrite >= 0) (void)!::write(state.pipeWrite, &byte, 1);
  errno = saved;
}

// SIGTSTP: the shell gets the terminal as it was found, then the program
// stops here. SIGCONT (a Resume byte on the pipe) has the event loop set
// the terminal up again and draw it all.
void onStopSignal(int signal) {
  int saved = errno;
  if (!state.restored) putTerminalBack();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  sigaction(signal, &stop, &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);  // stopped until SIGCONT
  sigaction(signal, &ours, nullptr);
  // Also when the stop was discarded (no shell with job control to go back
  // to): the terminal was given back all the same and must be set up again.
  char byte = char(TerminalSignal::Resume);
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
  int reopened = openWithoutBlocking(outputFd);
  state.restoreFd = reopened >= 0 ? reopened : outputFd;
  state.closing = false;
  state.haveOriginal = tcgetattr(inputFd, &state.original) == 0;
  state.restoreLength = 0;
  state.restored = false;

  struct sigaction fatal {};
  fatal.sa_handler = onFatalSignal;
  sigemptyset(&fatal.sa_mask);
  for (int signal = 1; signal <= MAX_SIGNAL; ++signal) {
    state.fatalTaken[std::size_t(signal)] = false;
    if (!isFatal(signal)) continue;
    struct sigaction& previous = state.previousFatal[std::size_t(signal)];
    if (sigaction(signal, &fatal, &previous) != 0) continue;
    // A signal that the program was started with ignored stays ignored.
    if (previous.sa_handler == SIG_IGN) {
      sigaction(signal, &previous, nullptr);
      continue;
    }
    state.fatalTaken[std::size_t(signal)] = true;
  }

  struct sigaction stop {};
  stop.sa_handler = onStopSignal;
  sigemptyset(&stop.sa_mask);
  state.stopTaken = sigaction(SIGTSTP, &stop, &state.previousStop) == 0;
  if (state.stopTaken && state.previousStop.sa_handler == SIG_IGN) {
    sigaction(SIGTSTP, &state.previousStop, nullptr);
    state.stopTaken = false;
  }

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
  putTerminalBack();
}

void TerminalGuard::setSignalCleanup(void (*cleanup)()) {
  state.cleanup = cleanup;
}

void TerminalGuard::setCloseFallback(bool (*fallback)()) {
  state.closeFallback = fallback;
}

bool TerminalGuard::closing() {
  return state.closing;
}

void TerminalGuard::uninstall() {
  if (!state.installed) return;
  restore();
  for (int signal = 1; signal <= MAX_SIGNAL; ++signal)
    if (state.fatalTaken[std::size_t(signal)])
      sigaction(signal, &state.previousFatal[std::size_t(signal)], nullptr);
  if (state.stopTaken) sigaction(SIGTSTP, &state.previousStop, nullptr);
  for (std::size_t i = 0; i < EVENT_SIGNALS.size(); ++i)
    sigaction(EVENT_SIGNALS[i], &state.previousEvent[i], nullptr);
  std::set_terminate(state.previousTerminate);
  state.installed = false;
  armCloseTimer(0);
  if (state.restoreFd != state.outputFd) ::close(state.restoreFd);
  state.restoreFd = -1;
  ::close(state.pipeRead);
  ::close(state.pipeWrite);
  state.pipeRead = state.pipeWrite = -1;
}

int TerminalGuard::signalFd() {
  return state.installed ? state.pipeRead : -1;
}

}  // namespace qwell::platform
