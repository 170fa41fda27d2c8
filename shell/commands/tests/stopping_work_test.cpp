// SPDX-License-Identifier: MIT
// Long file work under the progress note, stopped as a person stops it: Esc
// or a click on the note, or a request to close. A stopped import keeps
// what it read, a stopped load leaves the Dictionary, a stopped save leaves
// the old file; a close request ends the program as it always does.

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/commands/tests/interrupting_screen.h"
#include "tests/proof/program_driver.h"

namespace qwell::proof {
namespace {

using platform::InputEvent;

void pressEscape(platform::HeadlessBackend& b) {
  b.pushKey(platform::Key::Escape);
}
void askToClose(platform::HeadlessBackend& b) {
  static const InputEvent close{platform::CloseRequestEvent{}};
  b.push(close);
}

class StoppingWork : public ProgramDriver {
 protected:
  platform::Backend& screen() override { return interrupting; }

  // The next note that shows `noteText` meets `act` as soon as it is drawn.
  void thenWhenNoteShows(std::string noteText, std::function<void(Backend&)> act) {
    thenCheck([this, noteText, act] { interrupting.arm(noteText, act); });
  }

  // A text file of `size` bytes that starts with `text`; the rest is a hole
  // that reads as NUL bytes, so it costs no disk.
  std::string hugeText(const std::string& name, const std::string& text, off_t size) {
    std::string path = folder.file(name);
    writeFile(path, text);
    EXPECT_EQ(::truncate(path.c_str(), size), 0);
    return path;
  }

  InterruptingScreen interrupting{backend};
};

constexpr off_t HUGE_SIZE = off_t(1) << 40;  // a terabyte

TEST_F(StoppingWork, EscOrAClickOnTheNoteStopsAnImportOfAHugeFileAndKeepsWhatWasRead) {
  std::string path = hugeText("huge.txt", "Hello world. Good morning\r\n", HUGE_SIZE);
  for (bool click : {false, true}) {
    thenWhenNoteShows("Importing Text", [click](Backend& b) {
      if (!click) return pressEscape(b);
      auto at = b.locate("Importing Text");
      ASSERT_TRUE(at);
      b.pushClick(at->x, at->y);
    });
    thenImport(path);
    // The box wraps the text: the rows of both sentences are there.
    then([](Backend& b) { EXPECT_GE(b.findRow("been learned."), 0) << b.text(); });
    thenMessage("The import was stopped. What was read", "Import Stopped");
    thenCheck([this, click] {
      EXPECT_EQ(interrupting.acted(), click ? 2 : 1);
      // The sentence waiting for its full stop is learned too.
      for (const char* word : {"hello", "world", "good", "morning"})
        EXPECT_GT(dictionary().findWord(word), 0) << word;
      expectInvariants();
    });
  }
  thenLine("still here");
  then([](Backend& b) { EXPECT_GE(b.findRow("YOU  : still here"), 0) << b.text(); });
  run();
}

TEST_F(StoppingWork, AStoppedLoadLeavesTheDictionaryAndSaysStopped) {
  const std::string path = folder.file("talk.dic");
  thenLine("the cat sat on the mat");
  thenSave(path, false);
  thenMessage("Dictionary saved successfully.", "SAVED OKAY");
  thenLine("something else entirely");
  std::string before;
  thenCheck([&] { before = dictionaryBytes(); });
  thenWhenNoteShows("Loading Dictionary", pressEscape);
  thenOpen(path, true);
  then([](Backend& b) { EXPECT_GE(b.findRow("Stopped."), 0) << b.text(); });
  thenMessage("Cannot read the file.", "Cannot Load File!");
  thenCheck([&] {
    EXPECT_EQ(dictionaryBytes(), before);
    expectInvariants();
  });
  run();
}

TEST_F(StoppingWork, AStoppedSaveLeavesTheOldFileAndNoTemporaryFile) {
  const std::string path = folder.file("talk.dic");
  thenLine("the cat sat on the mat");
  thenSave(path, false);
  thenMessage("Dictionary saved successfully.", "SAVED OKAY");
  std::string old;
  thenCheck([&] { old = readFile(path); });
  thenLine("something else entirely");
  thenWhenNoteShows("Saving Dictionary", pressEscape);
  thenSave(path, true);
  then([](Backend& b) { EXPECT_GE(b.findRow("Stopped."), 0) << b.text(); });
  thenMessage("The dictionary could not be saved.", "Cannot Save File!");
  thenCheck([&] {
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"talk.dic"});
  });
  run();
}

// A close request (SIGTERM, SIGHUP) during the work stops it, shows no
// outcome and ends the program with the status of a close.
TEST_F(StoppingWork, ACloseRequestStopsAnImportAndEndsTheProgram) {
  std::string path = hugeText("huge.txt", "Hello world.\r\n", HUGE_SIZE);
  thenLine("hello there");
  thenWhenNoteShows("Importing Text", askToClose);
  thenImport(path);
  EXPECT_EQ(runToEnd(), 255);
  EXPECT_EQ(interrupting.acted(), 1);
  EXPECT_EQ(backend.findRow("The import was stopped."), -1) << backend.text();
}

TEST_F(StoppingWork, ACloseRequestStopsASaveAndLeavesTheOldFile) {
  const std::string path = folder.file("talk.dic");
  writeFile(path, "the old file");
  thenLine("hello there");
  thenWhenNoteShows("Saving Dictionary", askToClose);
  thenSave(path, true);
  EXPECT_EQ(runToEnd(), 255);
  EXPECT_EQ(interrupting.acted(), 1);
  EXPECT_EQ(readFile(path), "the old file");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"talk.dic"});
}

}  // namespace
}  // namespace qwell::proof
