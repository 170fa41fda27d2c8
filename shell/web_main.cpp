// SPDX-License-Identifier: MIT
// QWELL in a web page: the conversation window drawn by the window layer on
// the page's canvas, its files in a folder that the browser keeps. The page
// starts it with the address's ?seed=N as --seed N; when it ends, the page
// says so and offers to start it again.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <new>
#include <span>

#include "files/kept_file_system.h"
#include "platform/web_canvas/web_canvas_backend.h"
#include "platform/web_canvas/web_page.h"
#include "platform/window/window_system.h"
#include "resources/qwell_resources.h"
#include "shell/chat_program.h"
#include "shell/chat_shell.h"
#include "shell/cli/command_line.h"
#include "shell/cli/error_output.h"
#include "shell/cli/windowed_start.h"
#include "shell/dictionary_history.h"

namespace {

constexpr int EXIT_FATAL = 1;

// Where the file dialogs start: the folder the browser keeps.
constexpr const char* FILES_FOLDER = "/home/qwell";

// The conversation window maximized at its largest, its frames outside the
// screen: 80 columns and the vertical scroll bar across; the caption, the
// menu bar, 25 rows and the horizontal scroll bar down. The page's scale is
// the largest at which it fits, and the canvas is no larger.
constexpr qwell::platform::Size MAIN_WINDOW_CELLS{81, 28};

int converse(const qwell::CommandLine& commandLine) {
  using namespace qwell;
  // The browser's C library starts with a mask that takes every permission
  // away, so that a saved file could not even be read back; files get the
  // usual rw-r--r-- instead.
  ::umask(022);
  if (!platform::openStorageFolder(FILES_FOLDER))
    writeErrorLine(stderr, "the browser keeps no files for this page: saves last until it is left");
  if (::chdir(FILES_FOLDER) != 0) writeErrorLine(stderr, "no folder for the files");
  platform::WebCanvasBackend page({MAIN_WINDOW_CELLS});
  KeptFileSystem files(systemFileSystem(), platform::keepInStorage);
  platform::WindowSystem windows(page, &qwellResources(), {});
  ChatShell* running = nullptr;
  page.setBeforeWait([&running] {
    if (running) platform::setLeavingAsks(hasUnsavedChanges(*running));
  });
  auto start = windowedStart(commandLine);
  int exitCode = runChat(windows, "QWELL", [&](ChatShell& shell) {
    start(shell);
    shell.files = &files;
    running = &shell;
  });
  running = nullptr;
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qwell;
  int exitCode = EXIT_FATAL;
  try {
    CommandLine commandLine = parseCommandLine(
        std::span<const char* const>(argv + 1, std::size_t(argc > 0 ? argc - 1 : 0)));
    if (commandLine.action == CommandLine::Action::Converse) {
      exitCode = converse(commandLine);
    } else {
      writeErrorLine(stderr, commandLine.error);
      exitCode = EXIT_USAGE;
    }
  } catch (const std::bad_alloc&) {
    std::fputs("qwell: out of memory\n", stderr);
  } catch (const std::exception& error) {
    writeErrorLine(stderr, error.what());
  }
  platform::setLeavingAsks(false);
  platform::showProgramEnded(exitCode);
  return exitCode;
}
