// SPDX-License-Identifier: MIT
// Open Dictionary, Save Dictionary and Import Text File on the headless
// desktop, with real files in a temporary folder.

#include "shell/commands/dictionary_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "files/tests/faulty_file_system.h"
#include "shell/commands/tests/command_fixture.h"

namespace qwell {
namespace {

using testing::CommandTest;
using testing::TemporaryFolder;

// Drives the load, save and import commands from end to end and checks both what they show and
// what they leave behind. A test queues the file dialog's result in chosen and the keys for the
// coming boxes with thenAnswer, and only then calls run, because the command takes both while it
// runs. Afterwards screens holds the boxes met, in order, and asked holds the dialog requests. The
// expected boxes are the constants below. Tests that run more than one command clear screens
// between runs, but asked keeps growing.
const UserMessage LOADED{"Dictionary loaded successfully.", "LOADED OKAY", STYLE_INFORMATION};
const UserMessage SAVED{"Dictionary saved successfully.", "SAVED OKAY", STYLE_INFORMATION};
const UserMessage IMPORTED{"Imported text from the file successfully.", "IMPORTED OKAY",
                           STYLE_INFORMATION};
const UserMessage CANNOT_FIND{"Cannot find file.", "Cannot Load File!", STYLE_STOP};
const UserMessage NOT_A_DICTIONARY{"This is not a QWELL v1.0 dictionary file.", "Cannot Load File!",
                                   STYLE_STOP};
const UserMessage REPLACE{"Are you sure you wish to overwrite the current dectionary?",
                          "REPLACE CURRENT DICTIONARY?", STYLE_QUESTION};
const UserMessage OVERWRITE{"File already exists.  Do you wish to overwrite it?", "OVERWITE FILE?",
                            STYLE_QUESTION};

// A file that cannot be opened reads as an empty string, so comparing with non-empty contents also
// proves that the file is there.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Takes the length from the view, so zero bytes inside a dictionary file are written too. An
// existing file is replaced, and the temporary stream closes before the function returns, so a
// command run next finds the bytes on the disk.
void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The 42 bytes of a Dictionary that has learned "hello world".
const std::string HELLO_WORLD_FILE(
    "QDICT1.0\x00\x02"
    "\x01.\x01\x00\x01\x00\x01\x01"
    "\x05hello\x01\x00\x01\x00\x02\x01"
    "\x05world\x01\x00\x01\x00\x00\x01",
    42);

// Adds real files and a comparable copy of the Dictionary to the command fixture. GoogleTest
// builds a new fixture for each test, so no file or learned word passes from one test to the next.
class DictionaryCommandsTest : public CommandTest {
 protected:
  // The slots 0..wordCount, text and the table's bytes in use.
  static std::vector<std::string> contents(const Dictionary& d) {
    std::vector<std::string> slots;
    // The <= is needed because slot 0 holds the boundary word and wordCount does not count it:
    // "hello world" has a count of 2 and gives three strings. The explicit length keeps zero bytes
    // in the links, and stopping at usedSize leaves unused table bytes out of the comparison.
    for (int i = 0; i <= d.wordCount(); ++i) {
      const LinkTable& t = d.links(i);
      slots.push_back(std::string(d.wordText(i)) + "|" +
                      std::string(reinterpret_cast<const char*>(t.bytes.data()), t.usedSize()));
    }
    return slots;
  }

  TemporaryFolder folder;
};

TEST_F(DictionaryCommandsTest, SavingHelloWorldWritesItsFortyTwoBytesAndLoadingGivesItBack) {
  learn({"hello world"});
  // Picked without an extension: the file is expected as talk.dic, the ending coming from the
  // dialog's mask.
  chosen.push_back(folder.file("talk"));
  thenAnswer(U'\n');
  run(saveDictionary);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::pair(FileDialogForm::SaveAs, std::string("*.dic")));
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(showsBox(screens[0], SAVED)) << screens[0];
  EXPECT_EQ(readFile(folder.file("talk.dic")), HELLO_WORLD_FILE);

  // A copy by value, taken before the reset empties the Dictionary, so the loaded state is
  // compared with the learned one and not with itself.
  auto saved = contents(*dictionary);
  dictionary->reset();
  screens.clear();
  chosen.push_back(folder.file("talk.dic"));
  thenAnswer(U'\n');  // no question while the Dictionary is empty
  run(loadDictionary);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(showsBox(screens[0], LOADED)) << screens[0];
  EXPECT_EQ(asked[1], std::pair(FileDialogForm::Open, std::string("*.dic")));
  EXPECT_EQ(contents(*dictionary), saved);
}

TEST_F(DictionaryCommandsTest, AnExistingFileIsOnlyOverwrittenAfterYesEvenWhenPickedInTheDialog) {
  learn({"hello world"});
  writeFile(folder.file("talk.dic"), "old");
  chosen.push_back(folder.file("talk.dic"));
  // No Enter is queued after the n, since a refused overwrite ends without a further box.
  thenAnswer(U'n');
  run(saveDictionary);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(showsBox(screens[0], OVERWRITE)) << screens[0];
  EXPECT_EQ(readFile(folder.file("talk.dic")), "old");

  screens.clear();
  chosen.push_back(folder.file("talk.dic"));
  // The y answers the overwrite question and the Enter closes the box that reports the save, which
  // is why two screens follow.
  thenAnswer(U'y');
  thenAnswer(U'\n');
  run(saveDictionary);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_TRUE(showsBox(screens[1], SAVED)) << screens[1];
  EXPECT_EQ(readFile(folder.file("talk.dic")), HELLO_WORLD_FILE);
}

TEST_F(DictionaryCommandsTest, AFailedSaveIsReportedAndLeavesTheOldFileAsItWas) {
  learn({"hello world"});
  writeFile(folder.file("talk.dic"), "old contents");
  FaultPlan plan;
  // The new file would be 42 bytes long, so byte 20 makes the write fail part way. The old text
  // must survive even though some new bytes were already accepted.
  plan.failWriteAtByte = 20;
  FaultyFileSystem faulty(systemFileSystem(), plan);
  // Points at a local object, which lives until the test ends. The second half switches back to
  // the system's files so that its failure comes from the missing folder and not from the plan.
  files = &faulty;
  chosen.push_back(folder.file("talk.dic"));
  thenAnswer(U'y');
  thenAnswer(U'\n');
  run(saveDictionary);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(screens[1].find("Cannot Save File!"), std::string::npos) << screens[1];
  EXPECT_NE(screens[1].find(" X "), std::string::npos) << screens[1];
  EXPECT_EQ(readFile(folder.file("talk.dic")), "old contents");

  // A folder that is not there: no question, and the failure said.
  files = &systemFileSystem();
  screens.clear();
  chosen.push_back(folder.file("missing/talk.dic"));
  thenAnswer(U'\n');
  run(saveDictionary);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_NE(screens[0].find("Cannot Save File!"), std::string::npos) << screens[0];
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

TEST_F(DictionaryCommandsTest, ASaveNameWithNoNameInItIsRefusedBeforeAnyQuestion) {
  learn({"hello world"});
  std::filesystem::create_directory(folder.file("sub"));
  // The folder sub exists, so these names fail for want of a file name and not for want of a
  // folder.
  for (const char* name : {"sub/", "sub/.", "sub/..", "...", "..x"}) {
    screens.clear();
    chosen.push_back(folder.file(name));
    thenAnswer(U'\n');
    run(saveDictionary);
    ASSERT_EQ(screens.size(), 1u) << name;
    EXPECT_NE(screens[0].find("Cannot Save File!"), std::string::npos) << screens[0];
    EXPECT_NE(screens[0].find("The name has no file name in it."), std::string::npos) << screens[0];
  }
  // Walks the subfolders as well, so a stray file in either place, even a temporary one, would add
  // a name and fail the comparison.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"sub"});
}

TEST_F(DictionaryCommandsTest, AFolderOrADeviceIsRefusedBeforeTheOverwriteQuestion) {
  learn({"hello world"});
  std::filesystem::create_directory(folder.file("box.dic"));
  // Opening a pipe for writing normally waits for a reader, so a command that opened it before
  // checking its kind could hang here.
  ASSERT_EQ(::mkfifo(folder.file("pipe.dic").c_str(), 0600), 0);
  struct Case {
    const char* name;
    const char* reason;
  };
  // The names lack .dic, so the check must be made on the completed name: box becomes box.dic,
  // which is the folder.
  for (Case c :
       {Case{"box", "The file is a folder."}, Case{"pipe", "This is not a regular file."}}) {
    screens.clear();
    chosen.push_back(folder.file(c.name));
    thenAnswer(U'\n');
    run(saveDictionary);
    ASSERT_EQ(screens.size(), 1u) << c.name;
    EXPECT_FALSE(showsBox(screens[0], OVERWRITE)) << screens[0];
    EXPECT_NE(screens[0].find("Cannot Save File!"), std::string::npos) << screens[0];
    EXPECT_NE(screens[0].find(c.reason), std::string::npos) << screens[0];
  }
  // The kinds are checked again because a save that moved a new file into place could have
  // replaced the pipe.
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("box.dic")));
  EXPECT_TRUE(std::filesystem::is_fifo(folder.file("pipe.dic")));
}

TEST_F(DictionaryCommandsTest, TheReplaceQuestionComesBeforeTheFileIsReadAndOnlyYesGoesOn) {
  learn({"keep this"});
  auto before = contents(*dictionary);
  // Differs from the magic in letter case. Were the file read before the question, the first box
  // would be the refusal and not REPLACE.
  writeFile(folder.file("notes.dic"), "qdict1.0 is not the magic");
  // No: nothing else is said.
  chosen.push_back(folder.file("notes.dic"));
  thenAnswer(U'n');
  run(loadDictionary);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(showsBox(screens[0], REPLACE)) << screens[0];
  // Yes: then the file is found to be no dictionary.
  screens.clear();
  chosen.push_back(folder.file("notes.dic"));
  thenAnswer(U'y');
  thenAnswer(U'\n');
  run(loadDictionary);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_TRUE(showsBox(screens[1], NOT_A_DICTIONARY)) << screens[1];
  EXPECT_EQ(contents(*dictionary), before);
}

TEST_F(DictionaryCommandsTest, RefusedFilesLeaveTheDictionaryAsItWas) {
  learn({"keep this"});
  auto before = contents(*dictionary);
  // The first 30 bytes end right after the entry for hello, so the file promises two words and
  // holds one.
  writeFile(folder.file("short.dic"), HELLO_WORLD_FILE.substr(0, 30));
  // The count is stored high byte first: 0x05DD is 1501, one more than the 1500 words a Dictionary
  // can hold.
  writeFile(folder.file("large.dic"), std::string("QDICT1.0\x05\xDD", 10));  // 1501 words
  struct Case {
    std::string file;
    UserMessage refusal;
  } cases[] = {
      {folder.file("none.dic"), CANNOT_FIND},
      {folder.file("short.dic"), NOT_A_DICTIONARY},
      {folder.file("large.dic"), NOT_A_DICTIONARY},
  };
  for (const Case& c : cases) {
    screens.clear();
    chosen.push_back(c.file);
    // A missing file is reported before the replace question, so it needs no y. The texts are
    // compared because both refusals have the same title.
    if (c.refusal.text != CANNOT_FIND.text) thenAnswer(U'y');
    thenAnswer(U'\n');
    run(loadDictionary);
    ASSERT_FALSE(screens.empty());
    // The refusal is the last box: the first for the missing file, the second, after REPLACE, for
    // the others.
    EXPECT_TRUE(showsBox(screens.back(), c.refusal)) << c.file << "\n" << screens.back();
    EXPECT_EQ(contents(*dictionary), before) << c.file;
  }
}

// With nothing in chosen the file dialog counts as cancelled. The three entries in asked show that
// the commands did get as far as the dialog.
TEST_F(DictionaryCommandsTest, ACancelledFileDialogEndsEachCommandSilently) {
  learn({"keep this"});
  auto before = contents(*dictionary);
  using Command = std::function<void(CommandContext&)>;
  for (const Command& command :
       {Command(loadDictionary), Command(saveDictionary), Command(importTextFile)})
    run(command);
  EXPECT_TRUE(screens.empty());
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[2], std::pair(FileDialogForm::Open, std::string("*.txt")));
  EXPECT_EQ(contents(*dictionary), before);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(DictionaryCommandsTest, OpeningANamedFileAsksNoQuestion) {
  writeFile(folder.file("talk.dic"), HELLO_WORLD_FILE);
  learn({"something"});
  thenAnswer(U'\n');
  run([&](CommandContext& c) { openDictionaryFile(c, folder.file("talk.dic")); });
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(showsBox(screens[0], LOADED)) << screens[0];
  // The loaded words replace the learned one; added to "something" they would make 3.
  EXPECT_EQ(dictionary->wordCount(), 2);
}

TEST_F(DictionaryCommandsTest, ImportLearnsTheSentencesOfTheFile) {
  // The literal with \x1A is split in two because a hex escape takes in the hex digits that
  // follow, and "after" begins with two of them. An empty file still counts as a successful
  // import.
  struct Case {
    std::string text;
    std::vector<std::string> sentences;  // the words, in slot order, after the import
  } cases[] = {
      {"Hello world. How are you\r\n", {"hello", "world", "how", "are", "you"}},
      {"Hello world.\r\nHow are you.\r\n", {"hello", "world", "how", "are", "you"}},
      {"", {}},
      {"Before\x1A"
       "after. Not read",
       {"before"}},
  };
  for (const Case& c : cases) {
    dictionary->reset();
    screens.clear();
    writeFile(folder.file("talk.txt"), c.text);
    chosen.push_back(folder.file("talk.txt"));
    thenAnswer(U'\n');
    run(importTextFile);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(showsBox(screens[0], IMPORTED)) << screens[0];
    std::vector<std::string> words;
    // Starts at 1 to pass over the boundary word in slot 0.
    for (int i = 1; i <= dictionary->wordCount(); ++i) words.emplace_back(dictionary->wordText(i));
    EXPECT_EQ(words, c.sentences) << c.text;
  }
  // One sentence per piece: "hello world" and "how are you" each end at the
  // boundary word, the two lines run together as one.
  dictionary->reset();
  writeFile(folder.file("talk.txt"), "Hello world. How are you\r\n");
  chosen.push_back(folder.file("talk.txt"));
  thenAnswer(U'\n');
  run(importTextFile);
  // Both files give the same word list, so only the links tell them apart. The words take slots in
  // order of appearance: hello 1, world 2, how 3. A successor of 0 is the boundary.
  EXPECT_EQ(dictionary->links(2).successor(1), 0u);  // world ends a sentence
  dictionary->reset();
  writeFile(folder.file("talk.txt"), "Hello world.\r\nHow are you.\r\n");
  chosen.push_back(folder.file("talk.txt"));
  thenAnswer(U'\n');
  run(importTextFile);
  // The full stop at the end of a line does not end the sentence here, while the one inside a line
  // did above.
  EXPECT_EQ(dictionary->links(2).successor(1), 3u);  // world runs on into how
}

TEST_F(DictionaryCommandsTest, ImportOfAFileThatIsNotThereSaysSo) {
  chosen.push_back(folder.file("none.txt"));
  thenAnswer(U'\n');
  run(importTextFile);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(showsBox(screens[0], CANNOT_FIND)) << screens[0];
}

}  // namespace
}  // namespace qwell
