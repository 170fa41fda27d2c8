#include "shell/menu_commands.h"

#include "shell/dictionary_lifecycle.h"

namespace qwell {

void runMenuCommand(ChatShell& shell, int command) {
  if (!shell.dictionaryReady) return;
  switch (command) {
    case CM_NEW_DICTIONARY:
      newDictionary(shell);
      break;
    case CM_EXIT:
      releaseDictionary(shell);
      shell.textWindow.endTextWindow();
    default:
      break;
  }
}

}  // namespace qwell
