// SPDX-License-Identifier: MIT
// Every kind of thing a file name can name: only regular files are read or
// replaced, at once and without waiting; links are followed, dangling ones
// too, and stay links.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/learner.h"
#include "files/atomic_write.h"
#include "files/dictionary_format.h"
#include "files/dictionary_load.h"
#include "files/dictionary_save.h"
#include "files/tests/test_files.h"

namespace qwell {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::TemporaryFolder;

// A folder holding one of each kind of thing that is no regular file.
class FileKinds : public ::testing::Test {
 protected:
  // The helper link() has ASSERT_EQ inside, and a fatal check ends only the function it stands in,
  // so a link that fails there is reported but SetUp goes on.
  void SetUp() override {
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = folder.file("socket");
    // sun_path is a short fixed array, so a long TMPDIR stops the test here. The strict comparison
    // leaves room for the closing zero: copy() adds none, and the zeroed address supplies it.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    // Binding is what makes the socket's name in the folder. Closing the descriptor does not take
    // the name away; the folder's destructor unlinks it with the other names.
    ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::mkdir(folder.file("sub").c_str(), 0700), 0);
    // A relative target is resolved from the folder that holds the link, so "fifo" means the one
    // made above, whatever the working directory of the test.
    link("fifo", "to-fifo");
    link("socket", "to-socket");
    link("/dev/zero", "to-zero");
    link("/dev/null", "to-null");
    link("sub", "to-sub");
  }
  // Runs before the member folder is destroyed, which unlinks files but no subfolders. rmdir takes
  // only an empty folder, so a test that puts something into "sub" has to remove it itself, or
  // both folders stay behind.
  void TearDown() override {
    ::close(socket_);
    ::rmdir(folder.file("sub").c_str());
  }

  // The target is stored as plain text and not looked up, so a link may be made before its target
  // or without one; the dangling links and the loop below depend on that.
  void link(const std::string& target, const std::string& name) {
    ASSERT_EQ(::symlink(target.c_str(), folder.file(name).c_str()), 0) << name;
  }
  // lstat looks at the link itself. With stat the link would be followed, and a link to a FIFO
  // would count as a FIFO.
  bool isLink(const std::string& name) {
    struct stat info;
    return ::lstat(folder.file(name).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  }
  // Gives the file type bits alone, without permissions, and 0 for a name that is not there, which
  // matches none of the kinds compared below.
  mode_t kindOf(const std::string& name) {
    struct stat info;
    return ::lstat(folder.file(name).c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
  }

  TemporaryFolder folder;
  int socket_ = -1;
};

// The name is relative to the test's folder; the reason is the whole sentence the user is shown,
// compared word for word.
struct Refusal {
  const char* name;
  const char* reason;
};

// The two devices need the check as much as the FIFO: /dev/zero would deliver bytes without end,
// and /dev/null would pass for an empty file.
constexpr Refusal NOT_READ[] = {
    {"fifo", "This is not a regular file."},      {"to-fifo", "This is not a regular file."},
    {"to-socket", "This is not a regular file."}, {"to-zero", "This is not a regular file."},
    {"to-null", "This is not a regular file."},   {"sub", "The file is a folder."},
};

TEST_F(FileKinds, OnlyARegularFileIsReadAndTheRestIsRefusedAtOnceWithTheReason) {
  auto dictionary = Dictionary::create();
  learnSentence(*dictionary, "keep me");
  // Encoded before the first refusal. One dictionary goes through all the loads, so the comparison
  // after the loop shows that none of them cleared or changed it.
  std::string before = testing::asString(encodeDictionary(*dictionary));
  for (const Refusal& refusal : NOT_READ) {
    // A FIFO without a writer would hold the open for ever.
    LoadOutcome said =
        loadDictionaryFile(systemFileSystem(), folder.file(refusal.name), *dictionary);
    EXPECT_EQ(said.end, LoadEnd::CannotOpen) << refusal.name;
    EXPECT_EQ(reasonSentence(said.reason, FileAction::Read), refusal.reason) << refusal.name;
    // The step that opens is also asked directly: a refusal must hand back no file at all, not an
    // open one along with a reason.
    OpenedFile opened = openFileToRead(systemFileSystem(), folder.file(refusal.name));
    EXPECT_FALSE(opened.file) << refusal.name;
  }
  EXPECT_EQ(testing::asString(encodeDictionary(*dictionary)), before);
}

TEST_F(FileKinds, ASaveThroughALinkToWhatIsNoRegularFileIsRefusedAndLeavesItAlone) {
  auto dictionary = Dictionary::create();
  learnSentence(*dictionary, "hello world");
  // No link to a device here: a mistake would replace the machine's own.
  for (const Refusal& refusal : {Refusal{"to-fifo", "This is not a regular file."},
                                 Refusal{"to-socket", "This is not a regular file."},
                                 Refusal{"fifo", "This is not a regular file."},
                                 Refusal{"to-sub", "The file is a folder."}}) {
    SaveOutcome said =
        saveDictionaryFile(systemFileSystem(), folder.file(refusal.name), *dictionary);
    EXPECT_EQ(said.end, SaveEnd::Failed) << refusal.name;
    EXPECT_EQ(reasonSentence(said.reason, FileAction::Write), refusal.reason) << refusal.name;
  }
  // A save that renamed its new file over one of these would leave a regular file, S_IFREG, under
  // the name.
  EXPECT_EQ(kindOf("fifo"), S_IFIFO);
  EXPECT_EQ(kindOf("socket"), S_IFSOCK);
  EXPECT_EQ(kindOf("sub"), S_IFDIR);
  for (const char* name : {"to-fifo", "to-socket", "to-sub"}) EXPECT_TRUE(isLink(name)) << name;
  // The full list, in the sorted order names() gives, also shows that no refused save left a
  // temporary file behind.
  EXPECT_THAT(folder.names(), ElementsAre("fifo", "socket", "sub", "to-fifo", "to-null",
                                          "to-socket", "to-sub", "to-zero"));
}

TEST_F(FileKinds, ADanglingLinkIsFollowedAndStaysALink) {
  auto dictionary = Dictionary::create();
  learnSentence(*dictionary, "hello world");
  std::string bytes = testing::asString(encodeDictionary(*dictionary));
  // Through a chain of two links, the second relative to its own folder.
  link("sub/second.dic", "first.dic");
  // Read from "sub", where this link lies, "../sub/made.dic" is sub/made.dic in the test's folder.
  // Read from the test's folder it would lead outside, so the save must resolve each link from its
  // own place.
  ASSERT_EQ(::symlink("../sub/made.dic", folder.file("sub/second.dic").c_str()), 0);
  // A target that does not exist yet is no ground for refusal: the check made ahead of a save has
  // to agree with the save that follows.
  EXPECT_EQ(refusalToReplace(systemFileSystem(), folder.file("first.dic")), REASON_NONE);
  SaveOutcome said = saveDictionaryFile(systemFileSystem(), folder.file("first.dic"), *dictionary);
  EXPECT_TRUE(said.saved()) << reasonSentence(said.reason, FileAction::Write);
  EXPECT_TRUE(isLink("first.dic"));
  EXPECT_TRUE(isLink("sub/second.dic"));
  // The bytes arrive at the end of the chain, while both names on the way are still links.
  EXPECT_EQ(testing::readFile(folder.file("sub/made.dic")), bytes);
  // A link into a folder that is not there: nothing is made.
  link("nowhere/lost.dic", "lost.dic");
  said = saveDictionaryFile(systemFileSystem(), folder.file("lost.dic"), *dictionary);
  EXPECT_EQ(said.end, SaveEnd::Failed);
  EXPECT_EQ(reasonSentence(said.reason, FileAction::Write), "The folder does not exist.");
  EXPECT_TRUE(isLink("lost.dic"));
  ::unlink(folder.file("sub/made.dic").c_str());
  ::unlink(folder.file("sub/second.dic").c_str());
}

// The new file is first made beside the target, and /proc/self lets nobody make one. The words
// after the colon are the system's text for ENOENT, the same error a missing folder gives, so the
// errno alone cannot tell the two cases apart.
TEST_F(FileKinds, ASaveThroughALinkIntoProcSaysWhatTheSystemSaid) {
  // The folder is there, but it takes no new file: before, the reason said
  // that it did not exist.
  link("/proc/self/comm", "to-proc.dic");
  auto dictionary = Dictionary::create();
  SaveOutcome said =
      saveDictionaryFile(systemFileSystem(), folder.file("to-proc.dic"), *dictionary);
  EXPECT_EQ(said.end, SaveEnd::Failed);
  EXPECT_EQ(reasonSentence(said.reason, FileAction::Write),
            "The folder takes no new file: No such file or directory.");
  EXPECT_TRUE(isLink("to-proc.dic"));
}

TEST_F(FileKinds, ALoopOfLinksIsRefusedWithItsReason) {
  // loop-a leads to loop-b and back. The first link dangles until the second is made.
  link("loop-b", "loop-a");
  link("loop-a", "loop-b");
  auto dictionary = Dictionary::create();
  SaveOutcome said = saveDictionaryFile(systemFileSystem(), folder.file("loop-a"), *dictionary);
  EXPECT_EQ(said.end, SaveEnd::Failed);
  EXPECT_EQ(reasonSentence(said.reason, FileAction::Write),
            "The name leads through too many links.");
  EXPECT_TRUE(isLink("loop-a"));
  // The load is compared as a whole outcome, its reason being the plain errno value ELOOP.
  EXPECT_EQ(loadDictionaryFile(systemFileSystem(), folder.file("loop-a"), *dictionary),
            (LoadOutcome{LoadEnd::CannotOpen, ELOOP}));
}

TEST(FileOwnership, ASaveKeepsTheGroupAndTheOwnerOfTheFileItReplaces) {
  // Giving a file to another user takes privilege, so for an ordinary user the test is skipped
  // rather than failed.
  if (::geteuid() != 0) GTEST_SKIP() << "only a privileged user may give a file away";
  TemporaryFolder folder;
  std::string path = folder.file("talk.dic");
  testing::writeFile(path, "old");
  // Two different numbers, neither of them root's 0: a file left with the saving user's ids, or
  // with owner and group swapped, would show.
  ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
  auto dictionary = Dictionary::create();
  learnSentence(*dictionary, "hello world");
  EXPECT_TRUE(saveDictionaryFile(systemFileSystem(), path, *dictionary).saved());
  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 4322u);
  // Without this check a save that never touched the file would pass too, since the owner and
  // group would still be those set above.
  EXPECT_THAT(testing::readFile(path), HasSubstr("hello"));
}

}  // namespace
}  // namespace qwell
