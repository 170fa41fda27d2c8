// SPDX-License-Identifier: MIT
// The temporary file of a save under way, removed by every signal that ends
// the program, each in a child process of its own.

#include "files/pending_temporary.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "files/tests/test_files.h"

namespace qwell {
namespace {

using testing::TemporaryFolder;

// In a child: the handlers, a noted temporary file, then `signal`. Gives the
// child's wait status.
int raiseInChild(const std::string& temporary, int signal, bool ignored) {
  pid_t child = ::fork();
  if (child == 0) {
    rlimit noCore{0, 0};  // the signals that dump core leave none behind
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (ignored) std::signal(signal, SIG_IGN);
    removePendingTemporaryOnSignals();
    notePendingTemporary(temporary);
    ::raise(signal);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST(PendingTemporary, EverySignalThatEndsTheProgramRemovesTheTemporaryFile) {
  TemporaryFolder folder;
  std::string temporary = folder.file(".talk.dic.XXXXXX");
  for (int signal : {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,  SIGBUS,
                     SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM,  SIGTERM,
                     SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS,  SIGPWR,  SIGRTMIN, SIGRTMAX}) {
    // A signal that another handler owns (a sanitizer's) stays with it.
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    testing::writeFile(temporary, "half a dictionary");
    int status = raiseInChild(temporary, signal, false);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
    EXPECT_TRUE(folder.names().empty()) << strsignal(signal);
  }
}

TEST(PendingTemporary, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
  pid_t child = ::fork();
  if (child == 0) {
    removePendingTemporaryOnSignals();
    struct sigaction now {};
    ::_exit(sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_IGN ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "SIGXFSZ is ignored";
}

TEST(PendingTemporary, AnIgnoredSignalStaysIgnoredAndAFinishedSaveIsForgotten) {
  TemporaryFolder folder;
  std::string temporary = folder.file(".talk.dic.XXXXXX");
  testing::writeFile(temporary, "half a dictionary");
  // As under nohup: the program lives on, and so does the file it writes.
  int status = raiseInChild(temporary, SIGHUP, true);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(folder.names().size(), 1u);

  notePendingTemporary(temporary);
  forgetPendingTemporary();
  removePendingTemporary();
  EXPECT_EQ(folder.names().size(), 1u) << "a forgotten file is not removed";
  notePendingTemporary(temporary);
  removePendingTemporary();
  EXPECT_TRUE(folder.names().empty());
}

}  // namespace
}  // namespace qwell
