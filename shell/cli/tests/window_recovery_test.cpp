// SPDX-License-Identifier: MIT
// The window ended from outside (SIGTERM, SIGHUP) while it holds unsaved
// changes: they are kept in a recovery file, which the next start offers
// once. A terminal that stops taking output (XOFF) does not keep any ending
// signal from ending the program.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "shell/cli/tests/program_run.h"

namespace qwell {
namespace {

using program_testing::ProgramFolder;
using Clock = std::chrono::steady_clock;

// The real program in the window, on a pseudo-terminal of its own;
// `prefix` runs it under another program (strace).
class TerminalRun {
 public:
  TerminalRun(const ProgramFolder& folder, const std::vector<std::string>& arguments,
              const std::vector<std::string>& prefix = {}) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
      program_testing::keepStateHere(folder.path());
      ::setenv("TERM", "xterm", 1);
      ::setenv("LC_ALL", "C", 1);
      std::vector<std::string> words = prefix;
      words.push_back(QWELL_PROGRAM);
      words.insert(words.end(), arguments.begin(), arguments.end());
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
  }
  ~TerminalRun() {
    if (status_ < 0 && pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }

  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }
  // Reads what the terminal shows until `text` is among it (after `from`).
  bool waitFor(const std::string& text, std::size_t from = 0) {
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (output_.find(text, from) == std::string::npos) {
      if (Clock::now() > deadline || !readSome(deadline)) return false;
    }
    return true;
  }
  void type(const std::string& keys) { (void)!::write(master_, keys.data(), keys.size()); }
  // The terminal stops taking output, as after XOFF.
  void holdOutput() {
    int slave = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    ::tcflow(slave, TCOOFF);
    ::close(slave);
  }
  // The exit code, -1 when it was ended by a signal, -2 when it had not
  // ended after twenty seconds.
  int ended() {
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (status_ < 0) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        break;
      }
      if (Clock::now() > deadline) return -2;
      readSome(Clock::now() + std::chrono::milliseconds(20));
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }

 private:
  bool readSome(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd watched{master_, POLLIN, 0};
    if (::poll(&watched, 1, int(std::max<long long>(left.count(), 0))) <= 0) return true;
    char bytes[4096];
    ssize_t got = ::read(master_, bytes, sizeof bytes);
    if (got <= 0) return false;
    output_.append(bytes, std::size_t(got));
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int status_ = -1;
  std::string output_;
};

std::vector<std::string> recoveryFiles(const ProgramFolder& folder) {
  std::vector<std::string> names;
  std::error_code absent;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("state/qwell"), absent))
    if (entry.path().filename().string().ends_with(".recovered.dic"))
      names.push_back(entry.path().filename().string());
  return names;
}

TEST(WindowRecovery, SigtermAndSighupKeepTheUnsavedChangesAndTheNextStartOffersThem) {
  for (int signal : {SIGTERM, SIGHUP}) {
    ProgramFolder folder;
    {
      TerminalRun qwell(folder, {});
      ASSERT_TRUE(qwell.waitFor("YOU  :"));
      qwell.type("hello there\r");
      ASSERT_TRUE(qwell.waitFor("QWELL:"));
      ::kill(qwell.pid(), signal);
      EXPECT_EQ(qwell.ended(), 255) << strsignal(signal);
    }
    std::vector<std::string> kept = recoveryFiles(folder);
    ASSERT_EQ(kept.size(), 1u) << strsignal(signal);
    EXPECT_THAT(kept[0], ::testing::StartsWith("untitled.20"));
    EXPECT_THAT(folder.read("state/qwell/" + kept[0]), ::testing::HasSubstr("there"));

    // The next start offers them; Yes opens them as changes not saved yet,
    // so Exit asks.
    TerminalRun next(folder, {});
    ASSERT_TRUE(next.waitFor("Unsaved Changes Kept")) << strsignal(signal);
    ASSERT_TRUE(next.waitFor(folder.file("state/qwell")));
    next.type("y");
    ASSERT_TRUE(next.waitFor("successfully"));
    next.type("\r");
    ASSERT_TRUE(next.waitFor("YOU  :"));
    next.type(
        "\x1b"
        "f");
    ASSERT_TRUE(next.waitFor("pen Dictionary"));  // its "O" is drawn underlined, apart
    std::size_t before = next.output().size();
    next.type("x");
    ASSERT_TRUE(next.waitFor("Save the changes", before));
    next.type("n");
    EXPECT_EQ(next.ended(), 0);

    // Once only.
    TerminalRun third(folder, {});
    ASSERT_TRUE(third.waitFor("YOU  :"));
    EXPECT_EQ(third.output().find("Unsaved Changes Kept"), std::string::npos);
    ::kill(third.pid(), SIGTERM);
    EXPECT_EQ(third.ended(), 255);
    EXPECT_EQ(recoveryFiles(folder).size(), 1u) << "nothing unsaved, nothing kept";
  }
}

TEST(WindowRecovery, WithADictionaryNamedTheOfferComesOnceItIsLoaded) {
  ProgramFolder folder;
  folder.write("talk.dic", std::string("QDICT1.0\0\0\1.\0\0\0", 15));
  {
    TerminalRun qwell(folder, {"talk.dic"});
    ASSERT_TRUE(qwell.waitFor("successfully"));
    qwell.type("\r");
    ASSERT_TRUE(qwell.waitFor("YOU  :"));
    qwell.type("hello there\r");
    ASSERT_TRUE(qwell.waitFor("QWELL:"));
    ::kill(qwell.pid(), SIGTERM);
    EXPECT_EQ(qwell.ended(), 255);
  }
  ASSERT_EQ(recoveryFiles(folder).size(), 1u);
  EXPECT_THAT(recoveryFiles(folder)[0], ::testing::StartsWith("talk.dic.20"));

  TerminalRun next(folder, {"talk.dic"});
  ASSERT_TRUE(next.waitFor("successfully"));
  std::size_t loaded = next.output().size();
  EXPECT_EQ(next.output().find("Unsaved Changes Kept"), std::string::npos);
  next.type("\r");
  ASSERT_TRUE(next.waitFor("Unsaved Changes Kept", loaded));
  next.type("n");
  ASSERT_TRUE(next.waitFor("YOU  :", loaded));
  ::kill(next.pid(), SIGTERM);
  EXPECT_EQ(next.ended(), 255);
  EXPECT_EQ(recoveryFiles(folder).size(), 1u) << "No leaves the file, and nothing was unsaved";
}

TEST(WindowRecovery, ASecondSignalDuringTheWriteEndsAtOnceAndLeavesNoHalfFile) {
  std::vector<std::string> slowFlush = program_testing::slowFlushPrefix(5);
  if (slowFlush.empty()) GTEST_SKIP() << "strace is not installed";
  ProgramFolder folder;
  // The flush to disk takes five seconds: the second signal comes meanwhile.
  TerminalRun traced(folder, {}, slowFlush);
  if (!traced.waitFor("YOU  :")) GTEST_SKIP() << "strace cannot trace here";
  traced.type("hello there\r");
  ASSERT_TRUE(traced.waitFor("QWELL:"));
  pid_t qwell = program_testing::onlyChildOf(traced.pid());
  ASSERT_GT(qwell, 0);
  ::kill(qwell, SIGTERM);
  std::string temporary =
      folder.file("state/qwell/.untitled." + std::to_string(qwell) + ".recovering");
  auto deadline = Clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(temporary) && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(std::filesystem::exists(temporary));
  ::kill(qwell, SIGTERM);
  EXPECT_NE(traced.ended(), -2);
  EXPECT_FALSE(std::filesystem::exists(temporary));
  EXPECT_EQ(recoveryFiles(folder).size(), 0u);
}

TEST(WindowRecovery, HeldTerminalOutputKeepsNoEndingSignalFromEndingTheProgram) {
  struct Case {
    int signal;
    int exitCode;  // -1: ended by the signal itself
    bool keeps;
  };
  for (const Case& c : {Case{SIGTERM, 255, true}, Case{SIGHUP, 255, true}, Case{SIGINT, -1, false},
                        Case{SIGQUIT, -1, false}, Case{SIGUSR1, -1, false}}) {
    ProgramFolder folder;
    TerminalRun qwell(folder, {});
    ASSERT_TRUE(qwell.waitFor("YOU  :"));
    qwell.type("hello there\r");
    ASSERT_TRUE(qwell.waitFor("QWELL:"));
    qwell.holdOutput();
    // Something to draw that the terminal does not take.
    qwell.type("more words to echo");
    ::usleep(200'000);
    ::kill(qwell.pid(), c.signal);
    // Before, it stayed blocked in its write for ever.
    EXPECT_EQ(qwell.ended(), c.exitCode) << strsignal(c.signal);
    EXPECT_EQ(recoveryFiles(folder).size(), c.keeps ? 1u : 0u) << strsignal(c.signal);
  }
  // A stop gives the terminal back without waiting for it. With no shell to
  // go back to the stop is discarded and the window set up again, on a
  // terminal that still takes nothing: SIGTERM ends it all the same.
  ProgramFolder folder;
  TerminalRun qwell(folder, {});
  ASSERT_TRUE(qwell.waitFor("YOU  :"));
  qwell.holdOutput();
  qwell.type("more words to echo");
  ::kill(qwell.pid(), SIGTSTP);
  ::usleep(200'000);
  ::kill(qwell.pid(), SIGTERM);
  EXPECT_EQ(qwell.ended(), 255);
}

}  // namespace
}  // namespace qwell
