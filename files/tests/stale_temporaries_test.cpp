// SPDX-License-Identifier: MIT
// The temporary files that saves killed part-way left behind: the next save
// of the same file removes those whose process is gone, and no other.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "engine/learner.h"
#include "files/dictionary_save.h"
#include "files/tests/test_files.h"

namespace qwell {
namespace {

using ::testing::ElementsAre;
using testing::TemporaryFolder;

// A child that has ended and been waited for: its process id runs no more.
pid_t endedProcess() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(StaleTemporaries, ASaveRemovesTheFilesOfEarlierSavesWhoseProcessIsGone) {
  TemporaryFolder folder;
  std::string gone = std::to_string(endedProcess());
  pid_t running = ::fork();
  if (running == 0) {
    ::pause();
    ::_exit(0);
  }
  std::string live = std::to_string(running);
  for (const std::string& name : std::vector<std::string>{
           ".talk.dic." + gone + ".Ab12Cd",     // killed in the middle of a save
           ".talk.dic." + live + ".Ef34Gh",     // a running QWELL is still writing it
           ".other.dic." + gone + ".Ij56Kl",    // the temporary file of another file
           ".talk.dic.Mn78Op",                  // no process id in its name
           ".talk.dic." + gone + ".Qr90St.x"})  // not the name of a temporary file
    testing::writeFile(folder.file(name), "half a dictionary");

  auto dictionary = Dictionary::create();
  learnSentence(*dictionary, "hello world");
  SaveOutcome said = saveDictionaryFile(systemFileSystem(), folder.file("talk.dic"), *dictionary);
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);

  EXPECT_TRUE(said.saved()) << reasonSentence(said.reason, FileAction::Write);
  EXPECT_THAT(folder.names(),
              ElementsAre(".other.dic." + gone + ".Ij56Kl", ".talk.dic." + gone + ".Qr90St.x",
                          ".talk.dic." + live + ".Ef34Gh", ".talk.dic.Mn78Op", "talk.dic"));
}

}  // namespace
}  // namespace qwell
