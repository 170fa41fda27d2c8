// SPDX-License-Identifier: MIT
// Plain mode as a whole process, with files that fight back: a dictionary
// named on the command line that is no regular file, and a save cut short
// by a signal.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/cli/tests/program_run.h"

namespace qwell {
namespace {

using qwell::program_testing::ProgramFolder;
using qwell::program_testing::ProgramResult;
using ::testing::HasSubstr;

TEST(PlainFiles, ADictionaryThatIsNoRegularFileIsRefusedAtOnce) {
  ProgramFolder folder;
  ASSERT_EQ(::mkfifo(folder.file("fifo.dic").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", folder.file("zero.dic").c_str()), 0);
  for (const char* name : {"fifo.dic", "zero.dic"}) {
    // Before, the open of a FIFO without a writer never came back.
    ProgramResult result = folder.run({name}, "hello\n");
    EXPECT_THAT(result.output,
                HasSubstr("Cannot Load File!: Cannot find file.\nThis is not a regular file.\n"))
        << name;
  }
}

TEST(PlainFiles, AFailedSaveGivesItsReasonOnALineOfItsOwn) {
  ProgramFolder folder;
  ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("pipe", folder.file("talk.dic").c_str()), 0);
  ProgramResult result = folder.run({"--save", "talk.dic"}, "hello\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.errors,
            "qwell: Cannot Save File!: The dictionary could not be saved. (talk.dic)\n"
            "qwell: This is not a regular file.\n");
  struct stat info;
  ASSERT_EQ(::stat(folder.file("pipe").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO is left alone";
}

// The names in the folder that the save could have left, the run's own
// files aside.
std::vector<std::string> leftOver(const ProgramFolder& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    std::string name = entry.path().filename().string();
    bool runs = name == "errors.txt" || name == "state" || name.starts_with(".std");
    if (name != "talk.dic" && name != "corpus.txt" && !runs) found.push_back(name);
  }
  return found;
}

// The program's save with the file size limited to `limit` bytes, as under
// `ulimit -f`, its errors in errors.txt and its state folder in the run's
// folder.
int saveWithSizeLimit(const ProgramFolder& folder, rlim_t limit, rlim_t hardLimit) {
  pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    rlimit noCore{0, 0};  // the signals that dump core leave none behind
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
    int in = ::open("corpus.txt", O_RDONLY);
    int out = ::open("/dev/null", O_WRONLY);
    int errors = ::open("errors.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || errors < 0) ::_exit(126);
    ::dup2(in, 0), ::dup2(out, 1), ::dup2(errors, 2);
    program_testing::keepStateHere(folder.path());
    rlimit size{limit, hardLimit};
    ::setrlimit(RLIMIT_FSIZE, &size);
    ::signal(SIGXFSZ, SIG_DFL);
    ::execl(QWELL_PROGRAM, QWELL_PROGRAM, "--save", "talk.dic", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST(PlainFiles, ASavePastTheFileSizeLimitFailsWithItsReasonAndLeavesTheOldFileWhole) {
  ProgramFolder folder;
  // A thousand words of letters alone: a dictionary far past the limit.
  std::string corpus;
  for (int line = 0; line < 50; ++line) {
    for (int word = 0; word < 20; ++word) {
      int n = line * 20 + word;
      corpus +=
          {'w', char('a' + n / 26 / 26 % 26), char('a' + n / 26 % 26), char('a' + n % 26), ' '};
    }
    corpus += "\n";
  }
  folder.write("corpus.txt", corpus);
  folder.write("talk.dic", "the old file");
  // Before, the write past the limit raised SIGXFSZ, which ended the program.
  // A soft limit that the hard one lets the recovery file pass keeps the
  // learning; one that is the hard limit keeps nothing.
  struct Case {
    rlim_t hardLimit;
    std::string said;
  };
  for (const Case& c :
       {Case{RLIM_INFINITY,
             "qwell: the unsaved changes were kept in " + folder.path() + "/state/qwell/untitled."},
        Case{4096, "qwell: the unsaved changes could not be kept in the state folder\n"}}) {
    folder.write("talk.dic", "the old file");
    std::filesystem::remove_all(folder.file("state"));
    int status = saveWithSizeLimit(folder, 4096, c.hardLimit);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::string errors = folder.read("errors.txt");
    EXPECT_THAT(
        errors,
        HasSubstr("qwell: Cannot Save File!: The dictionary could not be saved. (talk.dic)\n"
                  "qwell: The file is larger than this system allows.\n" +
                  c.said));
    EXPECT_EQ(folder.read("talk.dic"), "the old file");
    EXPECT_THAT(leftOver(folder), ::testing::IsEmpty());
    if (c.hardLimit != RLIM_INFINITY) continue;
    std::string kept = errors.substr(errors.rfind(folder.path()));
    kept.pop_back();  // the line end
    ProgramResult opened = folder.run({kept}, "");
    EXPECT_THAT(opened.output, HasSubstr("LOADED OKAY")) << kept;
  }
}

}  // namespace
}  // namespace qwell
