#pragma once
// SPDX-License-Identifier: MIT
// The windowed program on any screen. A screen (the terminal, the desktop
// window, the web page) opens its backend; the start-up does the rest the
// same way for all of them: the window system's options, the command line's
// choices, the conversation, what ended it said on standard error, and the
// exit code.

#include <functional>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "shell/cli/command_line.h"

namespace qwell {

struct ChatShell;

// The exit codes of a run that did not end by the program's own way out:
// an error, or a screen that cannot be had (platform::ScreenUnavailable).
inline constexpr int EXIT_FAILED = 1;
inline constexpr int EXIT_NO_SCREEN = 2;

// What the start-up has settled before the screen opens.
struct ScreenRequest {
  const CommandLine& commandLine;
  // The environment asks for no colours (NO_COLOR set and not empty).
  bool noColor = false;
};

struct Screen {
  // Opens the screen's backend, which lives until the run has ended (so a
  // terminal is given back before any error is said). Throws
  // platform::ScreenUnavailable when the screen cannot be had.
  std::function<std::unique_ptr<platform::Backend>(const ScreenRequest&)> open;
  // The text window's title until the main window sets its own; the
  // program's path when empty.
  std::string title;
  // The unsaved Dictionary is kept in the recovery folder when the program
  // is ended from outside, and offered at the next start; a screen that is
  // never ended so (the web page) keeps none.
  bool recoveryFiles = true;
  // Sees the shell once the command line's choices are in it, before
  // anything is shown.
  std::function<void(ChatShell&)> prepare;
  // Said when something that is no exception of the program ends the run.
  const char* failure = "the window failed";
};

// Runs QWELL on `screen` for main()'s own arguments, which are parsed here
// (a command line that asks for anything but the conversation is refused
// with EXIT_USAGE). No exception leaves: a module's caller knows none of
// its types.
int runOnScreen(int argc, char** argv, const Screen& screen);

}  // namespace qwell
