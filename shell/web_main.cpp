// SPDX-License-Identifier: MIT
// QWELL in a web page: the conversation window drawn by the window layer on
// the page's canvas, its files in a folder that the browser keeps. The page
// starts it with the address's ?seed=N as --seed N; when it ends, the page
// says so and offers to start it again.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "files/kept_file_system.h"
#include "platform/web_canvas/web_canvas_backend.h"
#include "platform/web_canvas/web_page.h"
#include "shell/chat_shell.h"
#include "shell/cli/error_output.h"
#include "shell/dictionary_history.h"
#include "shell/screen_start.h"

using namespace qwell;

namespace {

// Where the file dialogs start: the folder the browser keeps.
constexpr const char* FILES_FOLDER = "/home/qwell";

// The conversation window maximized at its largest, its frames outside the
// screen: 80 columns and the vertical scroll bar across; the caption, the
// menu bar, 25 rows and the horizontal scroll bar down. The page's scale is
// the largest at which it fits, and the canvas is no larger.
constexpr platform::Size MAIN_WINDOW_CELLS{81, 28};

// The page's canvas, and the files in the folder the browser keeps; the
// running shell, for the page's question whether leaving it loses changes.
struct WebPage {
  std::optional<KeptFileSystem> files;
  ChatShell* running = nullptr;

  std::unique_ptr<platform::Backend> open() {
    // The browser's C library starts with a mask that takes every permission
    // away, so that a saved file could not even be read back; files get the
    // usual rw-r--r-- instead.
    ::umask(022);
    if (!platform::openStorageFolder(FILES_FOLDER))
      writeErrorLine(stderr,
                     "the browser keeps no files for this page: saves last until it is left");
    if (::chdir(FILES_FOLDER) != 0) writeErrorLine(stderr, "no folder for the files");
    auto page =
        std::make_unique<platform::WebCanvasBackend>(platform::WebCanvasOptions{MAIN_WINDOW_CELLS});
    files.emplace(systemFileSystem(), platform::keepInStorage);
    page->setBeforeWait([this] {
      if (running) platform::setLeavingAsks(hasUnsavedChanges(*running));
    });
    return page;
  }
};

}  // namespace

int main(int argc, char** argv) {
  WebPage web;
  Screen page;
  page.open = [&web](const ScreenRequest&) { return web.open(); };
  page.title = "QWELL";
  page.recoveryFiles = false;
  page.prepare = [&web](ChatShell& shell) {
    shell.files = &*web.files;
    web.running = &shell;
  };
  page.failure = "the web page failed";
  int exitCode = runOnScreen(argc, argv, page);
  web.running = nullptr;
  platform::setLeavingAsks(false);
  platform::showProgramEnded(exitCode);
  return exitCode;
}
