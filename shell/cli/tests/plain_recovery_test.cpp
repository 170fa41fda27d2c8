// SPDX-License-Identifier: MIT
// Plain mode ended by a signal while it holds unsaved changes: the
// Dictionary is kept as a recovery file first, said in one line on standard
// error; with nothing unsaved nothing is written; a second signal during the
// write ends the program at once and leaves no half-written file.

#include <dirent.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/dictionary.h"
#include "files/dictionary_format.h"
#include "files/text_import.h"
#include "shell/cli/tests/program_run.h"

namespace qwell {
namespace {

using program_testing::ProgramFolder;
using ::testing::HasSubstr;

// Waits, with a generous bound, until `ready` holds.
bool eventually(const std::function<bool()>& ready) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The program with its input on a pipe that stays open, its output in
// out.txt and its errors in err.txt, its state folder in the run's folder.
// `prefix` runs it under another program (strace).
class Running {
 public:
  Running(const ProgramFolder& folder, const std::vector<std::string>& arguments,
          const std::vector<std::string>& prefix = {}, const std::string& stateHome = {})
      : folder_(folder) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    std::vector<std::string> words = prefix;
    words.push_back(QWELL_PROGRAM);
    words.insert(words.end(), arguments.begin(), arguments.end());
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
      int out = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(ends[0], 0), ::dup2(out, 1), ::dup2(err, 2);
      ::close(ends[1]);
      program_testing::keepStateHere(folder.path());
      if (!stateHome.empty()) ::setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
      ::setenv("LC_ALL", "C", 1);
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(ends[0]);
    input_ = ends[1];
  }
  ~Running() {
    if (input_ >= 0) ::close(input_);
    if (pid_ > 0 && status_ < 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  pid_t pid() const { return pid_; }
  void type(const std::string& text) { (void)!::write(input_, text.data(), text.size()); }
  void endInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
  }
  bool shows(const std::string& text) const {
    return folder_.read("out.txt").find(text) != std::string::npos;
  }
  // The wait status once it has ended.
  int ended() {
    if (status_ < 0) ::waitpid(pid_, &status_, 0);
    return status_;
  }

 private:
  const ProgramFolder& folder_;
  pid_t pid_ = -1;
  int input_ = -1;
  int status_ = -1;
};

std::vector<std::string> namesIn(const std::string& path) {
  std::vector<std::string> names;
  std::error_code absent;
  for (const auto& entry : std::filesystem::directory_iterator(path, absent))
    names.push_back(entry.path().filename().string());
  return names;
}

TEST(PlainRecovery, EachEndingSignalKeepsTheUnsavedChangesFirst) {
  for (int signal : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) {
    ProgramFolder folder;
    folder.write("talk.dic", std::string("QDICT1.0\0\0\1.\0\0\0", 15));
    Running qwell(folder, {"talk.dic"});
    qwell.type("hello there\n");
    ASSERT_TRUE(eventually([&] { return qwell.shows("QWELL: "); })) << strsignal(signal);
    ::kill(qwell.pid(), signal);
    int status = qwell.ended();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);

    std::vector<std::string> kept = namesIn(folder.file("state/qwell"));
    ASSERT_EQ(kept.size(), 1u) << strsignal(signal);
    EXPECT_THAT(kept[0],
                ::testing::MatchesRegex(
                    R"(talk\.dic\.20[0-9-]+T[0-9][0-9]-[0-9][0-9]-[0-9][0-9]\.recovered\.dic)"));
    std::string path = folder.file("state/qwell/" + kept[0]);
    EXPECT_EQ(folder.read("err.txt"), "qwell: the unsaved changes were kept in " + path + "\n");
    EXPECT_THAT(folder.read("state/qwell/" + kept[0]), HasSubstr("there"));
    EXPECT_THAT(folder.run({path}, "").output, HasSubstr("LOADED OKAY")) << strsignal(signal);
  }
}

// Sentences of 5 to 20 words drawn with a skew over a few thousand words,
// as people's text has it, a few to a line: it fills the Dictionary and its
// tables. (A full stop that ends a line is trimmed with the line's end, so
// the sentences end inside the lines.)
std::string madeUpText(std::size_t size) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> uniform(0, 1);
  std::uniform_int_distribution<int> sentenceLength(5, 20);
  std::string text;
  std::size_t lineStart = 0;
  while (text.size() < size) {
    for (int word = sentenceLength(random); word > 0; --word) {
      // A rank from 1 to about 3000, the low ones the most often, spelt in
      // letters.
      for (int rank = int(std::pow(3000.0, uniform(random))); rank > 0; rank /= 26) {
        text += char('a' + rank % 26);
      }
      text += word > 1 ? " " : ". ";
    }
    if (text.size() - lineStart > 150) {
      text += "and so on\n";
      lineStart = text.size();
    }
  }
  return text;
}

TEST(PlainRecovery, ASignalDuringAnImportKeepsTheDictionaryOfTheWholePiecesRead) {
  ProgramFolder folder;
  const std::string text = madeUpText(8 << 20);
  folder.write("text.txt", text);
  Running qwell(folder, {"--import", "text.txt"});
  // Once the import is under way, by what it has read.
  const std::string io = "/proc/" + std::to_string(qwell.pid()) + "/io";
  ASSERT_TRUE(eventually([&] {
    std::ifstream counts(io);
    std::string name;
    std::uint64_t bytes = 0;
    while (counts >> name >> bytes) {
      if (name == "rchar:") return bytes >= (1u << 20);
    }
    return false;
  }));
  ::kill(qwell.pid(), SIGTERM);
  int status = qwell.ended();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  std::vector<std::string> kept = namesIn(folder.file("state/qwell"));
  ASSERT_EQ(kept.size(), 1u) << folder.read("err.txt");
  const std::string recovered = folder.read("state/qwell/" + kept[0]);

  // Whatever the moment, the file holds the Dictionary as it was after a
  // piece: every sentence of the pieces read, each link counted.
  auto dictionary = Dictionary::create();
  bool matched = false;
  {
    TextImport import(*dictionary);
    for (std::size_t at = 0; at < text.size() && !matched; at += IMPORT_PIECE_SIZE) {
      import.take({text.data() + at, std::min(IMPORT_PIECE_SIZE, text.size() - at)});
      import.settle();
      std::vector<char> bytes = encodeDictionary(*dictionary);
      matched = recovered == std::string(bytes.begin(), bytes.end());
    }
    // Or, when the import ended before the signal came, after it.
    import.finish();
  }
  std::vector<char> whole = encodeDictionary(*dictionary);
  matched = matched || recovered == std::string(whole.begin(), whole.end());
  EXPECT_TRUE(matched) << "the recovery file holds a Dictionary no whole piece made";
}

TEST(PlainRecovery, NothingUnsavedWritesNothing) {
  ProgramFolder folder;
  folder.write("talk.dic", std::string("QDICT1.0\0\0\1.\0\0\0", 15));
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"talk.dic"}}) {
    Running qwell(folder, arguments);
    qwell.type("\n");  // an empty line is not learned
    ASSERT_TRUE(eventually([&] { return qwell.shows("QWELL: "); }));
    ::kill(qwell.pid(), SIGTERM);
    EXPECT_TRUE(WIFSIGNALED(qwell.ended()));
    EXPECT_EQ(folder.read("err.txt"), "");
    EXPECT_FALSE(folder.exists("state")) << "no folder made in vain";
  }
}

TEST(PlainRecovery, AStateFolderThatCannotBeWrittenIsSaidAndTheSignalStillEnds) {
  ProgramFolder folder;
  folder.write("not-a-folder", "");
  Running qwell(folder, {}, {}, folder.file("not-a-folder"));
  qwell.type("hello there\n");
  ASSERT_TRUE(eventually([&] { return qwell.shows("QWELL: "); }));
  ::kill(qwell.pid(), SIGHUP);
  int status = qwell.ended();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP);
  EXPECT_EQ(folder.read("err.txt"),
            "qwell: the unsaved changes could not be kept in the state folder\n");
}

TEST(PlainRecovery, ASecondSignalDuringTheWriteEndsAtOnceAndLeavesNoHalfFile) {
  std::vector<std::string> slowFlush = program_testing::slowFlushPrefix(5);
  if (slowFlush.empty()) GTEST_SKIP() << "strace is not installed";
  ProgramFolder folder;
  // The flush to disk takes five seconds: the second signal comes meanwhile.
  Running traced(folder, {}, slowFlush);
  traced.type("hello there\n");
  if (!eventually([&] { return traced.shows("QWELL: "); }))
    GTEST_SKIP() << "strace cannot trace here: " << folder.read("err.txt");
  pid_t qwell = program_testing::onlyChildOf(traced.pid());
  ASSERT_GT(qwell, 0);
  ::kill(qwell, SIGTERM);
  std::string temporary = ".untitled." + std::to_string(qwell) + ".recovering";
  ASSERT_TRUE(eventually([&] { return folder.exists("state/qwell/" + temporary); }));
  ::kill(qwell, SIGTERM);
  traced.ended();
  EXPECT_EQ(namesIn(folder.file("state/qwell")), std::vector<std::string>{})
      << "neither the half-written file nor a recovery file";
  EXPECT_EQ(folder.read("err.txt"), "");
}

TEST(PlainRecovery, ASignalDuringTheWriteAfterAFailedSaveSaysTheChangesAreLost) {
  std::vector<std::string> slowFlush = program_testing::slowFlushPrefix(5);
  if (slowFlush.empty()) GTEST_SKIP() << "strace is not installed";
  ProgramFolder folder;
  // The save fails (its folder is missing), so the recovery file that the
  // end of the input begins holds the only copy; its flush takes five
  // seconds, and the signal comes meanwhile.
  Running traced(folder, {"--save", "missing/talk.dic"}, slowFlush);
  traced.type("hello there\n");
  if (!eventually([&] { return traced.shows("QWELL: "); }))
    GTEST_SKIP() << "strace cannot trace here: " << folder.read("err.txt");
  pid_t qwell = program_testing::onlyChildOf(traced.pid());
  ASSERT_GT(qwell, 0);
  traced.endInput();
  std::string temporary = ".untitled." + std::to_string(qwell) + ".recovering";
  ASSERT_TRUE(eventually([&] { return folder.exists("state/qwell/" + temporary); }));
  ::kill(qwell, SIGTERM);
  traced.ended();
  EXPECT_EQ(namesIn(folder.file("state/qwell")), std::vector<std::string>{});
  EXPECT_THAT(folder.read("err.txt"),
              HasSubstr("qwell: the unsaved changes could not be kept in the state folder\n"));
}

}  // namespace
}  // namespace qwell
