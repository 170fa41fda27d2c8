// SPDX-License-Identifier: MIT

#include "shell/commands/messages/outcome_messages.h"

#include <cerrno>
#include <vector>

namespace qwell {

namespace {

// `message` with the reason on a line of its own below its text.
UserMessage withReason(UserMessage message, FileReason reason, FileAction action) {
  // Works on its own copy of the message, so the table's text is untouched.
  message.text += '\n';
  message.text += reasonSentence(reason, action);
  return message;
}

UserMessage readFailure(MessageKey key, FileReason reason) {
  return withReason(tableMessage(key), reason, FileAction::Read);
}

// The switch has no default, so a compiler that checks enum switches can point out a command added
// later.
MessageKey unknownWordKey(WordCommand command) {
  switch (command) {
    case WordCommand::Delete:
      return MessageKey::UnknownWordToDelete;
    case WordCommand::Correct:
      return MessageKey::UnknownWordToCorrect;
    case WordCommand::TalkAbout:
      break;
  }
  return MessageKey::UnknownWordToTalkAbout;
}

}  // namespace

// ENOENT gets the bare "Cannot find file.", which already says why. Any other reason, such as
// EACCES, keeps that text and adds its sentence on a second line.
UserMessage openFailureMessage(FileReason failure) {
  if (failure == ENOENT) return tableMessage(MessageKey::CannotFind);
  return readFailure(MessageKey::CannotFind, failure);
}

UserMessage messageFor(const LoadOutcome& outcome) {
  switch (outcome.end) {
    case LoadEnd::Loaded:
      return tableMessage(MessageKey::Loaded);
    case LoadEnd::CannotOpen:
      // Gives a failed open the same wording here as in the commands that open the file
      // themselves.
      return openFailureMessage(outcome.reason);
    case LoadEnd::NotADictionary:
      return tableMessage(MessageKey::NotADictionary);
    // Both ends share the "Cannot read the file." text and differ only by the reason added to it.
    case LoadEnd::ReadFailed:
    case LoadEnd::Stopped:
      break;
  }
  return readFailure(MessageKey::CannotRead, outcome.reason);
}

UserMessage messageFor(const SaveOutcome& outcome) {
  if (outcome.saved()) return tableMessage(MessageKey::Saved);
  return withReason(tableMessage(MessageKey::CannotSave), outcome.reason, FileAction::Write);
}

UserMessage messageFor(const ImportOutcome& outcome) {
  switch (outcome.end) {
    case ImportEnd::Imported:
      return tableMessage(MessageKey::Imported);
    case ImportEnd::Stopped:
      return tableMessage(MessageKey::ImportStopped);
    case ImportEnd::ReadFailed:
      break;
  }
  return readFailure(MessageKey::ImportCutShort, outcome.reason);
}

// Gives nothing when no phrase comes back, so the caller shows no notice after an import that
// fitted whole.
std::optional<UserMessage> leftOutMessage(const LearningTally& imported) {
  std::vector<std::string> phrases = leftOutPhrases(imported, LeftOutWording::WithReasons);
  if (phrases.empty()) return std::nullopt;
  std::string counts;
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    // The last phrase is joined by "and", earlier ones by commas: three give "a, b and c", two
    // give "a and b", and one stands alone.
    if (i > 0) counts += i + 1 == phrases.size() ? " and " : ", ";
    counts += phrases[i];
  }
  // counts is a local passed as a view; tableMessage copies it into the message before it goes
  // away.
  return tableMessage(MessageKey::LeftOut, {counts});
}

// The result is a notice when the choice failed and a Yes or No question when a word was chosen,
// so the caller must look at choice.end to know which it shows. The spelling is used only in the
// question for Correct.
UserMessage choiceMessage(WordCommand command, const WordChoice& choice, std::string_view selection,
                          std::string_view spelling) {
  switch (choice.end) {
    case ChoiceEnd::UnknownWord:
      return unknownWordMessage(command, selection);
    case ChoiceEnd::NoSpelling:
      return tableMessage(MessageKey::NoSpelling);
    case ChoiceEnd::Chosen:
      break;
  }
  if (command == WordCommand::Correct)
    return tableMessage(MessageKey::ConfirmCorrect, {selection, spelling});
  return tableMessage(MessageKey::ConfirmDelete, {selection});
}

UserMessage messageFor(WordChange change) {
  return tableMessage(change == WordChange::Deleted ? MessageKey::Deleted : MessageKey::Corrected);
}

UserMessage replaceDictionaryQuestion() {
  return tableMessage(MessageKey::ReplaceDictionary);
}

UserMessage overwriteFileQuestion() {
  return tableMessage(MessageKey::OverwriteFile);
}

UserMessage emptyVocabularyMessage() {
  return tableMessage(MessageKey::EmptyVocabulary);
}

// All three rows this can pick are Short, so a very long word is cut together with its message.
UserMessage unknownWordMessage(WordCommand command, std::string_view word) {
  return tableMessage(unknownWordKey(command), {word});
}

}  // namespace qwell
