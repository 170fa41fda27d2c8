#pragma once
// SPDX-License-Identifier: MIT
// What both modules' run entries do around their window.

#include <cstdio>
#include <exception>
#include <new>

#include "shell/cli/command_line.h"
#include "shell/cli/error_output.h"

namespace qwell {

// Parses main()'s command line again and runs `window(commandLine,
// programPath)`; an error that ends it is said on standard error and makes
// the exit code 1. No exception leaves: the program that called the module
// knows none of its types.
template <class Window>
int runModuleWindow(int argc, char** argv, const char* failure, Window window) {
  const char* programPath = argc > 0 && argv[0] != nullptr ? argv[0] : "qwell";
  try {
    return window(parseProgramArguments(argc, argv), programPath);
  } catch (const std::bad_alloc&) {
    // Plain ASCII, written without allocating.
    std::fputs("qwell: out of memory\n", stderr);
  } catch (const std::exception& error) {
    writeErrorLine(stderr, error.what());
  } catch (...) {
    std::fputs(failure, stderr);
  }
  return 1;
}

}  // namespace qwell
