// SPDX-License-Identifier: MIT

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "engine/learner.h"
#include "files/dictionary_format.h"
#include "files/dictionary_load.h"
#include "files/dictionary_save.h"
#include "files/tests/faulty_file_system.h"
#include "files/tests/test_files.h"
#include "files/text_import.h"

namespace qwell {
namespace {

using testing::asString;
using ::testing::ElementsAre;
using testing::MemoryFile;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// Tests saving and loading against real temporary folders, with faults put in by a wrapped file
// system or an in-memory file. Dictionaries are compared by their encoded bytes, which stand for
// the whole contents. Two promises run through the tests: a load that does not finish leaves the
// dictionary as it was, and a save that does not finish leaves the folder as it was. Outcomes
// carry the reason as well as the kind of end, so a test also fails when the right failure is
// reported for the wrong cause.
const SaveOutcome SAVED{SaveEnd::Saved};
const LoadOutcome LOADED{LoadEnd::Loaded};
const LoadOutcome NOT_FOUND{LoadEnd::CannotOpen, ENOENT};
const LoadOutcome NOT_A_DICTIONARY{LoadEnd::NotADictionary};
const LoadOutcome DISK_ERROR{LoadEnd::ReadFailed, EIO};

SaveOutcome notSaved(FileReason reason) {
  return {SaveEnd::Failed, reason};
}

std::unique_ptr<Dictionary> learned(std::initializer_list<const char*> sentences) {
  auto dictionary = Dictionary::create();
  for (const char* sentence : sentences) learnSentence(*dictionary, sentence);
  return dictionary;
}

std::string encoded(const Dictionary& dictionary) {
  return asString(encodeDictionary(dictionary));
}

// The mask drops the file type and keeps the permission and special bits. A file that cannot be
// examined gives 0, which matches none of the modes expected below.
unsigned modeOf(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0;
}

TEST(SaveAndLoad, SavedFileLoadsBackToTheSameDictionary) {
  TemporaryFolder folder;
  auto dictionary = learned({"the cat sat", "the dog sat on the mat"});
  // The plan swaps the extension, talk.txt to talk.dic, and asks nothing because no talk.dic is
  // there yet.
  SavePlan plan = planDictionarySave(systemFileSystem(), folder.file("talk.txt"));
  EXPECT_EQ(plan.fileName, folder.file("talk.dic"));
  EXPECT_FALSE(plan.asksConfirmation);
  EXPECT_EQ(saveDictionaryFile(systemFileSystem(), plan.fileName, *dictionary), SAVED);
  // The saved file stands alone, so no temporary file was left beside it.
  EXPECT_THAT(folder.names(), ElementsAre("talk.dic"));

  auto loaded = Dictionary::create();
  EXPECT_FALSE(loadAsksConfirmation(*loaded));
  EXPECT_EQ(loadDictionaryFile(systemFileSystem(), plan.fileName, *loaded), LOADED);
  EXPECT_EQ(encoded(*loaded), encoded(*dictionary));
}

TEST(SaveAndLoad, SaveReportsItsProgressPieceByPiece) {
  TemporaryFolder folder;
  auto dictionary = Dictionary::create();
  for (int word = 0; word < 1500; ++word) {
    // Each word gets 40 different successors at 3 bytes a link, about 180,000 bytes in all, which
    // takes the file past two pieces of 64 KiB.
    for (int step = 1; step <= 40; ++step) {
      std::string sentence =
          "w" + std::to_string(word) + " w" + std::to_string((word * 7 + step) % 1500);
      learnSentence(*dictionary, sentence);
    }
  }
  std::string bytes = encoded(*dictionary);
  ASSERT_GT(bytes.size(), 2u * 64 * 1024);  // several pieces
  std::vector<std::uint64_t> reports;
  EXPECT_EQ(saveDictionaryFile(systemFileSystem(), folder.file("big.dic"), *dictionary,
                               [&](std::uint64_t done, std::optional<std::uint64_t> total) {
                                 // The total is known from the first report on, since a save knows
                                 // its size before it writes.
                                 EXPECT_EQ(total, bytes.size());
                                 reports.push_back(done);
                                 // Returning true lets the save go on; false stops it.
                                 return true;
                               }),
            SAVED);
  // Reports may not go backwards, and the last one must equal the file size, so that a progress
  // display ends full.
  ASSERT_GE(reports.size(), 3u);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
  EXPECT_EQ(reports.back(), bytes.size());
  EXPECT_EQ(readFile(folder.file("big.dic")), bytes);
}

TEST(SaveAndLoad, WhenTheCommandsAsk) {
  TemporaryFolder folder;
  // The contents are not a dictionary: the question depends on a file being there, not on what it
  // holds.
  writeFile(folder.file("talk.dic"), "old");
  // Asked even when the user picked that very file.
  SavePlan plan = planDictionarySave(systemFileSystem(), folder.file("talk.dic"));
  EXPECT_TRUE(plan.asksConfirmation);
  EXPECT_EQ(plan.refusal, std::nullopt);
  EXPECT_TRUE(loadAsksConfirmation(*learned({"word"})));
}

TEST(SaveAndLoad, AStoppedSaveOrLoadSaysStopped) {
  TemporaryFolder folder;
  auto dictionary = learned({"hello world"});
  // Refuses to go on at the first report, so both operations are stopped by their own progress
  // call.
  auto stop = [](std::uint64_t, std::optional<std::uint64_t>) { return false; };
  EXPECT_EQ(saveDictionaryFile(systemFileSystem(), folder.file("talk.dic"), *dictionary, stop),
            (SaveOutcome{SaveEnd::Stopped, REASON_STOPPED}));
  // Neither the target nor a temporary file may remain after a stopped save.
  EXPECT_EQ(folder.names(), std::vector<std::string>{});
  // Pieces of 7 bytes make the load take several reads.
  MemoryFile file(encoded(*dictionary), 7);
  auto other = learned({"keep me"});
  EXPECT_EQ(loadOpenedDictionary(file, *other, stop),
            (LoadOutcome{LoadEnd::Stopped, REASON_STOPPED}));
  EXPECT_EQ(other->wordText(1), "keep");
}

TEST(SaveAndLoad, LoadFailuresLeaveTheDictionary) {
  TemporaryFolder folder;
  // Only the last character of the magic differs, so a comparison of a shorter prefix would let
  // this file in.
  writeFile(folder.file("notes.dic"), "QDICT1.1 and something else");
  // Twenty bytes hold the header and just the start of the records. A file cut short is reported
  // as not a dictionary, not as a read error.
  writeFile(folder.file("short.dic"), encoded(*learned({"a b c"})).substr(0, 20));
  auto dictionary = learned({"keep me"});
  std::string before = encoded(*dictionary);
  EXPECT_EQ(loadDictionaryFile(systemFileSystem(), folder.file("missing.dic"), *dictionary),
            NOT_FOUND);
  EXPECT_EQ(loadDictionaryFile(systemFileSystem(), folder.file("notes.dic"), *dictionary),
            NOT_A_DICTIONARY);
  EXPECT_EQ(loadDictionaryFile(systemFileSystem(), folder.file("short.dic"), *dictionary),
            NOT_A_DICTIONARY);
  // A folder opens, but is refused before it is read.
  EXPECT_EQ(loadDictionaryFile(systemFileSystem(), folder.path(), *dictionary),
            (LoadOutcome{LoadEnd::CannotOpen, EISDIR}));
  EXPECT_EQ(encoded(*dictionary), before);
}

TEST(SaveAndLoad, ReadErrorAtAnyByteLeavesTheDictionary) {
  std::string file = encoded(*learned({"hello world"}));
  auto dictionary = learned({"keep me"});
  std::string before = encoded(*dictionary);
  // The error comes at each byte in turn, before, between and inside the 7-byte pieces. It must
  // not pass for the end of the file, which would give NOT_A_DICTIONARY.
  for (std::size_t at = 0; at < file.size(); ++at) {
    MemoryFile reader(file, 7, at);
    EXPECT_EQ(loadOpenedDictionary(reader, *dictionary), DISK_ERROR) << at;
  }
  EXPECT_EQ(encoded(*dictionary), before);
  // The same bytes without a fault load into the same dictionary, so the failures above came from
  // the read error alone.
  MemoryFile whole(file, 7);
  EXPECT_EQ(loadOpenedDictionary(whole, *dictionary), LOADED);
}

TEST(SaveAndLoad, ReadErrorOfTheFileSystemIsReportedAsSuch) {
  TemporaryFolder folder;
  writeFile(folder.file("talk.dic"), encoded(*learned({"hello world"})));
  FaultPlan plan;
  // The file has 42 bytes, so opening works and 30 bytes arrive before the error.
  plan.failReadAtByte = 30;
  FaultyFileSystem faulty(systemFileSystem(), plan);
  auto dictionary = learned({"keep me"});
  EXPECT_EQ(loadDictionaryFile(faulty, folder.file("talk.dic"), *dictionary), DISK_ERROR);
  EXPECT_EQ(dictionary->wordText(1), "keep");
}

TEST(SaveAndLoad, SaveKeepsTheModeOfAnExistingFileAndGivesANewOneTheUsualMode) {
  TemporaryFolder folder;
  std::string existing = folder.file("kept.dic");
  writeFile(existing, "old");
  ::chmod(existing.c_str(), 0640);
  // Saving puts a new file in the old one's place, so the mode has to be carried over; 0640
  // differs from the 0644 a new file gets below.
  auto dictionary = learned({"hello"});
  EXPECT_EQ(saveDictionaryFile(systemFileSystem(), existing, *dictionary), SAVED);
  EXPECT_EQ(modeOf(existing), 0640u);
  EXPECT_EQ(readFile(existing), encoded(*dictionary));

  // The umask belongs to the whole process. It is fixed for this one save, where 0666 without 022
  // gives 0644, and put back before anything is checked.
  mode_t mask = ::umask(022);
  EXPECT_EQ(saveDictionaryFile(systemFileSystem(), folder.file("new.dic"), *dictionary), SAVED);
  ::umask(mask);
  EXPECT_EQ(modeOf(folder.file("new.dic")), 0644u);
}

TEST(SaveAndLoad, SaveThroughALinkReplacesTheFileItNames) {
  TemporaryFolder folder;
  writeFile(folder.file("real.dic"), "old");
  // The link's target is relative, so it has to be resolved from the link's folder and not from
  // the working directory.
  ASSERT_EQ(::symlink("real.dic", folder.file("link.dic").c_str()), 0);
  auto dictionary = learned({"hello"});
  EXPECT_EQ(saveDictionaryFile(systemFileSystem(), folder.file("link.dic"), *dictionary), SAVED);
  struct stat info;
  // lstat looks at the link itself; stat would follow it and could not tell whether the save had
  // replaced the link by a file.
  ASSERT_EQ(::lstat(folder.file("link.dic").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(readFile(folder.file("real.dic")), encoded(*dictionary));
}

TEST(SaveAndLoad, SavesUnderTheLongestFileName) {
  TemporaryFolder folder;
  // 251 + 4 = 255 bytes, the usual limit for one name. A temporary name made by adding to this one
  // would be too long to create.
  std::string name = std::string(251, 'n') + ".dic";
  EXPECT_EQ(saveDictionaryFile(systemFileSystem(), folder.file(name), *learned({"hello"})), SAVED);
  EXPECT_THAT(folder.names(), ElementsAre(name));
}

TEST(SaveAndLoad, SaveThatCannotCreateReportsFailure) {
  TemporaryFolder folder;
  auto dictionary = learned({"hello"});
  EXPECT_EQ(saveDictionaryFile(systemFileSystem(), folder.file("no/such/folder.dic"), *dictionary),
            notSaved(ENOENT));
  // Renaming over a file needs write permission on its folder, not on the file, so the 0444 mode
  // has to be noticed by the save itself.
  if (::geteuid() != 0) {  // root writes anywhere
    writeFile(folder.file("locked.dic"), "old");
    ::chmod(folder.file("locked.dic").c_str(), 0444);
    EXPECT_EQ(saveDictionaryFile(systemFileSystem(), folder.file("locked.dic"), *dictionary),
              notSaved(REASON_WRITE_PROTECTED));
    EXPECT_EQ(readFile(folder.file("locked.dic")), "old");
  }
  // As root the folder is empty; otherwise it holds just locked.dic.
  EXPECT_THAT(folder.names().size(), ::testing::Le(1u));
}

// A save that fails anywhere leaves the old file byte for byte and no
// temporary file behind.
void expectFailedSaveLeavesTheOldFile(const FaultPlan& plan, FileReason reason,
                                      const std::string& label) {
  TemporaryFolder folder;
  std::string target = folder.file("talk.dic");
  std::string old = encoded(*learned({"the old one"}));
  writeFile(target, old);
  // The faults wrap the real file system, so a temporary file left behind would show up in the
  // folder listing.
  FaultyFileSystem faulty(systemFileSystem(), plan);
  EXPECT_EQ(saveDictionaryFile(faulty, target, *learned({"hello world"})), notSaved(reason))
      << label;
  EXPECT_EQ(readFile(target), old) << label;
  EXPECT_THAT(folder.names(), ElementsAre("talk.dic")) << label;
}

// The pointer to member picks the one step to fail, so each plan tests a single fault.
FaultPlan failing(bool FaultPlan::*step) {
  FaultPlan plan;
  plan.*step = true;
  return plan;
}

FaultPlan writeFailingAt(std::size_t at) {
  FaultPlan plan;
  plan.failWriteAtByte = at;
  return plan;
}

TEST(SaveAndLoad, SaveFailingAtEveryStepLeavesTheOldFile) {
  // The file has 42 bytes, so the loop fails the write at offsets 0 to 41.
  std::size_t size = encoded(*learned({"hello world"})).size();
  for (std::size_t at = 0; at < size; ++at) {
    expectFailedSaveLeavesTheOldFile(writeFailingAt(at), ENOSPC,
                                     "write at byte " + std::to_string(at));
  }
  // Each step with the reason the system gives for its usual failure.
  expectFailedSaveLeavesTheOldFile(failing(&FaultPlan::failCreate), EACCES, "create");
  expectFailedSaveLeavesTheOldFile(failing(&FaultPlan::failPermissions), EPERM, "permissions");
  expectFailedSaveLeavesTheOldFile(failing(&FaultPlan::failFlush), EIO, "flush");
  expectFailedSaveLeavesTheOldFile(failing(&FaultPlan::failClose), EIO, "close");
  expectFailedSaveLeavesTheOldFile(failing(&FaultPlan::failRename), EIO, "rename");
}

TEST(SaveAndLoad, FaultAfterTheLastByteLetsTheSaveThrough) {
  TemporaryFolder folder;
  auto dictionary = learned({"hello world"});
  // The fault sits just past the 42nd byte and is not reached. Together with the failure at offset
  // 41 this shows that the loop above ends at the right place.
  FaultyFileSystem faulty(systemFileSystem(), writeFailingAt(42));
  EXPECT_EQ(saveDictionaryFile(faulty, folder.file("talk.dic"), *dictionary), SAVED);
  EXPECT_EQ(readFile(folder.file("talk.dic")), encoded(*dictionary));
}

}  // namespace
}  // namespace qwell
