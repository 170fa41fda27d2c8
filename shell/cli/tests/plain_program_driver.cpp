// SPDX-License-Identifier: MIT
// The program's way in without a window, so that plain mode can be run as a
// whole process before the windowed program is linked in.

#include <cstdio>

#include "shell/cli/program_entry.h"

int main(int argc, char** argv) {
  return qwell::runQwell(argc, argv, [](const qwell::CommandLine&) {
    std::fputs("qwell: this build has no window\n", stderr);
    return 3;
  });
}
