// SPDX-License-Identifier: MIT

#include "files/recovery_signals.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

#include "files/pending_temporary.h"
#include "files/recovery_file.h"

namespace qwell {

namespace {

constexpr int KEEPING_SIGNALS[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};

std::atomic<bool> ending{false};
std::atomic<int> endingSignal{0};
// A disk that stalls the write holds the end no longer than this.
constexpr unsigned STALL_SECONDS = 5;
std::atomic<int> holds{0};
std::atomic<int> waitingSignal{0};

void put(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(std::size_t(n));
  }
}

// A path as one line: no control character reaches the stream raw.
void putPath(int fd, const char* path) {
  char shown[256];
  std::size_t used = 0;
  for (const char* at = path; *at; ++at) {
    unsigned char ch = static_cast<unsigned char>(*at);
    shown[used++] = ch < 0x20 || ch == 0x7F ? '?' : char(ch);
    if (used == sizeof shown) put(fd, {shown, used}), used = 0;
  }
  put(fd, {shown, used});
}

[[noreturn]] void takeCourse(int signal) {
  struct sigaction original {};
  original.sa_handler = SIG_DFL;
  sigemptyset(&original.sa_mask);
  sigaction(signal, &original, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);  // a signal that does not end the program by default
}

// A recovery write given up on held the only copy of the learning: the
// person is told it is lost.
void sayRecoveryLost() {
  put(STDERR_FILENO, "qwell: ");
  put(STDERR_FILENO, RECOVERY_LOST);
  put(STDERR_FILENO, "\n");
}

// The write has stalled: the end goes on without it.
void onStalledWrite(int) {
  abandonRecovery();
  sayRecoveryLost();
  takeCourse(endingSignal);
}

[[noreturn]] void endBySignal(int signal) {
  endingSignal = signal;
  struct sigaction stalled {};
  stalled.sa_handler = onStalledWrite;
  sigemptyset(&stalled.sa_mask);
  sigaction(SIGALRM, &stalled, nullptr);
  ::alarm(STALL_SECONDS);
  removePendingTemporary();
  // A signal in the middle of a write that ordinary code began: that write
  // cannot be finished from here.
  if (recoveryUnderWay()) {
    abandonRecovery();
    sayRecoveryLost();
  } else {
    sayWhereRecoveryWent(STDERR_FILENO);
  }
  takeCourse(signal);
}

void onEndingSignal(int signal) {
  int saved = errno;
  if (ending.exchange(true)) {
    // The second: at once, leaving no half-written file.
    abandonRecovery();
    removePendingTemporary();
    takeCourse(signal);
  }
  if (holds > 0) {
    waitingSignal = signal;
    errno = saved;
    return;
  }
  endBySignal(signal);
}

}  // namespace

void keepUnsavedChangesOnSignals() {
  for (int signal : KEEPING_SIGNALS) {
    struct sigaction now {};
    // A signal the program was started with ignored (nohup) stays ignored.
    if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    // A second signal of the same kind reaches the handler at once.
    action.sa_flags = SA_NODEFER;
    sigaction(signal, &action, nullptr);
  }
}

void beginDictionaryChange() {
  ++holds;
}

void endDictionaryChange() {
  if (--holds == 0) recoverySteadyPoint();
}

bool dictionaryChangeUnderWay() {
  return holds > 0;
}

void recoverySteadyPoint() {
  int signal = waitingSignal.exchange(0);
  if (signal == 0) return;
  holds = 0;
  endBySignal(signal);
}

bool recoverySignalWaiting() {
  return waitingSignal != 0;
}

void sayWhereRecoveryWent(int fd) {
  RecoveryOutcome outcome = writeRecoveryFile();
  if (outcome == RecoveryOutcome::Written) {
    put(fd, "qwell: ");
    put(fd, RECOVERY_KEPT);
    putPath(fd, recoveryFilePath());
    put(fd, "\n");
  } else if (outcome == RecoveryOutcome::Failed) {
    put(fd, "qwell: ");
    put(fd, RECOVERY_LOST);
    put(fd, "\n");
  }
}

}  // namespace qwell
