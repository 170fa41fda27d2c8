#pragma once
// SPDX-License-Identifier: MIT
// QWELL in a desktop window of its own (qwell --window): the same window
// layer and conversation as in the terminal, drawn in pixels.

#include "shell/cli/command_line.h"

namespace qwell {

// Runs the conversation window in a desktop window; returns the exit code:
// the program's own, 2 when no desktop window can be opened, 1 on a fatal
// error.
int runInDesktopWindow(const CommandLine& commandLine, const char* programPath);

}  // namespace qwell
