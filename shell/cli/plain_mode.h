#pragma once
// SPDX-License-Identifier: MIT
// QWELL without its window: the conversation on standard input and output,
// with the dictionary file of the command line opened at the start and the
// one of --save written at the end.

#include <cstdio>
#include <optional>
#include <string>

#include "files/file_system.h"
#include "shell/cli/command_line.h"
#include "shell/cli/plain_console.h"

namespace qwell {

inline constexpr int EXIT_PLAIN_FAILURE = 1;

// The whole run over `console`: banner, allocation, the named file, the
// conversation until the input ends, the save, the release. Failures the
// user must not miss (the save, reading the input, writing the output) go to
// `errors` and make the result EXIT_PLAIN_FAILURE; otherwise 0. Unsaved
// changes that a signal or a failed save would lose go to a recovery file
// in `stateFolder`; none without one.
int runPlainSession(const CommandLine& commandLine, PlainConsole& console, FileSystem& fileSystem,
                    std::FILE* errors, const std::optional<std::string>& stateFolder = {});

// The same on standard input and output, in the locale's character set.
int runPlainMode(const CommandLine& commandLine);

}  // namespace qwell
