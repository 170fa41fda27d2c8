// SPDX-License-Identifier: MIT
// Open, Save and Import through the menu with the file system failing at
// each place it can: the old file stays byte for byte, the Dictionary stays
// as it was (or, for an import, keeps what was learned), the failure is
// shown, and the conversation goes on.

#include <memory>
#include <string>
#include <vector>

#include "engine/learner.h"
#include "tests/proof/program_driver.h"

namespace qwell::proof {
namespace {

const std::string CANNOT_SAVE = "The dictionary could not be saved.";
const std::string CANNOT_SAVE_CAPTION = "Cannot Save File!";
const std::string NOT_A_DICTIONARY = "This is not a QWELL v1.0 dictionary file.";
const std::string CANNOT_READ = "Cannot read the file.";
const std::string CANNOT_LOAD_CAPTION = "Cannot Load File!";

// A plan that fails in one place.
FaultPlan failing(void (*set)(FaultPlan&)) {
  FaultPlan plan;
  set(plan);
  return plan;
}
FaultPlan writeFailsAt(std::size_t at) {
  FaultPlan plan;
  plan.failWriteAtByte = at;
  return plan;
}
FaultPlan readFailsAt(std::size_t at) {
  FaultPlan plan;
  plan.failReadAtByte = at;
  return plan;
}

// The file a save of these typed lines writes.
std::string fileOf(std::initializer_list<std::string_view> lines) {
  auto dictionary = Dictionary::create();
  for (std::string_view line : lines) learnSentence(*dictionary, line);
  return asString(encodeDictionary(*dictionary));
}

class FileFaults : public ProgramDriver {
 protected:
  // After a command: the conversation still answers.
  void thenConversationGoesOn() {
    thenLine("still here");
    then([](Backend& b) {
      int row = b.findRow("YOU  : still here");
      ASSERT_GE(row, 0) << b.text();
      EXPECT_NE(b.row(row + 1).find("QWELL: "), std::string::npos) << b.text();
    });
  }

  std::string oldFile;
  std::string before;
};

TEST_F(FileFaults, SaveFailingAtEveryWriteFlushAndRenameLeavesTheOldFile) {
  const std::string path = folder.file("talk.dic");
  thenLine("hello world");
  thenSave(folder.file("talk"), false);
  thenMessage("Dictionary saved successfully.", "SAVED OKAY");
  thenLine("good morning to you");
  oldFile = fileOf({"hello world"});
  before = fileOf({"hello world", "good morning to you"});
  thenCheck([&] {
    ASSERT_EQ(readFile(path), oldFile);
    ASSERT_EQ(dictionaryBytes(), before);
  });

  // Every byte the save would write, then each step after the writing.
  std::vector<FaultPlan> plans;
  const std::size_t newSize = before.size();
  for (std::size_t at = 0; at < newSize; ++at) plans.push_back(writeFailsAt(at));
  plans.push_back(failing([](FaultPlan& p) { p.failCreate = true; }));
  plans.push_back(failing([](FaultPlan& p) { p.failPermissions = true; }));
  plans.push_back(failing([](FaultPlan& p) { p.failFlush = true; }));
  plans.push_back(failing([](FaultPlan& p) { p.failClose = true; }));
  plans.push_back(failing([](FaultPlan& p) { p.failRename = true; }));

  for (const FaultPlan& plan : plans) {
    thenCheck([this, plan] { files.setPlan(plan); });
    thenSave(folder.file("talk"), true);
    thenMessage(CANNOT_SAVE, CANNOT_SAVE_CAPTION);
    thenCheck([this, path, at = plan.failWriteAtByte] {
      SCOPED_TRACE(at ? "write at byte " + std::to_string(*at) : "a step after writing");
      EXPECT_EQ(readFile(path), oldFile);
      EXPECT_EQ(folder.names(), std::vector<std::string>{"talk.dic"}) << "no temporary file left";
      EXPECT_EQ(dictionaryBytes(), before);
      expectInvariants();
    });
  }
  // Past the last byte nothing fails: the sizes above were the real ones.
  thenCheck([this, newSize] { files.setPlan(writeFailsAt(newSize)); });
  thenSave(folder.file("talk"), true);
  thenMessage("Dictionary saved successfully.", "SAVED OKAY");
  thenCheck([&] { EXPECT_EQ(readFile(path), before); });
  thenConversationGoesOn();
  run();
}

TEST_F(FileFaults, LoadOfEveryTruncationAndEveryReadErrorLeavesTheDictionary) {
  const std::string whole = folder.file("whole.dic");
  oldFile = fileOf({"the cat sat on the mat", "the dog ran"});
  before = fileOf({"the cat sat on the mat", "the dog ran", "something else entirely"});
  thenLine("the cat sat on the mat");
  thenLine("the dog ran");
  thenSave(whole, false);
  thenMessage("Dictionary saved successfully.", "SAVED OKAY");
  thenLine("something else entirely");
  thenCheck([&] {
    ASSERT_EQ(readFile(whole), oldFile);
    ASSERT_EQ(dictionaryBytes(), before);
  });
  auto unchanged = [this](std::string what) {
    thenCheck([this, what] {
      SCOPED_TRACE(what);
      EXPECT_EQ(dictionaryBytes(), before);
      expectInvariants();
    });
  };

  // Every length from 0 to one short of the whole file.
  for (std::size_t length = 0; length < oldFile.size(); ++length) {
    const std::string cut = folder.file("cut" + std::to_string(length) + ".dic");
    writeFile(cut, std::string_view(oldFile).substr(0, length));
    thenOpen(cut, true);
    thenMessage(NOT_A_DICTIONARY, CANNOT_LOAD_CAPTION);
    unchanged("file cut to " + std::to_string(length) + " bytes");
  }
  // The whole file, with the disk failing at each byte.
  for (std::size_t at = 0; at < oldFile.size(); ++at) {
    thenCheck([this, at] { files.setPlan(readFailsAt(at)); });
    thenOpen(whole, true);
    thenMessage(CANNOT_READ, CANNOT_LOAD_CAPTION);
    unchanged("read error at byte " + std::to_string(at));
  }
  // With the faults gone the same file loads.
  thenCheck([this] { files.clearPlan(); });
  thenOpen(whole, true);
  thenMessage("Dictionary loaded successfully.", "LOADED OKAY");
  thenCheck([&] { EXPECT_EQ(dictionaryBytes(), oldFile); });
  thenConversationGoesOn();
  run();
}

TEST_F(FileFaults, ReadErrorDuringImportKeepsWhatWasLearnedAndSaysSo) {
  const std::string text = "One two. Three\r\nfour five. Six\nseven. eight nine\r";
  const std::string story = folder.file("story.txt");
  writeFile(story, text);
  thenLine("hello world");
  thenCheck([&] { before = dictionaryBytes(); });
  std::vector<std::string> learned;
  for (std::size_t at = 0; at < text.size(); ++at) {
    thenCheck([this, at] { files.setPlan(readFailsAt(at)); });
    thenImport(story);
    thenMessage("The text file could not be read to its end.", CANNOT_LOAD_CAPTION);
    thenCheck([&, at] {
      SCOPED_TRACE("read error at byte " + std::to_string(at));
      expectInvariants();
      const Dictionary& d = dictionary();
      // What was there is kept, and the import only adds.
      EXPECT_EQ(d.findWord("hello"), 1);
      EXPECT_EQ(d.findWord("world"), 2);
      // A sentence is learned once the line that ends it has been read.
      if (at > text.find('\r')) {
        EXPECT_GT(d.findWord("one"), 0);
      }
      if (at > text.find("Six\n") + 3) {
        EXPECT_GT(d.findWord("five"), 0);
        EXPECT_GT(d.findWord("three"), 0);
      }
      learned.push_back(dictionaryBytes());
    });
  }
  thenCheck([this] { files.clearPlan(); });
  thenImport(story);
  thenMessage("Imported text from the file successfully.", "IMPORTED OKAY");
  thenCheck([&] {
    for (const char* word : {"one", "three", "five", "six", "seven", "eight", "nine"})
      EXPECT_GT(dictionary().findWord(word), 0) << word;
  });
  thenConversationGoesOn();
  run();
  EXPECT_EQ(learned.size(), text.size());
  EXPECT_NE(learned.front(), learned.back()) << "failing late learns more than failing early";
}

}  // namespace
}  // namespace qwell::proof
