// SPDX-License-Identifier: MIT
// The recovery file: its name, what it holds, the modes of the folder and
// the file, once a run; and the folder at the next start: tidied, and each
// file offered once, the newest first.

#include "files/recovery_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/learner.h"
#include "files/dictionary_format.h"
#include "files/recovery_folder.h"
#include "files/tests/faulty_file_system.h"
#include "files/tests/test_files.h"

namespace qwell {
namespace {

using ::testing::ElementsAre;
using testing::TemporaryFolder;

// 2026-12-31T20:15:02 UTC.
constexpr long long NEW_YEARS_EVE = 1798748102;

// The offset is in seconds and is added to UTC: 20:15:02 plus 4 hours is 00:15:02 on the next day,
// which here also turns the month and the year. Each name is then read back to the dictionary it
// came from.
TEST(RecoveryFile, IsNamedAfterItsDictionaryAndTheLocalTime) {
  struct Case {
    std::string_view dictionary;
    long offset;
    std::string_view name;
  };
  for (const Case& c : {
           Case{"talk.dic", 0, "talk.dic.2026-12-31T20-15-02.recovered.dic"},
           Case{"", 0, "untitled.2026-12-31T20-15-02.recovered.dic"},
           Case{"talk.dic", 3600 * 4, "talk.dic.2027-01-01T00-15-02.recovered.dic"},
           Case{"my.notes.dic", -3600, "my.notes.dic.2026-12-31T19-15-02.recovered.dic"},
       }) {
    std::string name = recoveryFileName(c.dictionary, NEW_YEARS_EVE, c.offset);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(recoveredDictionaryName(name), c.dictionary) << name;
  }
  // A number after the time, as in "-2", is not part of the dictionary's name. A name without the
  // recovery ending gives an empty string, the same answer as for an untitled dictionary.
  EXPECT_EQ(recoveredDictionaryName("talk.dic.2026-12-31T20-15-02-2.recovered.dic"), "talk.dic");
  EXPECT_EQ(recoveredDictionaryName("talk.dic"), "");
}

// The recovery functions take no object: what prepareRecovery and the setters note is shared by
// the whole process, so each test has to leave it cleared for the next.
class RecoveryWrite : public ::testing::Test {
 protected:
  // The learnt sentence counts as an unsaved change, so a test that needs a dictionary with
  // nothing to save must call forgetTouched first.
  void SetUp() override { learnSentence(*dictionary, "keep these words"); }
  void TearDown() override {
    // Done while the dictionary still lives, as the fixture's members are destroyed only after
    // TearDown. The subfolders are removed here because TemporaryFolder removes files only.
    forgetRecovery();
    std::filesystem::remove_all(folder.path() + "/state");
  }
  // None of the three levels exists at the start, so a write has to make the parents as well.
  std::string stateFolder() const { return folder.path() + "/state/deep/qwell"; }

  TemporaryFolder folder;
  std::unique_ptr<Dictionary> dictionary = Dictionary::create();
};

TEST_F(RecoveryWrite, KeepsTheUnsavedDictionaryOnceInAPrivateFolder) {
  prepareRecovery(*dictionary, stateFolder());
  // Only the last part of the path goes into the file's name; "/somewhere" need not exist.
  setRecoveryName("/somewhere/talk.dic");
  setRecoveryNeeded(true);
  ASSERT_EQ(writeRecoveryFile(), RecoveryOutcome::Written);
  std::string path = recoveryFilePath();
  // The time comes from the real clock, so the test fixes no more of it than the first two digits
  // of the year.
  EXPECT_THAT(path, ::testing::StartsWith(stateFolder() + "/talk.dic.20"));
  EXPECT_THAT(path, ::testing::EndsWith(".recovered.dic"));
  EXPECT_EQ(testing::readFile(path), testing::asString(encodeDictionary(*dictionary)));
  struct stat info;
  ASSERT_EQ(::stat(stateFolder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // A second signal's call writes no second file.
  EXPECT_EQ(writeRecoveryFile(), RecoveryOutcome::Written);
  // A count of one also shows that no temporary file stayed beside the recovery file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(stateFolder()), {}), 1);
}

TEST_F(RecoveryWrite, AChangeNotToldYetIsKeptAndNothingUnsavedWritesNothing) {
  // Takes away the change SetUp made, so that the first write finds nothing to keep.
  dictionary->forgetTouched();
  prepareRecovery(*dictionary, stateFolder());
  EXPECT_EQ(writeRecoveryFile(), RecoveryOutcome::NotNeeded);
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/state")) << "no folder made in vain";

  prepareRecovery(*dictionary, stateFolder());
  // Learnt after prepareRecovery and without setRecoveryNeeded: the write has to look at the
  // dictionary's own state at that moment. No name was set either, hence "untitled" in the path.
  learnSentence(*dictionary, "a line half way to its reply");
  EXPECT_EQ(writeRecoveryFile(), RecoveryOutcome::Written);
  EXPECT_THAT(recoveryFilePath(), ::testing::HasSubstr("/untitled.20"));
}

TEST_F(RecoveryWrite, AFolderThatCannotBeMadeFailsAndLeavesNothing) {
  testing::writeFile(folder.file("plain-file"), "not a folder");
  // A folder cannot be made below a regular file, whoever runs the test; a folder closed by its
  // permission bits would not stop root.
  prepareRecovery(*dictionary, folder.file("plain-file") + "/qwell");
  setRecoveryNeeded(true);
  EXPECT_EQ(writeRecoveryFile(), RecoveryOutcome::Failed);
  EXPECT_STREQ(recoveryFilePath(), "");
  EXPECT_THAT(folder.names(), ElementsAre("plain-file"));
}

// A recovery folder with files written `ages` seconds before NOW.
constexpr std::int64_t NOW = 1800000000;

// Sets the access and the modification time relative to NOW, which the tests also pass in as the
// present, so the ages do not depend on the machine's clock.
void makeAged(const TemporaryFolder& folder, const std::string& name, std::int64_t age) {
  testing::writeFile(folder.file(name), "QDICT1.0");
  timespec times[2] = {{NOW - age, 0}, {NOW - age, 0}};
  ::utimensat(AT_FDCWD, folder.file(name).c_str(), times, 0);
}

// Starting at day 10 keeps the day at two digits: 0 gives 2026-12-10 and 11 gives 2026-12-21.
std::string named(int i) {
  return "talk.dic.2026-12-" + std::to_string(10 + i) + "T10-00-00.recovered.dic";
}

TEST(RecoveryFolder, IsTidiedAndOffersEachFileOnceTheNewestFirst) {
  TemporaryFolder folder;
  // The ages fall from 12000 seconds for named(0) to 1000 for named(11), so a higher number is
  // newer both by name and by file time.
  for (int i = 0; i < 12; ++i) makeAged(folder, named(i), 1000 * (12 - i));
  // One second past the limit, so it goes for its age. notes.txt is twice as old as the limit
  // allows and must stay, having no recovery name.
  makeAged(folder, "old.dic.2026-10-01T10-00-00.recovered.dic", RECOVERY_KEPT_SECONDS + 1);
  makeAged(folder, "notes.txt", RECOVERY_KEPT_SECONDS * 2);

  // A record that others could read, as an earlier version wrote it.
  ::close(::open(folder.file("offered").c_str(), O_WRONLY | O_CREAT, 0644));
  ::chmod(folder.file("offered").c_str(), 0644);

  FileSystem& files = systemFileSystem();
  EXPECT_EQ(takeRecoveryToOffer(files, folder.path(), NOW), folder.file(named(11)));
  // Older than 30 days, and beyond the newest ten: removed. Other files stay.
  std::vector<std::string> left = folder.names();
  // Of the twelve files named(2) to named(11) are left, which is ten; the two more are notes.txt
  // and the record "offered".
  EXPECT_EQ(left.size(), RECOVERY_FILES_KEPT + 2);
  for (const std::string& gone :
       {named(0), named(1), std::string("old.dic.2026-10-01T10-00-00.recovered.dic")})
    EXPECT_THAT(left, ::testing::Not(::testing::Contains(gone)));
  EXPECT_THAT(left, ::testing::Contains("notes.txt"));

  EXPECT_EQ(takeRecoveryToOffer(files, folder.path(), NOW), folder.file(named(10)));
  // The record holds one name a line in the order offered; it is how a later call knows to pass
  // over named(11).
  EXPECT_EQ(testing::readFile(folder.file("offered")), named(11) + "\n" + named(10) + "\n");
  struct stat record {};
  ASSERT_EQ(::stat(folder.file("offered").c_str(), &record), 0);
  EXPECT_EQ(record.st_mode & 0777, 0600u) << "the names are as private as the files";
  // Eight more calls, which with the two above offer all ten files that were kept.
  for (int i = 9; i >= 2; --i)
    EXPECT_EQ(takeRecoveryToOffer(files, folder.path(), NOW), folder.file(named(i)));
  EXPECT_EQ(takeRecoveryToOffer(files, folder.path(), NOW), std::nullopt) << "each only once";
}

TEST(RecoveryFolder, ARecordThatCannotBeWrittenOffersTheFileAgainNextTime) {
  TemporaryFolder folder;
  makeAged(folder, named(1), 10);
  FaultPlan plan;
  // With no temporary file to be had the record cannot be saved. The file is offered all the same:
  // offering it twice is better than losing it. The next call can write the record, and the one
  // after finds nothing new.
  plan.failCreate = true;
  FaultyFileSystem failing(systemFileSystem(), plan);
  EXPECT_EQ(takeRecoveryToOffer(failing, folder.path(), NOW), folder.file(named(1)));
  EXPECT_EQ(takeRecoveryToOffer(systemFileSystem(), folder.path(), NOW), folder.file(named(1)));
  EXPECT_EQ(takeRecoveryToOffer(systemFileSystem(), folder.path(), NOW), std::nullopt);
  // A folder that does not exist, as before any recovery was written, counts as nothing to offer.
  EXPECT_EQ(takeRecoveryToOffer(systemFileSystem(), folder.path() + "/missing", NOW), std::nullopt);
}

}  // namespace
}  // namespace qwell
