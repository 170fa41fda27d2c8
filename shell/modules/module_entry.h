#pragma once
// SPDX-License-Identifier: MIT
// What both modules' run entries do around their window.

#include <cstdio>

#include "shell/cli/command_line.h"

namespace qwell {

// Parses main()'s command line again and runs `window(commandLine,
// programPath)`. No exception leaves: the program that called the module
// knows none of its types.
template <class Window>
int runModuleWindow(int argc, char** argv, const char* failure, Window window) {
  const char* programPath = argc > 0 && argv[0] != nullptr ? argv[0] : "qwell";
  try {
    return window(parseProgramArguments(argc, argv), programPath);
  } catch (...) {
    std::fputs(failure, stderr);
  }
  return 1;
}

}  // namespace qwell
