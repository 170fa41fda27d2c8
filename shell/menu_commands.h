#pragma once
// SPDX-License-Identifier: MIT
// The menu bar's commands, by number.

#include "shell/chat_shell.h"
#include "shell/commands/command_context.h"

namespace qwell {

inline constexpr int CM_NEW_DICTIONARY = 101;
inline constexpr int CM_OPEN_DICTIONARY = 102;
inline constexpr int CM_SAVE_DICTIONARY = 103;
inline constexpr int CM_DELETE_WORD = 104;
inline constexpr int CM_CORRECT_SPELLING = 105;
inline constexpr int CM_EXIT = 108;
inline constexpr int CM_BRIEF_LIST = 109;
inline constexpr int CM_FULL_LIST = 110;
inline constexpr int CM_IMPORT_TEXT = 111;
inline constexpr int CM_STATISTICS = 112;
inline constexpr int CM_EXPLAIN_REPLY = 113;
inline constexpr int CM_UNDO = 114;
inline constexpr int CM_HELP_INDEX = 901;
inline constexpr int CM_HOW_IT_WORKS = 903;
inline constexpr int CM_USING_HELP = 905;
inline constexpr int CM_ABOUT = 999;

// The help topic of "How QWELL Works".
inline constexpr std::uint32_t HOW_IT_WORKS_CONTEXT = 4097;

// What the commands work with, taken from the shell.
CommandContext commandContext(ChatShell& shell);

// Asks the run's help engine for the program's help file on behalf of the
// conversation window (HELP_INDEX, HELP_CONTEXT with a topic, HELP_QUIT...);
// nothing happens while there is no engine.
void showHelp(ChatShell& shell, unsigned command, std::uint32_t data);

// Runs one command to its end; a number not in the menu does nothing, and
// so does every command but Exit while the Dictionary is not ready.
void runMenuCommand(ChatShell& shell, int command);

}  // namespace qwell
