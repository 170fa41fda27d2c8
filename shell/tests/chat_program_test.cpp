// SPDX-License-Identifier: MIT
// The whole program on the headless screen: start-up, conversation, the
// menu's New Dictionary and Exit, Ctrl+C and closing.

#include "shell/chat_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/headless_backend.h"
#include "resources/qwell_resources.h"
#include "shell/chat_shell.h"
#include "shell/tests/tee_console.h"

namespace qwell {
namespace {

using platform::HeadlessBackend;
using platform::Key;
using testing::TeeConsole;

// Runs the whole program against a headless terminal and checks what it shows, writes and returns.
// A test queues steps before the run; the backend's idle hook takes them in order whenever the
// program waits for input and none is pending. A step pushes input, looks at the screen, or does
// both. What the program writes to its console is also gathered in a transcript, which still holds
// lines that have left the screen. A run that no step brings to an end throws InputExhausted, and
// such tests expect that exception instead of an exit code.
std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  // The search goes on one character after the last hit, so overlapping matches count: "aa" is
  // found twice in "aaa".
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

std::string trimmed(std::string text) {
  // For a text of blanks alone, or an empty one, the search gives npos; adding 1 wraps to 0 and
  // everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class ChatProgramTest : public ::testing::Test {
 protected:
  using Step = std::function<void(HeadlessBackend&)>;
  explicit ChatProgramTest(platform::Size size = {80, 24}) : backend(size) {}

  // Each step runs when the program waits for input with none left.
  void then(Step step) { steps.push_back(std::move(step)); }
  void thenType(std::u32string text) {
    // The text is captured by value because the step runs long after this call has returned.
    then([text](HeadlessBackend& b) { b.pushText(text); });
  }
  void thenMenu(char32_t menuLetter, char32_t itemLetter) {
    then([=](HeadlessBackend& b) {
      // Alt with the menu's letter opens the menu and the plain letter picks the item, so 'f' then
      // 'n' chooses New Dictionary.
      b.pushChar(menuLetter, /*alt=*/true);
      b.pushChar(itemLetter);
    });
  }
  // Sends separate key presses, as used for one-letter answers, Esc (\x1b) and Ctrl+C (\x03).
  void thenKeys(std::u32string keys) {
    then([keys](HeadlessBackend& b) {
      for (char32_t k : keys) b.pushChar(k);
    });
  }

  int run() {
    return run([](ChatShell&) {});
  }
  // Gives the shell to look, so that a test can keep its address for steps that run later, while
  // the program is still going.
  int run(const std::function<void(ChatShell&)>& look) {
    // A step that only looks at the screen goes on to the next one.
    backend.setIdleHook([this](HeadlessBackend& b) {
      // Stops once a step has pushed input, so the program deals with that before the next step
      // looks. With the queue empty nothing is pushed, and the wait ends in InputExhausted.
      while (!steps.empty() && !b.inputPending()) {
        // Moved out first, because pop_front destroys the queue's own element.
        Step step = std::move(steps.front());
        steps.pop_front();
        step(b);
      }
    });
    // Declared outside the callback because shell.console points to it for the rest of the run.
    std::unique_ptr<TeeConsole> tee;
    return runChat(windows, "/usr/local/bin/qwell", [&](ChatShell& shell) {
      tee = std::make_unique<TeeConsole>(shell.windowConsole, transcript);
      shell.console = tee.get();
      look(shell);
    });
  }

  // The row on which `text` appears, or -1.
  int rowOf(std::string_view text) { return backend.findRow(text); }
  std::string row(int y) { return trimmed(backend.row(y)); }

  // Must stay declared before windows, whose initializer uses it: members are built in the order
  // of their declaration.
  HeadlessBackend backend;
  platform::WindowSystem windows{backend, &qwellResources()};
  std::deque<Step> steps;
  std::string transcript;
};

TEST_F(ChatProgramTest, StartUpScreenShowsBannerProgressLineAndPrompt) {
  std::vector<std::string> screen;
  platform::CursorState caret;
  then([&](HeadlessBackend& b) {
    screen = b.rows();
    caret = b.cursor();
  });
  // No step ends the program, so the run stops at the first wait after the screen has been copied.
  EXPECT_THROW(run(), platform::InputExhausted);
  ASSERT_EQ(screen.size(), 24u);

  const std::string stars(63, '*');
  int top = rowOf(stars);
  ASSERT_GT(top, 0) << backend.text();
  // The client area: from the banner's first column, as wide as the
  // terminal less the frames and the vertical scroll bar.
  int left = 0;
  while (backend.cell(left, top).ch != U'*') ++left;
  // Reads one row from the banner's first column up to column 77, leaving out the last two
  // columns, and drops trailing blanks so that rows compare by their text alone.
  auto client = [&](int y) {
    std::u32string cells;
    for (int x = left; x < 80 - 2; ++x) cells += backend.cell(x, y).ch;
    return trimmed(std::string(cells.begin(), cells.end()));
  };

  EXPECT_NE(rowOf("QWELL PC"), -1);
  int menuRow = rowOf("File");
  ASSERT_NE(menuRow, -1);
  for (const char* title : {"Dictionary", "Import", "Help"})
    EXPECT_NE(backend.row(menuRow).find(title), std::string::npos) << title;
  EXPECT_LT(menuRow, top);

  EXPECT_EQ(client(top).size(), 63u);
  EXPECT_EQ(client(top + 1).substr(0, 3), "** ");
  // The 57 signs and the three characters on either side make up the same 63 columns as the row of
  // stars.
  EXPECT_EQ(client(top + 2), "** " + std::string(57, '=') + " **");
  EXPECT_EQ(client(top + 5), stars);
  EXPECT_EQ(client(top + 6), "");
  EXPECT_EQ(client(top + 7), "");
  EXPECT_EQ(client(top + 8), "Allocating Dictionary  [" + std::string(16, '.') + "]");
  EXPECT_EQ(client(top + 9), "");
  EXPECT_EQ(client(top + 10), "YOU  :");
  // The caret waits just after the prompt.
  EXPECT_TRUE(caret.visible);
  // The prompt is "YOU  : ", seven characters with its last blank, which trimming removed from the
  // row above; the caret therefore stands at left + 7.
  EXPECT_EQ(caret.position, (platform::Point{left + 7, top + 10}));
}

// With a single line learned there is only one sentence to reply with, which makes the answer
// predictable.
TEST_F(ChatProgramTest, ConversationLearnsEachLineBeforeReplying) {
  thenType(U"hello world\r");
  int replyRow = -1;
  then([&](HeadlessBackend&) { replyRow = rowOf("QWELL: Hello world."); });
  thenType(U"\r");
  std::string afterEmptyLine;
  then([&](HeadlessBackend&) { afterEmptyLine = transcript; });
  EXPECT_THROW(run(), platform::InputExhausted);

  EXPECT_NE(replyRow, -1) << backend.text();
  EXPECT_NE(row(replyRow + 1).find("YOU  :"), std::string::npos);
  // An empty line learns nothing and still gets a reply.
  EXPECT_EQ(occurrences(afterEmptyLine, "QWELL: Hello world.\r\n"), 2u);
}

// Answers No first and Yes second, sending an empty line after each. The reply to that line shows
// whether the store still holds the learned words.
TEST_F(ChatProgramTest, NewDictionaryAsksAndOnlyYesEmptiesTheStore) {
  thenType(U"hello world\r");
  thenMenu(U'f', U'n');
  bool asked = false;
  then([&](HeadlessBackend& b) {
    asked = rowOf("Are you sure you wish to start a New Dictionary.") != -1 &&
            rowOf("New Dictionary") != -1;
    b.pushChar(U'n');
  });
  thenType(U"\r");
  thenMenu(U'f', U'n');
  thenKeys(U"y");
  thenType(U"\r");
  EXPECT_THROW(run(), platform::InputExhausted);

  EXPECT_TRUE(asked);
  // One reply comes right after the line was learned and one after the No.
  EXPECT_EQ(occurrences(transcript, "QWELL: Hello world.\r\n"), 2u);
  EXPECT_EQ(occurrences(transcript, "QWELL: *** QWELL cannot speak yet ***\r\n"), 1u);
  // The last seven characters are a fresh prompt, so the conversation goes on with the emptied
  // store.
  EXPECT_EQ(transcript.substr(transcript.size() - 7), "YOU  : ");
}

TEST_F(ChatProgramTest, CtrlCStopsTheConversationButTheMenuWorksUntilTheWindowCloses) {
  thenType(U"hello world\r");
  thenKeys(U"\x03");
  thenType(U"more\r");
  std::string afterStop;
  bool titleKept = false;
  then([&](HeadlessBackend& b) {
    afterStop = transcript;
    titleKept = rowOf("QWELL PC") != -1;
    b.pushChar(U'f', true);
    b.pushChar(U'n');
  });
  bool asked = false;
  then([&](HeadlessBackend& b) {
    asked = rowOf("Are you sure you wish to start a New Dictionary.") != -1;
    b.pushChar(U'y');
  });
  // No save question follows: the New Dictionary just confirmed has set matchesFile, so Alt+F4
  // closes at once.
  then([](HeadlessBackend& b) { b.pushKey(Key::F4, false, false, /*alt=*/true); });
  EXPECT_EQ(run(), 255);

  EXPECT_TRUE(titleKept);
  EXPECT_TRUE(asked);
  // No prompt after the stop, and nothing typed was read or shown.
  EXPECT_EQ(occurrences(afterStop, "YOU  : "), 2u);
  // The transcript includes echoed typing, so a read of "more" would have left the word here.
  EXPECT_EQ(afterStop.find("more"), std::string::npos);
  EXPECT_EQ(occurrences(transcript, "Deallocating dictionary memory."), 1u);
}

TEST_F(ChatProgramTest, ExitReleasesOnceAndEndsWithZero) {
  thenType(U"hello world\r");
  thenMenu(U'f', U'x');
  thenKeys(U"n");  // the question about the learned line
  // Leaving through Exit gives 0, whereas the tests that close the window expect 255.
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(occurrences(transcript, "Deallocating dictionary memory."), 1u);
  // Of the two line ends that releaseDictionary writes first, one finishes the open prompt line
  // and the other leaves a blank line.
  const std::string_view ending = "YOU  : \r\n\r\nDeallocating dictionary memory.\r\n";
  EXPECT_EQ(transcript.substr(transcript.size() - ending.size()), ending);
}

// With a learned line unsaved: Alt+F4 asks and No ends; a close request
// from outside asks nothing.
TEST_F(ChatProgramTest, ClosingOrBeingToldToEndReleasesOnceAndEndsWith255) {
  for (bool bySignal : {false, true}) {
    SCOPED_TRACE(bySignal ? "close request" : "Alt+F4");
    // Each pass runs a program of its own, so it gets a fresh screen, window system and output in
    // place of the fixture's.
    HeadlessBackend screen{{80, 24}};
    platform::WindowSystem system{screen, &qwellResources()};
    std::string output;
    bool asked = false;
    int step = 0;
    static const platform::InputEvent closeRequest{std::in_place_type<platform::CloseRequestEvent>};
    screen.setIdleHook([&](HeadlessBackend& b) {
      switch (step++) {
        case 0:
          b.pushText(U"hello world\r");
          break;
        case 1:
          if (bySignal)
            b.push(closeRequest);
          else
            b.pushKey(Key::F4, false, false, true);
          break;
        // Serves the Alt+F4 pass, where the question holds the program. A close request skips
        // mayEndProgram, so that pass should be over before this step and asked stays false.
        case 2:
          asked = b.findRow("Save the changes to the Dictionary?") != -1;
          b.pushChar(U'n');
          break;
      }
    });
    std::unique_ptr<TeeConsole> tee;
    int code = runChat(system, "qwell", [&](ChatShell& shell) {
      tee = std::make_unique<TeeConsole>(shell.windowConsole, output);
      shell.console = tee.get();
    });
    EXPECT_EQ(code, 255);
    EXPECT_EQ(asked, !bySignal);
    EXPECT_EQ(occurrences(output, "Deallocating dictionary memory."), 1u);
  }
}

TEST_F(ChatProgramTest, ExitWithUnsavedLearningAsksAndCancelGoesBackToTheConversation) {
  thenType(U"hello world\r");
  thenMenu(U'f', U'x');
  bool asked = false;
  bool threeButtons = false;
  then([&](HeadlessBackend& b) {
    int question = rowOf("Save the changes to the Dictionary?");
    // The caption is looked for two rows above the question; the test for -1 comes first so that
    // no negative row is read.
    asked = question != -1 && backend.row(question - 2).find("QWELL") != std::string::npos;
    // Searches downward from the question until one row holds all three buttons. If the question
    // was not found, the loop does not run and the flag stays false.
    for (int y = question; y >= 0 && y < 24 && !threeButtons; ++y) {
      std::string line = backend.row(y);
      threeButtons = line.find("[ Yes ]") != std::string::npos &&
                     line.find("[ No ]") != std::string::npos &&
                     line.find("[ Cancel ]") != std::string::npos;
    }
    b.pushChar(U'c');
  });
  thenType(U"hello again\r");
  bool goneOn = false;
  then([&](HeadlessBackend& b) {
    // Two replies, one for each typed line, show that Cancel led back to a working conversation.
    goneOn = rowOf("Save the changes") == -1 && occurrences(transcript, "QWELL: ") == 2;
    b.pushKey(Key::Escape);  // Esc answers Cancel too
  });
  thenMenu(U'f', U'x');
  // Esc at the question counts as Cancel, so Exit has to be chosen a third time, and the No given
  // there ends the run.
  thenKeys(U"\x1b");
  thenMenu(U'f', U'x');
  thenKeys(U"n");
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(asked) << backend.text();
  EXPECT_TRUE(threeButtons);
  EXPECT_TRUE(goneOn) << transcript;
  EXPECT_EQ(occurrences(transcript, "Deallocating dictionary memory."), 1u);
}

// Yes runs Save Dictionary; the program ends only once the file is written.
TEST_F(ChatProgramTest, YesSavesAndEndsOnlyWhenTheSaveSucceeded) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qwell-end-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so it needs writable characters, and pattern
  // holds the real folder name afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  const std::string kept = (folder / "kept").string();
  // The folder "none" is not created, which makes a save to this path fail.
  const std::string missingFolder = (folder / "none" / "kept").string();
  thenType(U"hello world\r");
  thenMenu(U'f', U'x');
  thenKeys(U"y");
  bool dialog = false;
  then([&](HeadlessBackend& b) {
    dialog = rowOf("File Save As") != -1;
    b.pushKey(Key::Escape);  // no file chosen: back to the conversation
  });
  thenMenu(U'f', U'x');
  thenKeys(U"y");
  // A save that fails goes back too.
  thenType(std::u32string(missingFolder.begin(), missingFolder.end()) + U"\r");
  bool failed = false;
  then([&](HeadlessBackend& b) {
    failed = rowOf("The dictionary could not be saved.") != -1;
    // Closes the failure message; saveDictionary then returns false, mayEndProgram passes that on,
    // and Exit can be chosen again.
    b.pushKey(Key::Enter);
  });
  thenMenu(U'f', U'x');
  thenKeys(U"y");
  thenType(std::u32string(kept.begin(), kept.end()) + U"\r");
  bool saved = false;
  then([&](HeadlessBackend& b) {
    saved = rowOf("Dictionary saved successfully.") != -1;
    b.pushKey(Key::Enter);
  });
  int code = run();
  // The name was typed without an extension and the file is expected with .dic. This has to be
  // looked up before the folder is removed.
  bool written = std::filesystem::is_regular_file(folder / "kept.dic");
  std::filesystem::remove_all(folder);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(dialog);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(written);
  EXPECT_EQ(occurrences(transcript, "Deallocating dictionary memory."), 1u);
}

// Nothing to lose, nothing asked: at start, after New Dictionary, after a
// save.
class QuietExitTest : public ChatProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuietExitTest, ExitAsksNothingWithoutUnsavedChanges) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qwell-end-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  const std::string name = (folder / "talk").string();
  // The parameter picks the case: 0 exits at once, 1 learns a line and then starts a New
  // Dictionary, 2 learns a line and saves it.
  if (GetParam() > 0) thenType(U"hello world\r");
  if (GetParam() == 1) {
    thenMenu(U'f', U'n');
    thenKeys(U"y");
  }
  if (GetParam() == 2) {
    thenMenu(U'f', U's');
    thenType(std::u32string(name.begin(), name.end()) + U"\r");
    then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });  // the notice
  }
  thenMenu(U'f', U'x');
  // Runs only if the program is still there: a question answered No.
  bool asked = false;
  then([&](HeadlessBackend& b) {
    asked = rowOf("Save the changes") != -1;
    b.pushChar(U'n');
  });
  int code = run();
  std::filesystem::remove_all(folder);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(asked);
}

INSTANTIATE_TEST_SUITE_P(AtStartAfterNewAfterSave, QuietExitTest, ::testing::Values(0, 1, 2));

TEST_F(ChatProgramTest, ScrollBackReachesOverTheLastTwoHundredRowsOnly) {
  // Filled in by the callback given to run, before any step uses it.
  ChatShell* shell = nullptr;
  // 105 exchanges of two rows each push the banner out of the buffer.
  for (int i = 0; i < 105; ++i) thenType(U"x\r");
  int maximum = -1;
  int clientRows = 0;
  std::string topRow;
  then([&](HeadlessBackend& b) {
    platform::RECT client;
    windows.GetClientRect(shell->conversationWindow, client);
    // The client area is measured in units of 16 to a text row, so this is the number of rows in
    // view.
    clientRows = client.bottom / 16;
    int minimum = 0;
    windows.GetScrollRange(shell->conversationWindow, platform::SB_VERT, minimum, maximum);
    b.pushKey(Key::Home, false, /*ctrl=*/true);
  });
  // Takes the text of the whole screen after Ctrl+Home, not of one row only.
  then([&](HeadlessBackend&) { topRow = backend.text(); });
  EXPECT_THROW(run([&](ChatShell& s) { shell = &s; }), platform::InputExhausted);

  // At the last scroll position the view still shows a full page, so the range ends clientRows
  // short of the 200 buffer rows.
  EXPECT_EQ(maximum, 200 - clientRows);
  EXPECT_EQ(topRow.find("*****"), std::string::npos) << topRow;
  EXPECT_NE(topRow.find("QWELL: X."), std::string::npos) << topRow;
}

// The caret stays on its cell of the buffer as the view moves, and hides
// while that cell is out of view.
TEST_F(ChatProgramTest, TheCaretFollowsTheView) {
  std::vector<std::pair<platform::CursorState, std::optional<platform::Point>>> seen;
  // Looks for "U  :" and not the whole prompt, because moving the view to the right pushes the
  // prompt's first letter out of sight.
  auto look = [&](HeadlessBackend& b) { seen.emplace_back(b.cursor(), b.locate("U  :")); };
  then(look);
  then([](HeadlessBackend& b) { b.pushKey(Key::Down); });
  then(look);
  then([](HeadlessBackend& b) { b.pushKey(Key::Right); });
  then(look);
  then([](HeadlessBackend& b) { b.pushKey(Key::End, false, /*ctrl=*/true); });
  then(look);
  then([](HeadlessBackend& b) { b.pushKey(Key::Home, false, /*ctrl=*/true); });
  then(look);
  EXPECT_THROW(run(), platform::InputExhausted);
  ASSERT_EQ(seen.size(), 5u);
  // The views are start, Down, Right, Ctrl+End and Ctrl+Home; number 3 is left out because the
  // prompt is not visible there.
  for (std::size_t i : {0u, 1u, 2u, 4u}) {
    ASSERT_TRUE(seen[i].second) << i;
    EXPECT_TRUE(seen[i].first.visible) << i;
    // In "YOU  : " the U has offset 2 and the caret offset 7, hence the 5.
    EXPECT_EQ(seen[i].first.position, (platform::Point{seen[i].second->x + 5, seen[i].second->y}))
        << "the caret waits after the prompt, view " << i;
  }
  EXPECT_EQ(seen[1].second->y, seen[0].second->y - 1) << "Down moved the view a row";
  EXPECT_EQ(seen[2].second->x, seen[1].second->x - 1) << "Right moved it a column";
  EXPECT_FALSE(seen[3].second);
  EXPECT_FALSE(seen[3].first.visible) << "the prompt's cell is out of view";
}

// On a terminal narrower than the window's largest size the window starts
// maximized, its frame outside the screen; minimized it is an icon at the
// bottom left that takes no typing, and Enter brings it back.
TEST_F(ChatProgramTest, StartsMaximizedAndMinimizesToAnIcon) {
  ChatShell* shell = nullptr;
  std::vector<std::string> start, menu, icon, back;
  platform::RECT client{};
  bool zoomed = false;
  then([&](HeadlessBackend& b) {
    start = b.rows();
    zoomed = windows.IsZoomed(shell->conversationWindow);
    windows.GetClientRect(shell->conversationWindow, client);
    // Alt+Space opens the window's own menu, whose items are checked below.
    b.pushChar(U' ', /*alt=*/true);
  });
  then([&](HeadlessBackend& b) {
    menu = b.rows();
    b.pushChar(U'n');  // Minimize
  });
  then([&](HeadlessBackend& b) {
    icon = b.rows();
    b.pushText(U"lost");
    b.pushKey(Key::Enter);  // restores
  });
  then([&](HeadlessBackend& b) { back = b.rows(); });
  EXPECT_THROW(run([&](ChatShell& s) { shell = &s; }), platform::InputExhausted);
  ASSERT_EQ(start.size(), 24u);
  EXPECT_TRUE(zoomed);
  EXPECT_EQ(client.right / 8, 79) << "every column but the scroll bar's";
  // The square takes three bytes in UTF-8, so five bytes cover the three cells of "[■]".
  EXPECT_EQ(start[0].substr(0, 5), "[■]") << start[0];
  EXPECT_NE(start[0].find("QWELL PC"), std::string::npos);
  EXPECT_NE(start[0].find("[▼][↕][×]"), std::string::npos) << start[0];
  EXPECT_EQ(start[1].substr(0, 5), " File");
  std::string items;
  for (const std::string& row : menu) items += row + "\n";
  for (const char* item : {"Restore", "Move", "Size", "Minimize", "Maximize", "Close"})
    EXPECT_NE(items.find(item), std::string::npos) << item << items;

  std::string iconScreen;
  for (const std::string& row : icon) iconScreen += row + "\n";
  EXPECT_EQ(iconScreen.find("File"), std::string::npos) << iconScreen;
  // Row 23 is the last of the 24, and the icon's title begins in its first column.
  EXPECT_EQ(icon[23].substr(0, 8), "QWELL PC") << iconScreen;
  EXPECT_EQ(transcript.find("lost"), std::string::npos) << "an icon takes no typing";
  EXPECT_EQ(back[0], start[0]) << "Enter restored it, maximized as it was";
}

class WideChatProgramTest : public ChatProgramTest {
 protected:
  // 100 columns leave room for the full window, which is 83 wide, so it need not start maximized.
  WideChatProgramTest() : ChatProgramTest({100, 40}) {}
};

TEST_F(WideChatProgramTest, AWiderTerminalStartsTheWindowAtItsOwnSize) {
  ChatShell* shell = nullptr;
  // Starts as true so that the check below fails if the step never runs.
  bool zoomed = true;
  platform::RECT frame{};
  then([&](HeadlessBackend&) {
    zoomed = windows.IsZoomed(shell->conversationWindow);
    windows.GetWindowRect(shell->conversationWindow, frame);
  });
  EXPECT_THROW(run([&](ChatShell& s) { shell = &s; }), platform::InputExhausted);
  EXPECT_FALSE(zoomed);
  EXPECT_EQ(frame.left, 0);
  // 80 text columns, one for the scroll bar and two for the frame's sides make 83.
  EXPECT_EQ(frame.width() / 8, 83) << "80 columns, the scroll bar and the frame";
}

// A pixel screen is made to the window's largest size, and the window fills
// it maximized, with no desktop around it.
TEST_F(WideChatProgramTest, APixelScreenStartsTheWindowMaximized) {
  backend.setFitsMainWindow(true);
  ChatShell* shell = nullptr;
  bool zoomed = false;
  std::vector<std::string> rows;
  then([&](HeadlessBackend& b) {
    zoomed = windows.IsZoomed(shell->conversationWindow);
    rows = b.rows();
  });
  EXPECT_THROW(run([&](ChatShell& s) { shell = &s; }), platform::InputExhausted);
  EXPECT_TRUE(zoomed);
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_EQ(rows[0].substr(0, 5), "[■]") << "the caption at the top left, no frame";
  EXPECT_NE(rows[0].find("[▼][↕][×]"), std::string::npos) << rows[0];
}

// Minimized, the window takes its screen with it; the screen shown again
// from outside brings it back, maximized as it was.
TEST_F(WideChatProgramTest, APixelScreenGoesAndComesBackWithTheWindow) {
  backend.setFitsMainWindow(true);
  ChatShell* shell = nullptr;
  bool iconic = false, zoomed = false;
  std::vector<bool> told;
  then([&](HeadlessBackend& b) { b.pushChar(U' ', /*alt=*/true); });
  then([&](HeadlessBackend& b) { b.pushChar(U'n'); });  // Minimize
  then([&](HeadlessBackend& b) {
    iconic = windows.IsIconic(shell->conversationWindow);
    told = b.minimizedShown();
    b.push(platform::RestoreEvent{});
  });
  then([&](HeadlessBackend& b) {
    zoomed = windows.IsZoomed(shell->conversationWindow);
    told = b.minimizedShown();
  });
  EXPECT_THROW(run([&](ChatShell& s) { shell = &s; }), platform::InputExhausted);
  EXPECT_TRUE(iconic);
  EXPECT_TRUE(zoomed);
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// The 144 characters are more than twice what a KeyBuffer holds, and push drops a character when
// the buffer is full. Counting the learned word pairs shows whether any part of the paste was
// lost.
TEST_F(ChatProgramTest, APastedLineArrivesWholeThroughTheKeyBuffer) {
  ChatShell* shell = nullptr;
  std::u32string line;
  for (int i = 0; i < 12; ++i) line += U"hello world ";  // 144 characters
  then([&](HeadlessBackend& b) {
    b.push(platform::PasteEvent{line});
    b.pushKey(Key::Enter);
  });
  int helloToWorld = 0;
  then([&](HeadlessBackend&) {
    const Dictionary& store = *shell->dictionary;
    int hello = store.findWord("hello");
    const LinkTable& links = store.links(hello);
    // Links are numbered from 1, so the loop includes linkCount itself.
    for (int j = 1; j <= links.linkCount(); ++j)
      if (store.wordText(int(links.successor(j))) == "world") helloToWorld = links.count(j);
  });
  EXPECT_THROW(run([&](ChatShell& s) { shell = &s; }), platform::InputExhausted);
  // Each of the twelve repeats has "hello" followed by "world" once; the steps from "world" back
  // to "hello" belong to the other word's links.
  EXPECT_EQ(helloToWorld, 12);
}

// Keys typed faster than the reads take them, as a paste without markers
// comes: the key buffer keeps 64 and the window beeps once for the rest.
TEST_F(ChatProgramTest, AnUnmarkedPasteBeyondTheKeyBufferBeepsOnce) {
  int beepsBefore = -1;
  then([&](HeadlessBackend& b) {
    beepsBefore = b.beeps();
    b.pushText(std::u32string(300, U'a'));
    b.pushKey(Key::Enter);  // dropped with the rest
  });
  then([](HeadlessBackend& b) { b.pushKey(Key::Enter); });
  int beepsAfter = -1;
  then([&](HeadlessBackend& b) { beepsAfter = b.beeps(); });
  EXPECT_THROW(run(), platform::InputExhausted);
  EXPECT_EQ(beepsAfter - beepsBefore, 1);
  // The Enter of the paste was dropped: only the second one ended a line.
  EXPECT_EQ(occurrences(transcript, "QWELL: "), 1u) << transcript;
}

// The smallest size leaves room for 16 by 4 cells besides frame, caption and
// scroll bars; the menu bar, which that size does not count, takes one row.
TEST_F(ChatProgramTest, DraggedAsSmallAsItGoesTheWindowKeepsSixteenColumns) {
  ChatShell* shell = nullptr;
  platform::RECT client;
  then([](HeadlessBackend& b) {
    b.pushChar(U' ', /*alt=*/true);  // Restore: a maximized window is not sized
    b.pushChar(U'r');
  });
  then([](HeadlessBackend& b) {
    // Presses on the bottom right cell of the 80 by 24 screen and drags to the top left, which
    // asks for far less than the smallest size.
    b.pushMouse(79, 23, platform::MouseButton::Left, platform::MouseAction::Press);
    b.pushMouse(0, 0, platform::MouseButton::Left, platform::MouseAction::Move);
    b.pushMouse(0, 0, platform::MouseButton::Left, platform::MouseAction::Release);
  });
  then([&](HeadlessBackend&) { windows.GetClientRect(shell->conversationWindow, client); });
  EXPECT_THROW(run([&](ChatShell& s) { shell = &s; }), platform::InputExhausted);
  EXPECT_EQ(client.right / 8, 16);
  EXPECT_EQ(client.bottom / 16, 4 - 1);
}

// Ctrl+C typed while the banner is written stops the run only once the
// Dictionary is there: the window left behind has it for its commands.
TEST_F(ChatProgramTest, CtrlCDuringStartUpLeavesAWindowWhoseMenusWork) {
  // Pushed before the run starts, so it is already waiting while the program starts up and needs
  // no step.
  backend.pushChar(U'\x03');
  thenMenu(U'f', U'n');
  bool asked = false;
  then([&](HeadlessBackend& b) {
    asked = rowOf("Are you sure you wish to start a New Dictionary.") != -1;
    b.pushChar(U'y');
  });
  thenMenu(U'f', U'x');
  // Exit ends this run with 0 even though the conversation had stopped, and after the confirmed
  // New Dictionary it asks nothing.
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(asked) << backend.text();
  EXPECT_NE(transcript.find("Allocating Dictionary"), std::string::npos);
  EXPECT_EQ(transcript.find("YOU  : "), std::string::npos) << "the conversation stopped";
  EXPECT_EQ(occurrences(transcript, "Deallocating dictionary memory."), 1u);
}

// While the Dictionary is not ready mayEndProgram has nothing to ask, so Exit goes straight to the
// release, which still writes its message.
TEST_F(ChatProgramTest, ExitChosenDuringStartUpEndsTheProgram) {
  backend.pushChar(U'f', true);
  backend.pushChar(U'x');
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(occurrences(transcript, "Deallocating dictionary memory."), 1u);
}

TEST_F(ChatProgramTest, CommandsBeforeTheDictionaryIsReadyAreIgnored) {
  // Chosen at once: the menu runs while the banner is being written.
  backend.pushChar(U'f', true);
  backend.pushChar(U'n');
  // Starts as true, so the test cannot pass unless the step has really looked at the screen.
  bool asked = true;
  then([&](HeadlessBackend&) { asked = rowOf("Are you sure") != -1; });
  EXPECT_THROW(run(), platform::InputExhausted);
  EXPECT_FALSE(asked);
  EXPECT_NE(transcript.find("Allocating Dictionary"), std::string::npos);
}

}  // namespace
}  // namespace qwell
