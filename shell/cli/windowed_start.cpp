/*
 * Turns the command line into a start-up hook: it sets the shell's seed and, if a file was named,
 * defers the load to afterAllocation, which shows the outcome.
 */
#include "shell/cli/windowed_start.h"

#include "files/dictionary_load.h"

namespace qwell {

void openDictionaryAtStart(ChatShell& shell, const std::string& path) {
  UserMessage outcome = loadDictionaryFile(systemFileSystem(), path, *shell.dictionary);
  // As showMessage does; its header and the load's both name the styles.
  shell.windows.MessageBox(shell.conversationWindow, outcome.text, outcome.caption,
                           unsigned(outcome.style));
}

std::function<void(ChatShell&)> windowedStart(const CommandLine& commandLine) {
  // Captures copies, so the hook doesn't depend on commandLine still existing.
  return [seed = commandLine.seed, file = commandLine.dictionaryFile](ChatShell& shell) {
    shell.seed = seed;
    if (file) {
      shell.afterAllocation = [path = *file](ChatShell& s) { openDictionaryAtStart(s, path); };
    }
  };
}

}  // namespace qwell
