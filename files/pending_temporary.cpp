// SPDX-License-Identifier: MIT

#include "files/pending_temporary.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <vector>

namespace qwell {

namespace {

// A signal handler reads this, so it is plain bytes and a flag, written
// only while the flag is down.
std::array<char, 4096> pendingPath{};
std::atomic<bool> pending{false};

// Every signal whose default action ends the process and that a program
// may catch, with SIGPWR and the real-time ones (whose numbers are known
// only at run time) added where they are installed.
constexpr std::array<int, 20> ENDING_SIGNALS{
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV,
    SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS, SIGIO,   SIGSTKFLT};

// Installed with SA_RESETHAND: the signal raised again meets the default
// action once this handler returns.
void removeAndTakeCourse(int signal) {
  removePendingTemporary();
  raise(signal);
}

}  // namespace

void notePendingTemporary(std::string_view path) {
  pending = false;
  if (path.size() >= pendingPath.size()) return;
  std::memcpy(pendingPath.data(), path.data(), path.size());
  pendingPath[path.size()] = '\0';
  pending = true;
}

void forgetPendingTemporary() {
  pending = false;
}

void removePendingTemporary() {
  if (pending.exchange(false)) ::unlink(pendingPath.data());
}

SignalsHeld::SignalsHeld() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before_);
}

SignalsHeld::~SignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void removePendingTemporaryOnSignals() {
  // A write past the file-size limit (ulimit -f) then fails as a full disk
  // does, and the save that made it says so, instead of ending the program
  // with its unsaved changes. One that someone else handles stays so.
  struct sigaction sizeLimit {};
  if (sigaction(SIGXFSZ, nullptr, &sizeLimit) == 0 && !(sizeLimit.sa_flags & SA_SIGINFO) &&
      sizeLimit.sa_handler == SIG_DFL)
    std::signal(SIGXFSZ, SIG_IGN);
  std::vector<int> signals(ENDING_SIGNALS.begin(), ENDING_SIGNALS.end());
  signals.push_back(SIGPWR);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  for (int signal : signals) {
    struct sigaction now {};
    // An ignored signal stays ignored, and a handler of someone else's stays.
    if (sigaction(signal, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) ||
        now.sa_handler != SIG_DFL)
      continue;
    struct sigaction action {};
    action.sa_handler = removeAndTakeCourse;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace qwell
