// SPDX-License-Identifier: MIT

#include "shell/recovery_offer.h"

#include <ctime>

#include "files/path_parts.h"
#include "files/recovery_file.h"
#include "files/recovery_folder.h"
#include "shell/commands/dictionary_commands.h"
#include "shell/commands/show_message.h"
#include "shell/dictionary_history.h"
#include "shell/menu_commands.h"

namespace qwell {

UserMessage recoveryOfferMessage(const std::string& folder, const std::string& fileName) {
  return tableMessage(MessageKey::RecoveryOffer, {folder, fileName});
}

void offerRecoveredChanges(ChatShell& shell) {
  // Returning here comes before takeRecoveryToOffer, so a file not yet offered is still there for
  // a later start.
  if (!shell.recoveryFolder || !shell.dictionaryReady) return;
  FileSystem& files = shell.files ? *shell.files : systemFileSystem();
  std::optional<std::string> path =
      takeRecoveryToOffer(files, *shell.recoveryFolder, std::int64_t(std::time(nullptr)));
  if (!path) return;
  // Cuts the folder off for the box and the change's name: "/keep/a.dic" gives "a.dic". The full
  // path is still what gets opened.
  std::string fileName = path->substr(fileNameStart(*path));
  UserMessage offer = recoveryOfferMessage(*shell.recoveryFolder, fileName);
  if (showMessage(shell.windows, shell.conversationWindow, offer) != platform::IDYES) return;
  CommandContext context = commandContext(shell);
  DictionaryEffect opened = openDictionaryFile(context, *path);
  // The file holds changes that no dictionary file holds yet.
  opened.matchesFile = false;
  settleDictionaryChange(shell, changeName(ChangeKind::OpenDictionary, fileName), opened);
  // Asked only after the change is settled, because the answer depends on it. If nothing is
  // unsaved by then, the recovery name stays as it was.
  if (hasUnsavedChanges(shell)) setRecoveryName(recoveredDictionaryName(fileName));
}

void keepUnsavedChanges(ChatShell& shell) {
  if (!shell.dictionaryReady) return;
  // Must come before the write: writeRecoveryFile takes no argument and relies on the state noted
  // here.
  noteUnsavedState(shell);
  writeRecoveryFile();
}

void noteUnsavedState(const ChatShell& shell) {
  // The readiness test comes first, so a Dictionary that is not ready counts as nothing to keep
  // and is not examined.
  setRecoveryNeeded(shell.dictionaryReady && hasUnsavedChanges(shell));
}

}  // namespace qwell
