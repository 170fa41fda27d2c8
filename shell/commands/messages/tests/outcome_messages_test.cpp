// SPDX-License-Identifier: MIT
// Each outcome of the work below the shell as the user reads it: the text,
// the caption and the style of its message.

#include "shell/commands/messages/outcome_messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace qwell {
namespace {

// Table-driven checks of the user messages. Each row holds a message already built by the call
// under test beside the text, caption and style it must have, and one parameterised test compares
// the two for both suites, files and words. The calls run while googletest expands the suites,
// before a test body starts, so the bodies only compare. Two plain tests follow for what a row
// cannot show well: the cut of an overlong question, and the notice whose wording depends on which
// counts are not zero.
struct Said {
  // The lambda that closes each suite makes this the end of the test's name, as in
  // Files/OutcomeMessages.SaysWhatHappened/Loaded. It must therefore be unique within its suite
  // and hold no spaces or punctuation, or googletest refuses it.
  const char* name;
  UserMessage message;
  // The rows fill this by position: text, then caption, then style. Text and caption are both
  // strings, so swapping them still compiles and shows only as a failing row.
  UserMessage expected;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Said.
// Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const Said& row, std::ostream* out) {
  *out << row.name;
}

// The fixture holds no state, because a row carries everything its test needs.
class OutcomeMessages : public ::testing::TestWithParam<Said> {};

TEST_P(OutcomeMessages, SaysWhatHappened) {
  const Said& row = GetParam();
  // The three parts are compared one by one with EXPECT, so a row with a wrong text still reports
  // on its caption and style, and the failure names the part that differs.
  EXPECT_EQ(row.message.text, row.expected.text);
  EXPECT_EQ(row.message.caption, row.expected.caption);
  EXPECT_EQ(row.message.style, row.expected.style);
}

// The reason for EIO, with the line break that puts it below the sentence. It is a std::string
// because the rows append it to a literal with +, which two literals would not allow.
const std::string DISK_ERROR = "\nThe disk could not be read or written.";

// An outcome is its end and, after a failure, a reason that is either an errno value or one of the
// REASON_ constants. Stopping is worded by what it leaves behind: a stopped load or save is a
// failure with "Stopped." below it, while a stopped import is only information, since what was
// read has been learned.
INSTANTIATE_TEST_SUITE_P(
    Files, OutcomeMessages,
    ::testing::Values(
        Said{"Loaded",
             messageFor(LoadOutcome{LoadEnd::Loaded}),
             {"Dictionary loaded successfully.", "LOADED OKAY", STYLE_INFORMATION}},
        // Nothing of that name: the sentence says so itself, no reason follows.
        Said{"NothingThere",
             messageFor(LoadOutcome{LoadEnd::CannotOpen, ENOENT}),
             {"Cannot find file.", "Cannot Load File!", STYLE_STOP}},
        Said{"AFolder",
             messageFor(LoadOutcome{LoadEnd::CannotOpen, EISDIR}),
             {"Cannot find file.\nThe file is a folder.", "Cannot Load File!", STYLE_STOP}},
        Said{"NoRegularFile",
             openFailureMessage(REASON_NOT_REGULAR),
             {"Cannot find file.\nThis is not a regular file.", "Cannot Load File!", STYLE_STOP}},
        Said{"NotADictionary",
             messageFor(LoadOutcome{LoadEnd::NotADictionary}),
             {"This is not a QWELL v1.0 dictionary file.", "Cannot Load File!", STYLE_STOP}},
        Said{"LoadReadFailed",
             messageFor(LoadOutcome{LoadEnd::ReadFailed, EIO}),
             {"Cannot read the file." + DISK_ERROR, "Cannot Load File!", STYLE_STOP}},
        Said{"LoadStopped",
             messageFor(LoadOutcome{LoadEnd::Stopped, REASON_STOPPED}),
             {"Cannot read the file.\nStopped.", "Cannot Load File!", STYLE_STOP}},
        Said{"ReplaceQuestion",
             replaceDictionaryQuestion(),
             {"Are you sure you wish to overwrite the current dectionary?",
              "REPLACE CURRENT DICTIONARY?", STYLE_QUESTION}},
        Said{"Saved",
             messageFor(SaveOutcome{SaveEnd::Saved}),
             {"Dictionary saved successfully.", "SAVED OKAY", STYLE_INFORMATION}},
        Said{"SaveRefused",
             messageFor(SaveOutcome{SaveEnd::Refused, REASON_NO_FILE_NAME}),
             {"The dictionary could not be saved.\nThe name has no file name in it.",
              "Cannot Save File!", STYLE_STOP}},
        // Written, the same reason reads as the folder's.
        Said{"SaveFailed",
             messageFor(SaveOutcome{SaveEnd::Failed, ENOENT}),
             {"The dictionary could not be saved.\nThe folder does not exist.", "Cannot Save File!",
              STYLE_STOP}},
        Said{"SaveStopped",
             messageFor(SaveOutcome{SaveEnd::Stopped, REASON_STOPPED}),
             {"The dictionary could not be saved.\nStopped.", "Cannot Save File!", STYLE_STOP}},
        Said{"OverwriteQuestion",
             overwriteFileQuestion(),
             {"File already exists.  Do you wish to overwrite it?", "OVERWITE FILE?",
              STYLE_QUESTION}},
        Said{"Imported",
             messageFor(ImportOutcome{ImportEnd::Imported}),
             {"Imported text from the file successfully.", "IMPORTED OKAY", STYLE_INFORMATION}},
        Said{"ImportStopped",
             messageFor(ImportOutcome{ImportEnd::Stopped, REASON_STOPPED}),
             {"The import was stopped. What was read before it stopped has been learned.",
              "Import Stopped", STYLE_INFORMATION}},
        Said{"ImportCutShort",
             messageFor(ImportOutcome{ImportEnd::ReadFailed, EIO}),
             {"The text file could not be read to its end." + DISK_ERROR, "Cannot Load File!",
              STYLE_STOP}}),
    [](const auto& info) { return std::string(info.param.name); });

// A choice is written as a number and its end: 0 where the command got no word, 1 where one was
// chosen. Only corrections pass a spelling. In "th\xC9re" the escape ends before the r, which is
// no hex digit, so the question must carry the single byte C9 through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Words, OutcomeMessages,
    ::testing::Values(
        Said{"EmptyVocabulary",
             emptyVocabularyMessage(),
             {"There are no words in QWELL's vocabulary.", "Empty Vocabulary", STYLE_INFORMATION}},
        Said{"UnknownWordToDelete",
             choiceMessage(WordCommand::Delete, {0, ChoiceEnd::UnknownWord}, "nobody"),
             {"QWELL does not know the word \"nobody\"", "Cannot delete word", STYLE_INFORMATION}},
        Said{"ConfirmDelete",
             choiceMessage(WordCommand::Delete, {1, ChoiceEnd::Chosen}, "hello"),
             {"Are you sure you wish to delete the word \"hello\"", "Confirm Delete Word",
              STYLE_QUESTION}},
        Said{"Deleted",
             messageFor(WordChange::Deleted),
             {"Word deleted and links updated successfully.", "Deleted Okay", STYLE_INFORMATION}},
        Said{"NoSpelling",
             choiceMessage(WordCommand::Correct, {0, ChoiceEnd::NoSpelling}, "hello"),
             {"You must specify the correct spelling.", "Incomplete Information", STYLE_STOP}},
        Said{"UnknownWordToCorrect",
             choiceMessage(WordCommand::Correct, {0, ChoiceEnd::UnknownWord}, "helo", "hello"),
             {"QWELL does not know the word \"helo\"", "Cannot Correct Spelling",
              STYLE_INFORMATION}},
        Said{"ConfirmCorrect",
             choiceMessage(WordCommand::Correct, {1, ChoiceEnd::Chosen}, "helo", "hello th\xC9re."),
             {"Are you sure you wish to change the word \"helo\" to \"hello th\xC9re.\"",
              "Confirm Correct Word", STYLE_QUESTION}},
        // Renamed, merged or left as it was, a correction says the same.
        Said{"Renamed",
             messageFor(WordChange::Renamed),
             {"Word corrected and links updated successfully.", "Correct Operation Complete",
              STYLE_INFORMATION}},
        Said{"Unchanged",
             messageFor(WordChange::Unchanged),
             {"Word corrected and links updated successfully.", "Correct Operation Complete",
              STYLE_INFORMATION}},
        Said{"UnknownWordToTalkAbout",
             unknownWordMessage(WordCommand::TalkAbout, "dog"),
             {"QWELL does not know the word \"dog\"", "Cannot Talk About the Word",
              STYLE_INFORMATION}}),
    [](const auto& info) { return std::string(info.param.name); });

// A question that names a word is a short string: past 255 characters the
// rest is dropped, the closing quote too.
TEST(OutcomeMessagesOfWords, AQuestionIsCutAt255Characters) {
  // Longer than the whole limit, so the cut falls inside the word however long the opening is.
  std::string word(300, 'w');
  UserMessage asked = choiceMessage(WordCommand::Delete, {1, ChoiceEnd::Chosen}, word);
  std::string opening = "Are you sure you wish to delete the word \"";
  // The opening has 42 characters, which leaves 255 - 42 = 213 of the 300 letters; the other 87
  // and the closing quote are gone.
  EXPECT_EQ(asked.text, opening + std::string(255 - opening.size(), 'w'));
}

// The notice after an import lists what is not zero, the last after "and".
TEST(LeftOutMessage, ListsOnlyWhatWasLeftOut) {
  LearningTally tally;
  // A fresh tally counts nothing, so there must be no notice at all.
  EXPECT_FALSE(leftOutMessage(tally));
  // Three different counts, so that a number set beside the wrong phrase would show; the 1 also
  // checks the singular.
  tally.wordsLeftOut = 1;
  tally.linksLeftOut = 2;
  tally.buffersDropped = 3;
  auto notice = leftOutMessage(tally);
  // ASSERT ends the test here when there is no notice, because the lines below dereference the
  // optional.
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->caption, "Not Everything Fitted");
  EXPECT_EQ(notice->style, STYLE_INFORMATION);
  EXPECT_EQ(notice->text,
            "Part of the text was left out: 1 word occurrence (the Dictionary was full), 2 links "
            "(a word had 200) and 3 running buffers dropped without a full stop.  Dictionary, "
            "Statistics shows more.");
}

}  // namespace
}  // namespace qwell
