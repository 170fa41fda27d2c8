#pragma once
// SPDX-License-Identifier: MIT
// What a WinHelp call asks of the help engine: a topic by its context
// number, the end of help, the file's contents, or help on using help.

#include "platform/window/win_types.h"

namespace qwell::platform {

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;

}  // namespace qwell::platform
