// SPDX-License-Identifier: MIT
// The whole program on the headless desktop, each command as a person uses
// it: the menu by its keys, the file dialog filled in, the questions
// answered, and what is on the disk and the screen afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/conversation.h"
#include "files/recovery_signals.h"
#include "platform/window/headless_backend.h"
#include "resources/qwell_resources.h"
#include "shell/chat_program.h"
#include "shell/chat_shell.h"
#include "shell/commands/messages/message_table.h"
#include "shell/commands/progress_note.h"
#include "shell/commands/talk_about_dialog.h"
#include "shell/commands/tests/command_fixture.h"
#include "shell/dictionary_history.h"
#include "shell/menu_commands.h"

namespace qwell {
namespace {

using platform::HeadlessBackend;
using platform::Key;
using testing::TemporaryFolder;

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MenuTest : public ::testing::Test {
 protected:
  using Step = std::function<void(HeadlessBackend&)>;

  void then(Step step) { steps.push_back(std::move(step)); }
  void thenLine(std::u32string text) {
    then([text](HeadlessBackend& b) {
      b.pushText(text);
      b.pushKey(Key::Enter);
    });
  }
  void thenMenu(char32_t menuLetter, char32_t itemLetter) {
    then([=](HeadlessBackend& b) {
      b.pushChar(menuLetter, /*alt=*/true);
      b.pushChar(itemLetter);
    });
  }
  // Types a name into the file dialog's name field (which starts with the
  // mask selected) and presses Enter.
  void thenFileName(const std::filesystem::path& path) {
    std::string name = path.string();
    thenLine(std::u32string(name.begin(), name.end()));
  }
  void thenKeys(std::vector<Key> keys) {
    then([keys](HeadlessBackend& b) {
      for (Key k : keys) b.pushKey(k);
    });
  }
  void thenChar(char32_t c) {
    then([c](HeadlessBackend& b) { b.pushChar(c); });
  }

  // Runs the program until the steps are used up; the screen each step saw
  // is kept.
  void run() {
    backend.setIdleHook([this](HeadlessBackend& b) {
      while (!steps.empty() && !b.inputPending()) {
        screens.push_back(b.text());
        Step step = std::move(steps.front());
        steps.pop_front();
        step(b);
      }
      if (steps.empty() && !b.inputPending()) finalScreen = b.text();
    });
    EXPECT_THROW(runChat(windows, "qwell",
                         [this](ChatShell& s) {
                           shell = &s;
                           s.seed = 1;
                           s.afterAllocation = [this](ChatShell& taughtShell) {
                             for (const char* line : taught)
                               learnLine(*taughtShell.dictionary, line);
                           };
                         }),
                 platform::InputExhausted);
    EXPECT_TRUE(steps.empty());
  }

  bool shows(std::size_t screen, std::string_view text) const {
    return screen < screens.size() && screens[screen].find(text) != std::string::npos;
  }

  HeadlessBackend backend{{132, 43}};
  platform::WindowSystem windows{backend, &qwellResources()};
  ChatShell* shell = nullptr;
  std::deque<Step> steps;
  std::vector<std::string> screens;
  std::string finalScreen;
  TemporaryFolder folder;
  // Learned before the first prompt, with no reply in the window.
  std::vector<const char*> taught;
};

// How many times `text` is on a screen.
std::size_t occurrences(const std::string& screen, std::string_view text) {
  std::size_t n = 0;
  for (std::size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1))
    ++n;
  return n;
}

TEST_F(MenuTest, SaveAndOpenThroughTheMenuKeepWhatWasLearned) {
  thenLine(U"hello world");
  thenMenu(U'f', U's');
  thenFileName(folder.path() / "talk");
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });  // SAVED OKAY
  // Saving again, the file picked from the dialog's list of files (the
  // dialog starts in the folder of the last one): it is there, so the
  // question comes.
  thenMenu(U'f', U's');
  thenKeys({Key::Tab, Key::Down, Key::Enter});
  thenChar(U'n');
  thenLine(U"something else");
  thenMenu(U'f', U'o');
  thenFileName(folder.path() / "talk.dic");
  thenChar(U'y');                                           // replace the current dictionary
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });  // LOADED OKAY
  run();
  ASSERT_EQ(screens.size(), 12u);
  EXPECT_TRUE(shows(2, "File Save As")) << screens[2];
  EXPECT_TRUE(shows(3, "SAVED OKAY")) << screens[3];
  EXPECT_TRUE(shows(5, "talk.dic")) << screens[5];
  EXPECT_TRUE(shows(6, "OVERWITE FILE?")) << screens[6];
  EXPECT_TRUE(shows(9, "File Open")) << screens[9];
  EXPECT_TRUE(shows(10, "REPLACE CURRENT DICTIONARY?")) << screens[10];
  EXPECT_TRUE(shows(11, "Dictionary loaded successfully.")) << screens[11];
  EXPECT_EQ(readFile(folder.path() / "talk.dic").size(), 42u);
}

TEST_F(MenuTest, ImportThroughTheMenuLearnsTheFile) {
  std::ofstream(folder.path() / "story.txt") << "The cat sat. The dog ran\n";
  thenMenu(U'i', U'i');
  thenFileName(folder.path() / "story");  // the mask's ".txt" is added
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });
  thenMenu(U'd', U'b');
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });
  run();
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_TRUE(shows(1, "File Open")) << screens[1];
  EXPECT_TRUE(shows(2, "IMPORTED OKAY")) << screens[2];
  EXPECT_TRUE(shows(4, "QWELL's Vocabulary List")) << screens[4];
  for (const char* word : {"cat", "dog", "ran", "sat", "the"})
    EXPECT_TRUE(shows(4, word)) << word << "\n" << screens[4];
}

// The help commands and the Help button of each dialog open the topic.
TEST_F(MenuTest, HelpOpensTheIndexTheTopicsAndEachDialogsOwnTopic) {
  thenLine(U"hello world");
  thenMenu(U'h', U'h');                                  // How QWELL Works
  then([](HeadlessBackend& b) { b.pushKey(Key::F6); });  // back to the conversation
  thenMenu(U'h', U'i');                                  // the index
  then([](HeadlessBackend& b) { b.pushKey(Key::F6); });
  thenMenu(U'h', U'u');  // help on help
  then([](HeadlessBackend& b) { b.pushKey(Key::F6); });
  // Help in the Delete word dialog: Tab past the word field, OK and Cancel.
  thenMenu(U'd', U'd');
  thenKeys({Key::Tab, Key::Tab, Key::Tab, Key::Enter});
  run();
  ASSERT_EQ(screens.size(), 9u);
  EXPECT_TRUE(shows(2, "How QWELL Works")) << screens[2];
  EXPECT_TRUE(shows(4, "QWELL Help Contents")) << screens[4];
  EXPECT_TRUE(shows(6, "How to Use Help")) << screens[6];
  EXPECT_TRUE(finalScreen.find("Deleting a Word") != std::string::npos) << finalScreen;
  EXPECT_TRUE(finalScreen.find("DELETE WORD") != std::string::npos) << finalScreen;
}

// The keys that the menu's key column shows work from the conversation:
// F1 opens the help index as the Index item does.
TEST_F(MenuTest, F1OpensTheHelpIndex) {
  then([](HeadlessBackend& b) { b.pushKey(Key::F1); });
  then([](HeadlessBackend& b) { b.pushKey(Key::F6); });  // back to the conversation
  thenLine(U"hello world");
  int words = -1;
  then([&](HeadlessBackend&) { words = shell->dictionary->wordCount(); });
  run();
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_TRUE(shows(1, "QWELL Help Contents")) << screens[1];
  EXPECT_EQ(words, 2) << "the conversation goes on after the help";
}

// Esc pressed out of habit does nothing: the words typed after it are a
// line of the conversation, and Enter after it runs no command.
TEST_F(MenuTest, ALoneEscTakesNoLetterOrEnterAsAMenuChoice) {
  thenLine(U"hello world");
  then([](HeadlessBackend& b) {
    b.pushKey(Key::Escape);
    b.pushText(U"hi there");
    b.pushKey(Key::Enter);
  });
  // Esc, Enter, Enter, Enter: once it ran New Dictionary and answered Yes.
  thenKeys({Key::Escape, Key::Enter, Key::Enter, Key::Enter});
  int words = -1;
  bool learned = false;
  then([&](HeadlessBackend&) {
    words = shell->dictionary->wordCount();
    learned = shell->dictionary->findWord("there") > 0;
  });
  run();
  EXPECT_EQ(finalScreen.find("Help Contents"), std::string::npos) << finalScreen;
  EXPECT_EQ(finalScreen.find("New Dictionary"), std::string::npos) << finalScreen;
  EXPECT_EQ(words, 4) << "hello, world, hi and there";
  EXPECT_TRUE(learned);
}

// Clicks the first place on the screen where `text` shows, `into` cells
// from its start.
void clickOn(HeadlessBackend& b, std::string_view text, int into = 1) {
  int y = b.findRow(text);
  ASSERT_GE(y, 0) << "no " << text << " on the screen\n" << b.text();
  std::string row = b.row(y);
  // The row is UTF-8; count the cells before the text.
  std::size_t at = row.find(text);
  int x = 0;
  for (std::size_t i = 0; i < at; ++i)
    if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++x;
  b.pushClick(x + into, y);
}

TEST_F(MenuTest, TheMouseChoosesFromTheMenuAndPressesTheDialogsButtons) {
  thenLine(U"hello world");
  then([](HeadlessBackend& b) { clickOn(b, "Dictionary"); });
  then([](HeadlessBackend& b) { clickOn(b, "Brief List..."); });
  then([](HeadlessBackend& b) { clickOn(b, "Help   │"); });  // the dialog's Help button
  then([](HeadlessBackend& b) { clickOn(b, "QWELL's Vocabulary List"); });  // back to the list
  then([](HeadlessBackend& b) { clickOn(b, "OK  "); });
  then([](HeadlessBackend& b) { clickOn(b, "Import  Help", 9); });  // the menu bar's Help
  then([](HeadlessBackend& b) { clickOn(b, "About QWELL..."); });
  then([](HeadlessBackend& b) { clickOn(b, "OK«"); });  // the focused face
  run();
  ASSERT_EQ(screens.size(), 9u);
  EXPECT_TRUE(shows(3, "QWELL's Vocabulary List")) << screens[3];
  EXPECT_TRUE(shows(4, "Help - The Brief List")) << screens[4];
  EXPECT_TRUE(shows(8, "Version 1.0")) << screens[8];
  EXPECT_EQ(finalScreen.find("Version 1.0 for the terminal"), std::string::npos) << finalScreen;
  EXPECT_EQ(finalScreen.find("Select"), std::string::npos) << finalScreen;  // the list is gone
}

struct HelpButtonCase {
  char32_t menu, item;
  int tabs;  // from the control that has the focus first to the Help button
  const char* topic;
};

class HelpButtonTest : public MenuTest, public ::testing::WithParamInterface<HelpButtonCase> {};

TEST_P(HelpButtonTest, OpensTheDialogsTopic) {
  const HelpButtonCase& c = GetParam();
  thenLine(U"hello world");
  thenMenu(c.menu, c.item);
  then([tabs = c.tabs](HeadlessBackend& b) {
    for (int i = 0; i < tabs; ++i) b.pushKey(Key::Tab);
    b.pushKey(Key::Enter);
  });
  run();
  EXPECT_NE(finalScreen.find(c.topic), std::string::npos) << c.topic << "\n" << finalScreen;
}

INSTANTIATE_TEST_SUITE_P(EachDialog, HelpButtonTest,
                         ::testing::Values(HelpButtonCase{U'd', U'b', 2, "The Brief List"},
                                           HelpButtonCase{U'd', U'f', 3, "The Full List"},
                                           HelpButtonCase{U'd', U'c', 4,
                                                          "Correcting a Spelling Mistake"},
                                           HelpButtonCase{U'h', U'a', 1, "The About box shows"}));

}  // namespace
}  // namespace qwell

namespace qwell {
namespace {

INSTANTIATE_TEST_SUITE_P(
    TheExplainingDialogs, HelpButtonTest,
    ::testing::Values(HelpButtonCase{U'd', U's', 1, "Help - Statistics"},
                      HelpButtonCase{U'd', U'e', 3, "Help - Explain Last Reply"},
                      HelpButtonCase{U'd', U't', 4, "Help - Talk About a Word"}));

// The Dictionary as bytes, to compare what undo gives back.
std::string bytesOf(const Dictionary& dictionary) {
  std::string bytes = std::to_string(dictionary.wordCount()) + ":";
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    bytes.append(dictionary.word(slot).bytes.begin(), dictionary.word(slot).bytes.end());
    bytes.append(dictionary.links(slot).bytes.begin(), dictionary.links(slot).bytes.end());
  }
  return bytes;
}

TEST_F(MenuTest, StatisticsShowWhatIsKnownAndWhatTheImportLeftOut) {
  // 255 letters without a full stop fill the running buffer, which the next
  // line cannot join: it is dropped, and "b" alone is learned.
  std::ofstream(folder.path() / "long.txt") << std::string(255, 'a') << "\nb\n";
  thenLine(U"the cat sat");
  thenMenu(U'i', U'i');
  thenFileName(folder.path() / "long.txt");
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });  // IMPORTED OKAY
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });  // Not Everything Fitted
  thenMenu(U'd', U's');
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });
  run();
  ASSERT_EQ(screens.size(), 7u);
  EXPECT_TRUE(shows(3, "IMPORTED OKAY")) << screens[3];
  EXPECT_TRUE(shows(4, "Not Everything Fitted")) << screens[4];
  EXPECT_TRUE(shows(4, "left out: 1 running buffer dropped")) << screens[4];
  EXPECT_TRUE(shows(4, "without a full stop.  Dictionary")) << screens[4];
  for (const char* zero : {"0 word", "0 link", "0 count"})
    EXPECT_FALSE(shows(4, zero)) << "no count of zero: " << screens[4];
  const std::string& statistics = screens[6];
  for (const char* part : {"QWELL's Dictionary in Figures", "4 of 1500", "[....", "long.txt",
                           "2 lines read, 1 sentence, 1 new word", "Left out: 1 buffer dropped",
                           "1 line, 1 sentence, 3 new words", "Left out: nothing",
                           "Most often first:", "the (1 time)"}) {
    EXPECT_NE(statistics.find(part), std::string::npos) << part << "\n" << statistics;
  }
}

TEST_F(MenuTest, ExplainShowsTheStepsOfTheLastReplyUntilTheDictionaryChanges) {
  thenMenu(U'd', U'e');
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });  // nothing to explain yet
  thenLine(U"hello world");
  thenMenu(U'd', U'e');
  thenKeys({Key::Down});  // the second step: its word's links beside it
  thenKeys({Key::Escape});
  // A change since the reply: there is nothing to explain any more.
  thenMenu(U'd', U'c');
  then([](HeadlessBackend& b) {
    b.pushText(U"world");
    b.pushKey(Key::Tab);
  });
  thenLine(U"earth");
  thenChar(U'y');
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });  // corrected
  thenMenu(U'd', U'e');
  run();
  ASSERT_EQ(screens.size(), 12u);
  EXPECT_TRUE(shows(1, "Nothing to Explain")) << screens[1];
  const std::string& steps = screens[4];
  for (const char* part :
       {"Why QWELL Said That", ". -> hello  1/1  100%", "hello -> world  1/1  100%",
        "world -> .  1/1  100%", "The chance of this reply: 1 in 1", "hello    (100%)"}) {
    EXPECT_NE(steps.find(part), std::string::npos) << part << "\n" << steps;
  }
  EXPECT_TRUE(shows(5, "world    (100%)")) << screens[5];
  EXPECT_NE(finalScreen.find("Nothing to Explain"), std::string::npos) << finalScreen;
}

// "the" comes before "dog" once and before "cat" twice; only "the" starts
// a sentence; "dog" goes on to "sat" only.
TEST_F(MenuTest, TalkAboutAWordSaysAndExplainsAndLeavesTheConversationAlone) {
  taught = {"the cat sat", "the dog sat", "the cat ran"};
  thenMenu(U'd', U't');
  then([](HeadlessBackend& b) {
    b.pushText(U"DOG");
    b.pushKey(Key::Enter);  // in the word's field: Say It
  });
  thenKeys({Key::Tab, Key::Enter});  // Say It itself: a new reply, the same words
  thenKeys({Key::Tab, Key::Enter});  // Explain
  thenKeys({Key::Escape});
  then([](HeadlessBackend& b) {
    b.pushKey(Key::Tab, /*shift=*/true);
    b.pushKey(Key::Tab, /*shift=*/true);  // back to the word
    for (int i = 0; i < 3; ++i) b.pushKey(Key::Backspace);
    b.pushText(U"zebra");
    b.pushKey(Key::Tab);
    b.pushKey(Key::Enter);
  });
  thenKeys({Key::Enter});   // the word is not known: the dialog stays
  thenKeys({Key::Escape});  // closes it
  std::size_t words = 0;
  bool replied = true;
  then([&](HeadlessBackend&) {
    words = std::size_t(shell->dictionary->wordCount());
    replied = shell->learning.lastReply.made();
  });
  run();
  ASSERT_EQ(screens.size(), 9u);
  EXPECT_TRUE(shows(1, "Talk About a Word")) << screens[1];
  EXPECT_TRUE(shows(1, std::string(TALK_ABOUT_HINT))) << screens[1];
  EXPECT_EQ(occurrences(screens[0], "The dog sat."), 0u) << screens[0];
  EXPECT_EQ(occurrences(screens[2], "The dog sat."), 1u) << screens[2];
  EXPECT_EQ(occurrences(screens[3], "The dog sat."), 1u) << screens[3];
  for (const char* part :
       {"Why QWELL Said That", "dog <- the  1/1  100%", "the <- .  3/3  100%",
        "dog -> sat  1/1  100%", "sat -> .  2/2  100%", "1 in 1", "<- the    (100%)"}) {
    EXPECT_NE(screens[4].find(part), std::string::npos) << part << "\n" << screens[4];
  }
  EXPECT_TRUE(shows(6, "QWELL does not know the word \"zebra\"")) << screens[6];
  EXPECT_TRUE(shows(6, std::string(TALK_ABOUT_CAPTION))) << screens[6];
  EXPECT_TRUE(shows(7, "Talk About a Word")) << screens[7];
  EXPECT_FALSE(shows(8, "Talk About a Word")) << screens[8];
  EXPECT_EQ(words, 5u);  // nothing learned
  EXPECT_EQ(occurrences(screens[8], "QWELL: "), 0u) << screens[8];
  EXPECT_FALSE(replied);  // and no reply of the conversation's
}

TEST_F(MenuTest, TalkAboutAWordByMouse) {
  taught = {"the cat sat"};
  then([](HeadlessBackend& b) { clickOn(b, "Dictionary"); });
  then([](HeadlessBackend& b) { clickOn(b, "Talk About a Word..."); });
  then([](HeadlessBackend& b) { clickOn(b, "▼ │", 0); });  // the word list's, not the window's
  then([](HeadlessBackend& b) { clickOn(b, "sat", 0); });
  then([](HeadlessBackend& b) { clickOn(b, "Say It  │"); });  // the button, not the hint
  then([](HeadlessBackend& b) { clickOn(b, "Explain"); });
  then([](HeadlessBackend& b) { clickOn(b, "OK  "); });
  then([](HeadlessBackend& b) { clickOn(b, "OK  "); });
  run();
  ASSERT_EQ(screens.size(), 8u);
  EXPECT_EQ(occurrences(screens[5], "The cat sat."), 1u) << screens[5];
  EXPECT_TRUE(shows(6, "sat <- cat  1/1  100%")) << screens[6];
  EXPECT_TRUE(shows(7, "Talk About a Word")) << screens[7];
  EXPECT_FALSE(finalScreen.find("Talk About a Word") != std::string::npos) << finalScreen;
}

TEST_F(MenuTest, TalkAboutAWordFindsTheWordByItsFirstLetterInTheOpenList) {
  taught = {"the cat sat", "the dog sat"};
  thenMenu(U'd', U't');
  then([](HeadlessBackend& b) {
    b.pushKey(Key::Down, false, false, /*alt=*/true);  // opens the list
    b.pushChar(U'd');
    b.pushKey(Key::Down);  // takes the first word with a d
  });
  thenKeys({Key::Enter, Key::Enter});  // closes the list, then says it
  // Closed, the same: "t" and Down take "the".
  then([](HeadlessBackend& b) {
    b.pushKey(Key::Backspace);
    b.pushKey(Key::Backspace);
    b.pushKey(Key::Backspace);
    b.pushChar(U't');
    b.pushKey(Key::Down);
  });
  run();
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_TRUE(shows(2, "│ dog ")) << screens[2];
  EXPECT_EQ(occurrences(screens[2], "The dog sat."), 0u) << screens[2];
  EXPECT_EQ(occurrences(screens[3], "The dog sat."), 1u) << screens[3];
  EXPECT_TRUE(finalScreen.find("│ the ") != std::string::npos) << finalScreen;
}

TEST_F(MenuTest, TalkAboutAWordInAnEmptyDictionarySaysSo) {
  thenMenu(U'd', U't');
  thenKeys({Key::Enter});
  run();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_TRUE(shows(1, "Empty Vocabulary")) << screens[1];
  EXPECT_FALSE(shows(1, "Talk About a Word")) << screens[1];
}

TEST_F(MenuTest, RepliesAboutWhatYouSayIsCheckedOnAndOff) {
  taught = {"the cat sat", "the dog sat", "the cat ran"};
  then([](HeadlessBackend& b) { b.pushChar(U'd', /*alt=*/true); });
  thenKeys({Key::Escape, Key::Escape});
  thenMenu(U'd', U'a');  // on, by keys
  then([](HeadlessBackend& b) { b.pushChar(U'd', /*alt=*/true); });
  thenKeys({Key::Escape, Key::Escape});
  thenLine(U"my dog");  // "my" is new: the rarest, with "dog" as rare after it
  thenMenu(U'd', U'e');
  thenKeys({Key::Escape});
  then([](HeadlessBackend& b) { clickOn(b, "Dictionary"); });
  then([](HeadlessBackend& b) { clickOn(b, "Replies About What You Say"); });  // off, by mouse
  bool onAfter = true;
  then([&](HeadlessBackend&) { onAfter = shell->talkAbout.whatIsSaid; });
  then([](HeadlessBackend& b) { b.pushChar(U'd', /*alt=*/true); });
  thenKeys({Key::Escape, Key::Escape});
  run();
  ASSERT_EQ(screens.size(), 13u);
  auto checked = [&](std::size_t screen) {
    return shows(screen, "\u221AReplies About What You Say");
  };
  EXPECT_FALSE(checked(1)) << screens[1];  // off at start-up
  EXPECT_TRUE(shows(1, "Replies About What You Say")) << screens[1];
  EXPECT_TRUE(checked(4)) << screens[4];
  EXPECT_TRUE(shows(6, "QWELL: My dog")) << screens[6];
  EXPECT_TRUE(shows(7, "my <- .  1/1  100%")) << screens[7];
  EXPECT_FALSE(onAfter);
  EXPECT_FALSE(checked(12)) << screens[12];
}

TEST_F(MenuTest, TheMouseRunsStatisticsExplainAndUndo) {
  thenLine(U"one two");
  then([](HeadlessBackend& b) { clickOn(b, "Dictionary"); });
  then([](HeadlessBackend& b) { clickOn(b, "Explain Last Reply..."); });
  then([](HeadlessBackend& b) { clickOn(b, "two -> ."); });
  then([](HeadlessBackend& b) { clickOn(b, "OK  "); });
  then([](HeadlessBackend& b) { clickOn(b, "Dictionary"); });
  then([](HeadlessBackend& b) { clickOn(b, "Statistics..."); });
  then([](HeadlessBackend& b) { clickOn(b, "OK«"); });  // the focused face
  then([](HeadlessBackend& b) { clickOn(b, "Dictionary"); });
  then([](HeadlessBackend& b) { clickOn(b, "Undo Learning"); });
  int wordsAfter = -1;
  then([&](HeadlessBackend&) { wordsAfter = shell->dictionary->wordCount(); });
  run();
  ASSERT_EQ(screens.size(), 11u);
  EXPECT_TRUE(shows(4, ".    (100%)")) << screens[4];  // the links of "two"
  EXPECT_TRUE(shows(7, "2 of 1500")) << screens[7];
  EXPECT_FALSE(shows(7, "Why QWELL Said That")) << screens[7];
  EXPECT_EQ(wordsAfter, 0);
}

TEST_F(MenuTest, UndoTakesBackEachKindOfChangeByteForByte) {
  std::ofstream(folder.path() / "story.txt") << "The cat sat. The dog ran\n";
  std::vector<std::string> before;
  auto keep = [&] {
    then([&](HeadlessBackend&) { before.push_back(bytesOf(*shell->dictionary)); });
  };
  keep();
  thenLine(U"hello world");
  thenMenu(U'f', U's');
  thenFileName(folder.path() / "talk");
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });  // SAVED OKAY
  keep();
  thenLine(U"hello there");  // Learning
  keep();
  thenMenu(U'i', U'i');  // Import
  thenFileName(folder.path() / "story.txt");
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });
  keep();
  thenMenu(U'd', U'd');  // Delete Word
  thenLine(U"hello");
  thenChar(U'y');
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });
  keep();
  thenMenu(U'd', U'c');  // Correct Spelling: a merge
  then([](HeadlessBackend& b) {
    b.pushText(U"dog");
    b.pushKey(Key::Tab);
  });
  thenLine(U"cat");
  thenChar(U'y');
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });
  keep();
  thenMenu(U'f', U'n');  // New Dictionary
  thenChar(U'y');
  keep();
  thenMenu(U'f', U'o');  // Open Dictionary
  thenFileName(folder.path() / "talk.dic");
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });  // LOADED OKAY
  std::vector<std::string> names, after;
  std::vector<bool> unsaved;
  // Each undo by another way in: the menu, Ctrl+Z, Alt+Backspace.
  for (int i = 0; i < 7; ++i) {
    then([&, i](HeadlessBackend& b) {
      platform::HMENU menu = shell->windows.GetMenu(shell->conversationWindow);
      const platform::MenuRecord* bar = shell->windows.menuRecord(menu);
      for (const auto& popup : bar->items)
        for (const auto& item : shell->windows.menuRecord(popup.popup)->items)
          if (item.id == CM_UNDO) names.push_back(item.text);
      after.push_back(bytesOf(*shell->dictionary));
      unsaved.push_back(hasUnsavedChanges(*shell));
      if (i % 3 == 0) {
        b.pushChar(U'd', /*alt=*/true);
        b.pushChar(U'u');
      } else if (i % 3 == 1) {
        b.pushChar(U'\x1A');
      } else {
        b.pushKey(Key::Backspace, false, false, /*alt=*/true);
      }
    });
  }
  then([&](HeadlessBackend&) {
    after.push_back(bytesOf(*shell->dictionary));
    unsaved.push_back(hasUnsavedChanges(*shell));
  });
  thenMenu(U'd', U'u');  // greyed: nothing happens
  run();
  ASSERT_EQ(before.size(), 7u);
  ASSERT_EQ(after.size(), 8u);
  EXPECT_NE(before[0], before[1]);
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "&Undo Open of talk.dic\tCtrl+Z", "&Undo New Dictionary\tCtrl+Z",
                "&Undo Correct \"dog\"\tCtrl+Z", "&Undo Delete \"hello\"\tCtrl+Z",
                "&Undo Import of story.txt\tCtrl+Z", "&Undo Learning \"hello there\"\tCtrl+Z",
                "&Undo Learning \"hello world\"\tCtrl+Z"}));
  // Undo n gives back the state before the n-th change from the end.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(after[std::size_t(i) + 1], before[6 - std::size_t(i)]) << i;
  // Just opened from the file: nothing unsaved; every state before it is.
  EXPECT_EQ(unsaved, (std::vector<bool>{false, true, true, true, true, true, true, true}));
}

// A signal's late keeping of the unsaved changes waits while a command that
// changes the Dictionary runs, from its first question to its end, so that
// it never writes one half changed; a command that only looks, or saves,
// holds nothing up, and none holds on once it has ended.
TEST_F(MenuTest, ACommandThatChangesTheDictionaryHoldsOffTheLateKeepingUntilItEnds) {
  struct Case {
    const char* name;
    char32_t menu, item;
    bool changes;
  };
  // Each waits for an answer, and Esc cancels it; New Dictionary's question
  // is answered No.
  const std::vector<Case> cases = {
      {"New Dictionary", U'f', U'n', true},   {"Open Dictionary", U'f', U'o', true},
      {"Import", U'i', U'i', true},           {"Delete Word", U'd', U'd', true},
      {"Correct Spelling", U'd', U'c', true}, {"Save Dictionary", U'f', U's', false},
      {"Statistics", U'd', U's', false},      {"Brief List", U'd', U'b', false},
  };
  thenLine(U"hello world");
  std::vector<bool> inside, after;
  for (const Case& c : cases) {
    thenMenu(c.menu, c.item);
    then([&](HeadlessBackend& b) {
      inside.push_back(dictionaryChangeUnderWay());
      if (c.item == U'n')
        b.pushChar(U'n');
      else
        b.pushKey(Key::Escape);
    });
    then([&](HeadlessBackend&) { after.push_back(dictionaryChangeUnderWay()); });
  }
  int words = -1;
  then([&](HeadlessBackend&) { words = shell->dictionary->wordCount(); });
  run();
  ASSERT_EQ(inside.size(), cases.size());
  ASSERT_EQ(after.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(inside[i], cases[i].changes) << cases[i].name;
    EXPECT_FALSE(after[i]) << cases[i].name;
  }
  EXPECT_EQ(words, 2) << "every command was cancelled";
}

// The text of the compiled menu's item `command`, as it is now.
std::string itemText(ChatShell& shell, int command) {
  platform::HMENU menu = shell.windows.GetMenu(shell.conversationWindow);
  return shell.windows.GetMenuString(menu, platform::UINT(command), platform::MF_BYCOMMAND);
}

bool grayed(ChatShell& shell, int command) {
  platform::HMENU menu = shell.windows.GetMenu(shell.conversationWindow);
  return shell.windows.GetMenuState(menu, platform::UINT(command), platform::MF_BYCOMMAND) &
         platform::MF_GRAYED;
}

TEST(ChangeNames, SayWhatIsTakenBackWithinFortyCharacters) {
  struct Case {
    ChangeKind kind;
    std::string subject, name;
  };
  const std::string cut = "the cat sat on the mat\x85";
  std::vector<Case> cases = {
      {ChangeKind::Learning, "the cat sat", "Learning \"the cat sat\""},
      {ChangeKind::Learning, "  the cat sat on the mat and the dog ran far away  ",
       "Learning \"" + cut + "\""},
      {ChangeKind::Learning, "   ", "Learning"},
      {ChangeKind::Import, "kjv.txt", "Import of kjv.txt"},
      {ChangeKind::Import, std::string(60, 'k'), "Import of " + std::string(24, 'k') + "\x85"},
      {ChangeKind::DeleteWord, "cat", "Delete \"cat\""},
      {ChangeKind::CorrectSpelling, "teh", "Correct \"teh\""},
      {ChangeKind::NewDictionary, "", "New Dictionary"},
      {ChangeKind::OpenDictionary, "talk.dic", "Open of talk.dic"},
  };
  for (const Case& c : cases) {
    std::string name = changeName(c.kind, c.subject);
    EXPECT_EQ(name, c.name) << c.subject;
    EXPECT_LE(("Undo " + name).size(), MAX_UNDO_LABEL) << c.subject;
  }
}

// The items name what they take back; Redo takes back each undo, byte for
// byte, until the next change; neither touches the conversation's text.
TEST_F(MenuTest, UndoAndRedoNameTheirChangeAndRedoLastsUntilTheNextChange) {
  std::ofstream(folder.path() / "a&b.txt") << "Tom ran.\n";
  thenLine(U"the cat sat on the mat and the dog ran far away");
  thenMenu(U'i', U'i');
  thenFileName(folder.path() / "a&b.txt");
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });
  std::vector<std::string> undoItems, redoItems, dictionaries, rows;
  std::vector<bool> redoGrayed;
  auto look = [&] {
    then([&](HeadlessBackend& b) {
      undoItems.push_back(itemText(*shell, CM_UNDO));
      redoItems.push_back(itemText(*shell, CM_REDO));
      redoGrayed.push_back(grayed(*shell, CM_REDO));
      dictionaries.push_back(bytesOf(*shell->dictionary));
      rows.push_back(b.text());
    });
  };
  look();             // 0: after the import
  thenChar(U'\x1A');  // Ctrl+Z
  look();             // 1
  thenChar(U'\x1A');
  look();                // 2: nothing learned
  thenChar(U'\x19');     // Ctrl+Y
  look();                // 3: the line again
  thenMenu(U'd', U'r');  // Redo from the menu: the import again
  look();                // 4
  thenChar(U'\x1A');
  thenLine(U"hello");  // a change: nothing to redo
  look();              // 5
  thenChar(U'\x19');   // does nothing
  look();              // 6
  run();
  ASSERT_EQ(undoItems.size(), 7u);
  const std::string line = "&Undo Learning \"the cat sat on the mat\x85\"\tCtrl+Z";
  EXPECT_EQ(undoItems[0], "&Undo Import of a&&b.txt\tCtrl+Z");
  EXPECT_EQ(undoItems[1], line);
  EXPECT_EQ(redoItems[1], "&Redo Import of a&&b.txt\tCtrl+Y");
  EXPECT_EQ(undoItems[2], "&Undo\tCtrl+Z");
  EXPECT_EQ(redoItems[2], "&Redo Learning \"the cat sat on the mat\x85\"\tCtrl+Y");
  EXPECT_EQ(undoItems[3], line);
  EXPECT_EQ(undoItems[4], "&Undo Import of a&&b.txt\tCtrl+Z");
  EXPECT_EQ(redoItems[4], "&Redo\tCtrl+Y");
  EXPECT_EQ(undoItems[5], "&Undo Learning \"hello\"\tCtrl+Z");
  EXPECT_EQ(redoGrayed, (std::vector<bool>{true, false, false, false, true, true, true}));
  EXPECT_EQ(dictionaries[3], dictionaries[1]) << "redo gives back the line byte for byte";
  EXPECT_EQ(dictionaries[4], dictionaries[0]) << "and the import";
  EXPECT_NE(dictionaries[1], dictionaries[0]);
  EXPECT_NE(dictionaries[2], dictionaries[1]);
  EXPECT_EQ(dictionaries[6], dictionaries[5]);
  EXPECT_EQ(rows[1], rows[0]) << "the conversation is not touched";
  EXPECT_EQ(rows[2], rows[0]);
}

TEST_F(MenuTest, UndoingBackToTheSavedStateLeavesNothingUnsaved) {
  std::vector<bool> unsaved;
  auto note = [&] {
    then([&](HeadlessBackend&) { unsaved.push_back(hasUnsavedChanges(*shell)); });
  };
  note();
  thenLine(U"hello world");
  note();
  thenMenu(U'f', U's');
  thenFileName(folder.path() / "talk");
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });  // SAVED OKAY
  note();
  thenLine(U"hello there");
  note();
  thenChar(U'\x1A');  // undo the second line: back to what was saved
  note();
  thenChar(U'\x1A');  // and the first, which the save does not keep from undo
  note();
  run();
  EXPECT_EQ(unsaved, (std::vector<bool>{false, true, false, true, false, true}));
}

}  // namespace
}  // namespace qwell

namespace qwell {
namespace {

// An item of the compiled menu bar, with the letters that choose it.
struct MenuChoice {
  std::string popup, item;
  int command = 0;
  char32_t popupLetter = 0, itemLetter = 0;
};

char32_t mnemonic(const std::string& text) {
  std::size_t at = text.find('&');
  return at + 1 < text.size() ? char32_t(std::tolower(static_cast<unsigned char>(text[at + 1])))
                              : 0;
}

std::vector<MenuChoice> menuChoices() {
  std::vector<MenuChoice> choices;
  const platform::MenuTemplate* menu = qwellResources().findMenu("QWELL_MENU");
  if (!menu) return choices;  // then no command is in the menu: see below
  for (const platform::MenuItemTemplate& popup : menu->items)
    for (const platform::MenuItemTemplate& item : popup.items)
      if (!item.separator)
        choices.push_back(
            {popup.text, item.text, item.id, mnemonic(popup.text), mnemonic(item.text)});
  return choices;
}

// What choosing a command shows first, with "hello world" learned: the
// words its item's text holds, the keys pressed then, the texts on the
// screen (each group on one row), and the dialog it opens, if it opens one
// of the resources' dialogs.
struct CommandEffect {
  const char* item;
  std::vector<Key> keys;
  std::vector<std::vector<const char*>> rows;
  const char* dialog = nullptr;
};

const std::map<int, CommandEffect>& commandEffects() {
  static const std::map<int, CommandEffect> effects = {
      {CM_NEW_DICTIONARY, {"New", {}, {{"Are you sure you wish to start a New Dictionary."}}}},
      {CM_OPEN_DICTIONARY, {"Open", {}, {{"File Open"}, {"*.dic"}}}},
      {CM_SAVE_DICTIONARY, {"Save", {}, {{"File Save As"}, {"*.dic"}}}},
      {CM_EXIT, {"Exit", {}, {{"Save the changes to the Dictionary?"}}}},
      {CM_BRIEF_LIST,
       {"Brief", {}, {{"Number of words:", "2"}, {"│hello "}, {"│world "}}, "DICTIONARY"}},
      {CM_FULL_LIST,
       {"Full", {}, {{"Number of words:", "2"}, {"hello", "▼"}, {"world    (100%)"}}, "FULL_LIST"}},
      // The word list opens with no choice: Down takes its first word.
      {CM_DELETE_WORD, {"Delete", {Key::Down}, {{"hello", "▼"}}, "DELETE_DIALOG"}},
      {CM_CORRECT_SPELLING, {"Correct", {Key::Down}, {{"hello", "▼"}}, "CORRECT_DIALOG"}},
      {CM_STATISTICS,
       {"Statistics", {}, {{"2 of 1500"}, {"1 line, 1 sentence, 2 new words"}}, "STATISTICS"}},
      {CM_EXPLAIN_REPLY,
       {"Explain", {}, {{"hello -> world  1/1  100%"}, {"1 in 1"}}, "EXPLAIN_REPLY"}},
      {CM_TALK_ABOUT,
       {"Talk About", {Key::Down}, {{"hello", "▼"}, {"Choose a word, or type one"}}, "TALK_ABOUT"}},
      // Its check mark and replies: see RepliesAboutWhatYouSayIsCheckedOnAndOff.
      {CM_ABOUT_WHAT_IS_SAID, {"Replies About What You Say", {}, {}}},
      {CM_UNDO, {"Undo", {}, {}}},  // takes back the line: see the word count
      {CM_REDO, {"Redo", {}, {}}},  // nothing undone: nothing to redo
      {CM_IMPORT_TEXT, {"Import", {}, {{"File Open"}, {"*.txt"}}}},
      {CM_HELP_INDEX, {"Index", {}, {{"QWELL Help Contents"}}}},
      {CM_HOW_IT_WORKS, {"How QWELL Works", {}, {{"Help - How QWELL Works"}}}},
      {CM_USING_HELP, {"Using help", {}, {{"How to Use Help"}}}},
      {CM_ABOUT, {"About", {}, {{"Version 1.0 for the terminal"}}, "ABOUT_QWELL"}},
  };
  return effects;
}

// Whether one row of `screen` holds all of `parts`, in that order.
bool rowHolds(const std::string& screen, const std::vector<const char*>& parts) {
  std::size_t start = 0;
  while (start < screen.size()) {
    std::size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    std::string_view row(screen.data() + start, end - start);
    std::size_t at = 0;
    bool all = true;
    for (const char* part : parts) {
      at = row.find(part, at);
      if (at == std::string_view::npos) {
        all = false;
        break;
      }
    }
    if (all) return true;
    start = end + 1;
  }
  return false;
}

void PrintTo(const MenuChoice& choice, std::ostream* out) {
  *out << choice.popup << " / " << choice.item;
}

class MenuItemTest : public MenuTest, public ::testing::WithParamInterface<MenuChoice> {};

// Each item of the menu, chosen by its letters, runs its own command; a
// dialog it opens has every control the command fills: the dialog runs
// (a missing one gives the error box instead) and no control the script
// gives an id and a text still shows that text.
TEST_P(MenuItemTest, RunsItsCommand) {
  const MenuChoice& choice = GetParam();
  auto effect = commandEffects().find(choice.command);
  ASSERT_NE(effect, commandEffects().end()) << choice.item << " runs no known command";
  std::string shown = choice.item;
  shown.erase(std::remove(shown.begin(), shown.end(), '&'), shown.end());
  EXPECT_NE(shown.find(effect->second.item), std::string::npos)
      << choice.item << " runs the command of " << effect->second.item;
  ASSERT_NE(choice.popupLetter, 0u);
  ASSERT_NE(choice.itemLetter, 0u);
  thenLine(U"hello world");
  thenMenu(choice.popupLetter, choice.itemLetter);
  thenKeys(effect->second.keys);
  int wordsAfter = -1;
  then([&](HeadlessBackend&) { wordsAfter = shell->dictionary->wordCount(); });
  run();
  ASSERT_EQ(screens.size(), 4u);
  const std::string& screen = screens[3];
  for (const std::vector<const char*>& row : effect->second.rows)
    EXPECT_TRUE(rowHolds(screen, row)) << choice.item << ": " << row.front() << "\n" << screen;
  EXPECT_EQ(screen.find("Error code"), std::string::npos) << choice.item << "\n" << screen;
  EXPECT_EQ(wordsAfter, choice.command == CM_UNDO ? 0 : 2) << choice.item;
  if (const char* name = effect->second.dialog) {
    const platform::DialogTemplate* dialog = qwellResources().findDialog(name);
    ASSERT_NE(dialog, nullptr) << name;
    EXPECT_NE(screen.find(dialog->caption), std::string::npos) << name << "\n" << screen;
    for (const platform::DialogControlTemplate& control : dialog->controls) {
      if (control.id < 0 || control.className != "BorStatic" || control.text.empty()) continue;
      EXPECT_EQ(screen.find(control.text), std::string::npos)
          << name << " control " << control.id << " shows " << control.text << "\n"
          << screen;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachItem, MenuItemTest, ::testing::ValuesIn(menuChoices()),
                         [](const ::testing::TestParamInfo<MenuChoice>& info) {
                           std::string name;
                           for (char c : info.param.item.substr(0, info.param.item.find('\t')))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

TEST(MenuItems, EveryDialogOfTheResourcesIsOpenedByAMenuCommand) {
  std::set<std::string> opened = {std::string(PROGRESS_NOTE_RESOURCE)};  // while files work
  std::set<int> commands;
  for (const MenuChoice& choice : menuChoices()) commands.insert(choice.command);
  for (const auto& [command, effect] : commandEffects()) {
    EXPECT_TRUE(commands.count(command)) << "command " << command << " is not in the menu";
    if (effect.dialog) opened.insert(effect.dialog);
  }
  for (const platform::DialogTemplate& dialog : qwellResources().dialogs)
    EXPECT_TRUE(opened.count(dialog.name)) << dialog.name << " is opened by no command";
}

// Before the store is made, and once it is released, every command but Exit
// does nothing: there is no Dictionary to act on, no window to own a box.
// Nor does a number that names no command.
TEST(MenuItems, OnlyExitRunsWhileTheDictionaryIsNotReady) {
  HeadlessBackend backend({80, 24});
  platform::WindowSystem windows(backend, &qwellResources());
  ChatShell shell(windows);
  std::vector<int> commands = {0, CM_EXIT + 1000};
  for (const MenuChoice& choice : menuChoices())
    if (choice.command != CM_EXIT) commands.push_back(choice.command);
  for (int command : commands) {
    EXPECT_NO_THROW(runMenuCommand(shell, command)) << "command " << command;
    EXPECT_EQ(windows.GetActiveWindow(), platform::HWND{}) << "command " << command;
  }
}

}  // namespace
}  // namespace qwell
