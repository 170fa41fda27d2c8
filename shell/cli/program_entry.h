#pragma once
// SPDX-License-Identifier: MIT
// The program's way in: the command line first, then the window in a
// terminal, or plain mode when standard input or output is not one.

#include <functional>
#include <optional>
#include <string>

#include "shell/cli/command_line.h"

namespace qwell {

// Runs the conversation window with the seed and the dictionary file of the
// command line; returns the exit code.
using WindowedProgram = std::function<int(const CommandLine&)>;

// Asked once standard input and output are terminals: why this terminal
// cannot hold the window (it cannot place the cursor, for one), or nullopt
// when it can. With a reason, the conversation runs in plain mode.
using TerminalCheck = std::function<std::optional<std::string>()>;

int runQwell(int argc, char** argv, const WindowedProgram& windowed,
             const TerminalCheck& whyNoWindow = {});

}  // namespace qwell
