// SPDX-License-Identifier: MIT
// The command line's seed and file reach the conversation window.

#include "shell/windowed_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>

#include "files/tests/test_files.h"
#include "platform/window/headless_backend.h"
#include "resources/qwell_resources.h"
#include "shell/chat_program.h"
#include "shell/tests/tee_console.h"

namespace qwell {
namespace {

using platform::HeadlessBackend;
using testing::TeeConsole;

struct WindowRun {
  std::string transcript;
  std::vector<std::string> screenAtFirstWait;
};

// Starts the window with the command line; at its first wait the screen is
// kept and Enter pressed, then the lines are typed one by one.
WindowRun runWindow(const CommandLine& commandLine, std::deque<std::u32string> lines) {
  // The backend is declared before the window system that uses it, and so is destroyed after it.
  HeadlessBackend backend{{80, 24}};
  platform::WindowSystem windows{backend, &qwellResources()};
  WindowRun run;
  bool first = true;
  backend.setIdleHook([&](HeadlessBackend& b) {
    // Nothing is added while earlier keys are still unread, so each line is handed over at a wait
    // of its own.
    if (b.inputPending()) return;
    if (first) {
      first = false;
      run.screenAtFirstWait = b.rows();
      // With a file named, a message box about it is open at this wait. Enter closes it before any
      // line is typed; the rows were copied first, while the message was still on the screen.
      if (commandLine.dictionaryFile) {
        b.pushKey(platform::Key::Enter);
        return;
      }
    }
    // With no lines left the hook adds nothing, and the wait that finds no input throws
    // InputExhausted. That is how the run ends.
    if (lines.empty()) return;
    b.pushText(lines.front());
    lines.pop_front();
  });
  // Owned outside the lambda because shell.console keeps a bare pointer to it: the tee has to live
  // until runChat is over, long after the lambda has returned.
  std::unique_ptr<TeeConsole> tee;
  auto start = windowedStart(commandLine);
  EXPECT_THROW(runChat(windows, "qwell",
                       [&](ChatShell& shell) {
                         start(shell);
                         tee = std::make_unique<TeeConsole>(shell.windowConsole, run.transcript);
                         shell.console = tee.get();
                       }),
               platform::InputExhausted);
  return run;
}

// Looks within single rows, so a text broken over two rows is not found.
bool onScreen(const std::vector<std::string>& rows, std::string_view text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(WindowedStart, TheSeedReplaysTheConversation) {
  CommandLine commandLine;
  commandLine.seed = 77;
  std::deque<std::u32string> talk;
  // Repeated words give the program choices to make, and fifteen lines give the seeds 77 and 78
  // room to part. runWindow takes the lines by value, so the same talk serves all three runs.
  for (int i = 0; i < 15; ++i) talk.push_back(U"the cat and the dog and the mat and a cat\r");
  WindowRun first = runWindow(commandLine, talk);
  WindowRun again = runWindow(commandLine, talk);
  commandLine.seed = 78;
  WindowRun other = runWindow(commandLine, talk);
  // Guards the comparison below, which two transcripts without any reply would also pass.
  EXPECT_NE(first.transcript.find("QWELL: "), std::string::npos);
  EXPECT_EQ(first.transcript, again.transcript);
  EXPECT_NE(first.transcript, other.transcript);
}

TEST(WindowedStart, TheNamedFileIsOpenedWithTheOpenCommandsMessages) {
  testing::TemporaryFolder folder;
  // The lengths are given because the data holds zero bytes, at which a string built from the bare
  // literal would stop. Each length must be kept equal to the bytes of its literal.
  testing::writeFile(folder.file("brain.dic"),
                     std::string("QDICT1.0\x00\x02", 10) +
                         std::string("\x01.\x01\x00\x01\x00\x01\x01", 8) +
                         std::string("\x05hello\x01\x00\x01\x00\x02\x01", 12) +
                         std::string("\x05world\x01\x00\x01\x00\x00\x01", 12));
  // Differs from the good file's opening in the last character of the version, which is enough to
  // be refused.
  testing::writeFile(folder.file("junk.dic"), "QDICT1.1");
  // Opened without waiting for a writer, and refused.
  ASSERT_EQ(::mkfifo(folder.file("fifo.dic").c_str(), 0600), 0);
  struct Case {
    std::string file;
    std::string message;
    std::string reply;
  };
  for (const Case& c :
       {Case{"brain.dic", "Dictionary loaded successfully.", "QWELL: Hello world.\r\n"},
        Case{"missing.dic", "Cannot find file.", "QWELL: *** QWELL cannot speak yet ***\r\n"},
        Case{"junk.dic", "This is not a QWELL v1.0 dictionary file.",
             "QWELL: *** QWELL cannot speak yet ***\r\n"},
        Case{"fifo.dic", "This is not a regular file.",
             "QWELL: *** QWELL cannot speak yet ***\r\n"}}) {
    CommandLine commandLine;
    commandLine.dictionaryFile = folder.file(c.file);
    WindowRun run = runWindow(commandLine, {U"\r"});
    EXPECT_TRUE(onScreen(run.screenAtFirstWait, c.message)) << c.file;
    // The prompt and the reply stand side by side because the tee copies what the program writes,
    // not the line that is read. After a refused file the program still runs and answers that it
    // cannot speak yet.
    EXPECT_NE(run.transcript.find("YOU  : " + c.reply), std::string::npos) << c.file;
  }
}

}  // namespace
}  // namespace qwell
