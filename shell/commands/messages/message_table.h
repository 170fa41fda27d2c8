#pragma once
// SPDX-License-Identifier: MIT
// Every message the program shows, in one table: its text, its caption and
// its style, named by what happened. The window shows a message as a
// message box; plain mode writes it as a line.

#include <initializer_list>
#include <string>
#include <string_view>

namespace qwell {

// Message box styles, as the window layer numbers them: a failure (stop
// icon, OK), a question (question icon, Yes and No), a notice (information
// icon, OK), and a question with Yes, No and Cancel.
inline constexpr int STYLE_STOP = 16;
inline constexpr int STYLE_QUESTION = 36;
inline constexpr int STYLE_INFORMATION = 64;
inline constexpr int STYLE_QUESTION_CANCEL = 35;

struct UserMessage {
  std::string text;
  std::string caption;
  int style = STYLE_INFORMATION;

  friend bool operator==(const UserMessage&, const UserMessage&) = default;
};

enum class MessageKey {
  // Open Dictionary, and the file named at start-up.
  Loaded,
  CannotFind,
  CannotRead,
  NotADictionary,
  ReplaceDictionary,
  // Save Dictionary.
  Saved,
  CannotSave,
  OverwriteFile,
  // Import Text File.
  Imported,
  ImportStopped,
  ImportCutShort,
  LeftOut,
  // The commands over the words.
  EmptyVocabulary,
  UnknownWordToDelete,
  UnknownWordToCorrect,
  UnknownWordToTalkAbout,
  ConfirmDelete,
  Deleted,
  NoSpelling,
  ConfirmCorrect,
  Corrected,
  NothingToExplain,
  NoStepToExplain,
  // The shell's own.
  NewDictionary,
  SaveChanges,
  RecoveryOffer,
  NoHelp,
};

// Talk About a Word's answer to a word it does not know.
inline constexpr std::string_view TALK_ABOUT_CAPTION = "Cannot Talk About the Word";

// The message of `key`, each "{}" of its text replaced by the next of
// `fills` (the word, the file, the folder). The questions and notices that
// name a word are short strings: what would pass 255 characters is dropped.
UserMessage tableMessage(MessageKey key, std::initializer_list<std::string_view> fills = {});

}  // namespace qwell
