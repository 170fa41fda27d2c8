// SPDX-License-Identifier: MIT

#include "shell/windowed_start.h"

#include "shell/commands/dictionary_commands.h"
#include "shell/dictionary_history.h"
#include "shell/menu_commands.h"

namespace qwell {

// Carries the command line into the shell in two stages: the returned function sets the seed and
// recovery folder when called, and leaves the file to the afterAllocation hook.
void openDictionaryAtStart(ChatShell& shell, const std::string& path) {
  CommandContext context = commandContext(shell);
  // Before the history starts: only the recovery file's name follows the file.
  settleDictionaryChange(shell, "", openDictionaryFile(context, path));
}

std::function<void(ChatShell&)> windowedStart(const CommandLine& commandLine,
                                              std::optional<std::string> recoveryFolder) {
  // Captures its own copies, so the function can outlive commandLine.
  return [seed = commandLine.seed, file = commandLine.dictionaryFile,
          folder = std::move(recoveryFolder)](ChatShell& shell) {
    shell.seed = seed;
    shell.recoveryFolder = folder;
    if (file) {
      // The hook holds the path itself, not a reference into this closure; with no file,
      // afterAllocation stays untouched.
      shell.afterAllocation = [path = *file](ChatShell& s) { openDictionaryAtStart(s, path); };
    }
  };
}

}  // namespace qwell
