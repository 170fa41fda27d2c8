// SPDX-License-Identifier: MIT

#include "files/kept_file_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "engine/learner.h"
#include "files/dictionary_format.h"
#include "files/dictionary_save.h"
#include "files/file_reason.h"
#include "files/tests/test_files.h"

namespace qwell {
namespace {

using testing::asString;
using testing::readFile;
using testing::TemporaryFolder;

// A save is kept once its file is in place; a failure to keep it is the
// save's failure, with its reason, and leaves no temporary file behind.
TEST(KeptFileSystem, EachSaveIsKeptOnceAndAFailureToKeepItIsTheSavesFailure) {
  struct Case {
    int keepResult;
    bool saved;
  };
  for (Case c : {Case{0, true}, Case{ENOSPC, false}, Case{EIO, false}}) {
    SCOPED_TRACE(c.keepResult);
    TemporaryFolder folder;
    std::vector<std::string> seenAtKeep;
    std::string kept;
    int keeps = 0;
    KeptFileSystem files(systemFileSystem(), [&](const std::string& path) {
      ++keeps;
      kept = path;
      seenAtKeep = folder.names();
      return c.keepResult;
    });
    auto owned = Dictionary::create();
    Dictionary& dictionary = *owned;
    learnSentence(dictionary, "hello world");
    SaveOutcome outcome = saveDictionaryFile(files, folder.file("talk.dic"), dictionary);

    EXPECT_EQ(keeps, 1);
    EXPECT_EQ(kept, folder.file("talk.dic"));
    // The step sees the file in its place and nothing else.
    EXPECT_EQ(seenAtKeep, std::vector<std::string>{"talk.dic"});
    EXPECT_EQ(readFile(folder.file("talk.dic")), asString(encodeDictionary(dictionary)));
    if (c.saved) {
      EXPECT_EQ(outcome, SaveOutcome{SaveEnd::Saved});
    } else {
      EXPECT_EQ(outcome, (SaveOutcome{SaveEnd::Failed, c.keepResult}));
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"talk.dic"});
  }
}

// A save that fails before its rename is never kept.
TEST(KeptFileSystem, AFailedRenameIsNotKept) {
  TemporaryFolder folder;
  int keeps = 0;
  KeptFileSystem files(systemFileSystem(), [&](const std::string&) { return ++keeps, 0; });
  EXPECT_FALSE(files.renameOver(folder.file("missing"), folder.file("b")));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(keeps, 0);
}

}  // namespace
}  // namespace qwell
