#pragma once
// SPDX-License-Identifier: MIT
// The two windows as shared modules, which the program opens only to draw
// one: the terminal window (ncurses, chafa, GLib) and the desktop window
// (SDL2). So plain mode maps none of their libraries. Each module is a file
// in the program's module folder with plain C entries; the program and the
// module share no object, only these calls.

#include <cstddef>
#include <type_traits>

// A module's entry, the one symbol it shows (the build hides every other).
#define QWELL_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

namespace qwell {

inline constexpr char TERMINAL_WINDOW_MODULE[] = "terminal-window.so";
inline constexpr char DESKTOP_WINDOW_MODULE[] = "desktop-window.so";

// The entries' names end in the version of these calls: a module built for
// other calls has no such names and is refused, never called wrongly.
inline constexpr char RUN_WINDOW_ENTRY[] = "qwell_run_window_1";
inline constexpr char WHY_NO_WINDOW_ENTRY[] = "qwell_why_no_window_1";

// Both modules: runs the conversation window for the command line that
// main() was given (it has been checked already); returns the exit code.
using RunWindowEntry = int(int argc, char** argv);

// The terminal window's module: 0 when the terminal on standard input and
// output can hold the window; else 1, with the reason in `reason` (cut to
// size - 1 bytes and a NUL).
using WhyNoWindowEntry = int(char* reason, std::size_t size);

}  // namespace qwell

// What the modules define (terminal_window/, desktop_window/).
QWELL_MODULE_ENTRY int qwell_run_window_1(int argc, char** argv);
QWELL_MODULE_ENTRY int qwell_why_no_window_1(char* reason, std::size_t size);
static_assert(std::is_same_v<decltype(qwell_run_window_1), qwell::RunWindowEntry>);
static_assert(std::is_same_v<decltype(qwell_why_no_window_1), qwell::WhyNoWindowEntry>);
