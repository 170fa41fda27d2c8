#pragma once
// SPDX-License-Identifier: MIT
// How the program ends from inside nested message loops: endProgram throws
// ProgramEnd, which main() and test harnesses catch and turn into the exit
// code.

namespace qwell {

struct ProgramEnd {
  int exitCode = 0;
};

[[noreturn]] inline void endProgram(int exitCode) {
  throw ProgramEnd{exitCode};
}

}  // namespace qwell
