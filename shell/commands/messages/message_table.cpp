// SPDX-License-Identifier: MIT

#include "shell/commands/messages/message_table.h"

#include <array>

#include "engine/short_string.h"

namespace qwell {

namespace {

// Whether the text is kept within a short string's 255 characters.
enum class Length { Any, Short };

// One message as stored. The text may hold "{}" markers, which tableMessage fills; length defaults
// to Any, so only rows that are to be cut need to name Short.
struct MessageRow {
  MessageKey key;
  std::string_view text;
  std::string_view caption;
  int style;
  Length length = Length::Any;
};

constexpr std::string_view CANNOT_LOAD = "Cannot Load File!";
// Shared by three rows that differ only in their key and caption.
constexpr std::string_view UNKNOWN_WORD = "QWELL does not know the word \"{}\"";

// A row for each key, in the order of the keys.
constexpr MessageRow MESSAGES[] = {
    {MessageKey::Loaded, "Dictionary loaded successfully.", "LOADED OKAY", STYLE_INFORMATION},
    {MessageKey::CannotFind, "Cannot find file.", CANNOT_LOAD, STYLE_STOP},
    {MessageKey::CannotRead, "Cannot read the file.", CANNOT_LOAD, STYLE_STOP},
    {MessageKey::NotADictionary, "This is not a QWELL v1.0 dictionary file.", CANNOT_LOAD,
     STYLE_STOP},
    {MessageKey::ReplaceDictionary, "Are you sure you wish to overwrite the current dectionary?",
     "REPLACE CURRENT DICTIONARY?", STYLE_QUESTION},
    {MessageKey::Saved, "Dictionary saved successfully.", "SAVED OKAY", STYLE_INFORMATION},
    {MessageKey::CannotSave, "The dictionary could not be saved.", "Cannot Save File!", STYLE_STOP},
    {MessageKey::OverwriteFile, "File already exists.  Do you wish to overwrite it?",
     "OVERWITE FILE?", STYLE_QUESTION},
    {MessageKey::Imported, "Imported text from the file successfully.", "IMPORTED OKAY",
     STYLE_INFORMATION},
    {MessageKey::ImportStopped,
     "The import was stopped. What was read before it stopped has been learned.", "Import Stopped",
     STYLE_INFORMATION},
    {MessageKey::ImportCutShort, "The text file could not be read to its end.", CANNOT_LOAD,
     STYLE_STOP},
    {MessageKey::LeftOut, "Part of the text was left out: {}.  Dictionary, Statistics shows more.",
     "Not Everything Fitted", STYLE_INFORMATION},
    {MessageKey::EmptyVocabulary, "There are no words in QWELL's vocabulary.", "Empty Vocabulary",
     STYLE_INFORMATION},
    {MessageKey::UnknownWordToDelete, UNKNOWN_WORD, "Cannot delete word", STYLE_INFORMATION,
     Length::Short},
    {MessageKey::UnknownWordToCorrect, UNKNOWN_WORD, "Cannot Correct Spelling", STYLE_INFORMATION,
     Length::Short},
    {MessageKey::UnknownWordToTalkAbout, UNKNOWN_WORD, TALK_ABOUT_CAPTION, STYLE_INFORMATION,
     Length::Short},
    {MessageKey::ConfirmDelete, "Are you sure you wish to delete the word \"{}\"",
     "Confirm Delete Word", STYLE_QUESTION, Length::Short},
    {MessageKey::Deleted, "Word deleted and links updated successfully.", "Deleted Okay",
     STYLE_INFORMATION},
    {MessageKey::NoSpelling, "You must specify the correct spelling.", "Incomplete Information",
     STYLE_STOP},
    {MessageKey::ConfirmCorrect, "Are you sure you wish to change the word \"{}\" to \"{}\"",
     "Confirm Correct Word", STYLE_QUESTION, Length::Short},
    {MessageKey::Corrected, "Word corrected and links updated successfully.",
     "Correct Operation Complete", STYLE_INFORMATION},
    {MessageKey::NothingToExplain,
     "There is nothing to explain: QWELL has made no reply since the Dictionary last changed.",
     "Nothing to Explain", STYLE_INFORMATION},
    {MessageKey::NoStepToExplain, "The reply took no step: the word has no links.",
     "Nothing to Explain", STYLE_INFORMATION},
    {MessageKey::NewDictionary,
     "Are you sure you wish to start a New Dictionary.  The current vocabulary will be erased.",
     "New Dictionary", STYLE_QUESTION},
    {MessageKey::SaveChanges, "Save the changes to the Dictionary?", "QWELL",
     STYLE_QUESTION_CANCEL},
    {MessageKey::RecoveryOffer,
     "QWELL was ended while it held unsaved changes. They were kept in {}.\n\nOpen {} now?",
     "Unsaved Changes Kept", STYLE_QUESTION},
    {MessageKey::NoHelp, "No help is available!", "SORRY...NO HELP", STYLE_STOP},
};

// Checks that row i carries the key numbered i, which lets tableMessage use a key as an index. It
// relies on the keys being numbered from 0 without gaps.
constexpr bool rowsInKeyOrder() {
  for (std::size_t i = 0; i < std::size(MESSAGES); ++i)
    if (MESSAGES[i].key != MessageKey(i)) return false;
  // Catches rows missing at the end, which the loop cannot see. NoHelp must stay the last key: it
  // is number 26, so 27 rows are expected.
  return std::size(MESSAGES) == std::size_t(MessageKey::NoHelp) + 1;
}
// Evaluated at compile time, so a misplaced or missing row stops the build instead of showing the
// wrong message.
static_assert(rowsInKeyOrder(), "a row for each key, in the order of the keys");

constexpr std::string_view FILL = "{}";

// Copies the text piece by piece, putting the next fill in place of each marker. Only what remains
// of the text is searched, so a "{}" inside a fill, such as a typed word, is kept as it is. With
// "teh" and "the", the ConfirmCorrect text ends in: the word "teh" to "the".
std::string filled(std::string_view text, std::initializer_list<std::string_view> fills) {
  std::string out;
  const std::string_view* fill = fills.begin();
  for (std::size_t at = text.find(FILL); at != std::string_view::npos; at = text.find(FILL)) {
    out += text.substr(0, at);
    // With too few fills the marker simply disappears; fills left over at the end are ignored.
    if (fill != fills.end()) out += *fill++;
    text.remove_prefix(at + FILL.size());
  }
  // The tail after the last marker, or the whole text when it has none.
  out += text;
  return out;
}

}  // namespace

// The fills need to live only for the call, since the result owns copies of its text and caption.
UserMessage tableMessage(MessageKey key, std::initializer_list<std::string_view> fills) {
  const MessageRow& row = MESSAGES[std::size_t(key)];
  std::string text = filled(row.text, fills);
  // The limit applies to the whole filled text, not to the word. The unknown-word text has 31
  // characters of its own, so a word of 230 makes 261; the cut to 255 drops the closing quote and
  // the word's last five characters.
  if (row.length == Length::Short && text.size() > ShortString::CAPACITY)
    text.resize(ShortString::CAPACITY);
  return {std::move(text), std::string(row.caption), row.style};
}

}  // namespace qwell
