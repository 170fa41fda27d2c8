#pragma once
// SPDX-License-Identifier: MIT
// The program's way in: the command line first, then the window in a
// terminal, or plain mode when standard input or output is not one.

#include <functional>

#include "shell/cli/command_line.h"

namespace qwell {

// Runs the conversation window with the seed and the dictionary file of the
// command line; returns the exit code.
using WindowedProgram = std::function<int(const CommandLine&)>;

int runQwell(int argc, char** argv, const WindowedProgram& windowed);

}  // namespace qwell
