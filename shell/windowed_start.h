#pragma once
// SPDX-License-Identifier: MIT
// What the command line asks of the conversation window: the seed, and the
// dictionary file opened once the store is allocated.

#include <functional>
#include <optional>
#include <string>

#include "shell/chat_shell.h"
#include "shell/cli/command_line.h"

namespace qwell {

// Opens the file as Open Dictionary does once its file dialog has given the
// name: the same checks and message boxes, and no question, since the store
// is empty.
void openDictionaryAtStart(ChatShell& shell, const std::string& path);

// The preparation runChat takes: puts the seed, the file and the recovery
// folder in the shell.
std::function<void(ChatShell&)> windowedStart(const CommandLine& commandLine,
                                              std::optional<std::string> recoveryFolder = {});

}  // namespace qwell
