#pragma once
// SPDX-License-Identifier: MIT
// The message that tells the user how the work below the shell ended: the
// typed outcomes of the file and maintenance layers, each as its row of the
// message table, with the reason on a line of its own below a failure.

#include <optional>
#include <string>
#include <string_view>

#include "engine/learning_tally.h"
#include "files/dictionary_load.h"
#include "files/dictionary_save.h"
#include "files/file_reason.h"
#include "files/text_import.h"
#include "maintenance/delete_word.h"
#include "shell/commands/messages/message_table.h"

namespace qwell {

// "Cannot find file.", with the reason below unless it is that nothing of
// that name is there (the sentence says so itself).
UserMessage openFailureMessage(FileReason failure);

UserMessage messageFor(const LoadOutcome& outcome);
UserMessage messageFor(const SaveOutcome& outcome);
UserMessage messageFor(const ImportOutcome& outcome);

// After an import whose tally counts something the Dictionary's limits left
// out: "Not Everything Fitted" with each count that is not zero; nothing when
// everything fitted.
std::optional<UserMessage> leftOutMessage(const LearningTally& imported);

// The commands over a word, each saying that it does not know a word with
// its own caption.
enum class WordCommand { Delete, Correct, TalkAbout };

// Why the command has no word, once the dialog has given `selection` (and,
// for a correction, `spelling`), or the question that confirms the choice.
UserMessage choiceMessage(WordCommand command, const WordChoice& choice, std::string_view selection,
                          std::string_view spelling = {});

// What the deletion or the correction did: the done notice.
UserMessage messageFor(WordChange change);

// The questions before the work, and the notices that end a command at once.
UserMessage replaceDictionaryQuestion();
UserMessage overwriteFileQuestion();
UserMessage emptyVocabularyMessage();
UserMessage unknownWordMessage(WordCommand command, std::string_view word);

}  // namespace qwell
