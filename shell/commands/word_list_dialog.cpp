// SPDX-License-Identifier: MIT

#include "shell/commands/word_list_dialog.h"

#include "maintenance/delete_word.h"
#include "shell/commands/messages/outcome_messages.h"

namespace qwell {

// Creates help dialogs and runs a caller's dialog over a freshly built word list, after turning
// away an empty vocabulary.
std::unique_ptr<HelpDialog> commandDialog(CommandContext& context, std::string_view resource,
                                          std::int32_t helpContext) {
  return std::make_unique<HelpDialog>(context.windows, context.dialogParent, resource, context.help,
                                      HELP_FILE, helpContext);
}

std::optional<int> runWordListDialog(CommandContext& context, const WordListDialogMaker& make) {
  if (vocabularyIsEmpty(context.dictionary)) {
    showMessage(context, emptyVocabularyMessage());
    return std::nullopt;
  }
  // Must stay alive for the whole run, since the dialogs keep pointers to this list; callers may
  // not use those afterwards.
  WordList words = buildWordList(context.dictionary);
  return platform::executeDialog(make(words));
}

}  // namespace qwell
