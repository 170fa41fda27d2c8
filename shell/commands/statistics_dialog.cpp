// SPDX-License-Identifier: MIT

#include "shell/commands/statistics_dialog.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "maintenance/dictionary_statistics.h"
#include "platform/dialogs/transfer_buffer.h"
#include "shell/commands/help_dialog.h"

namespace qwell {

namespace {

// The fields by what they show, from 100 on.
enum Field {
  // The order is a contract: an enumerator is the index into StatisticsData::fields, and
  // showStatistics gives index i to the control STATISTICS_FIRST_FIELD_ID + i. Moving a name moves
  // its text to another control, and a new one needs STATISTICS_FIELD_COUNT raised with it.
  WORDS,
  BAR,
  LINKS,
  FULL_WORDS,
  AT_CEILING,
  MOST_LINKS,
  MOST_OFTEN_FIRST,
  IMPORT_NAME,
  IMPORT_LEARNED,
  IMPORT_LEFT_OUT,
  IMPORT_LEFT_OUT_MORE,
  TYPED_LEARNED,
  TYPED_LEFT_OUT,
  TYPED_LEFT_OUT_MORE,
};

std::string n(std::uint64_t value) {
  return std::to_string(value);
}

// A word as the lists show it, the boundary word as "."; an empty text is
// said so.
std::string shownWord(const Dictionary& dictionary, int slot) {
  std::string_view text = dictionary.wordText(slot);
  return text.empty() ? std::string("(the empty word)") : std::string(text);
}

// The caller passes both forms of the word for a line, since an import says "lines read" and
// typing just "lines".
std::string learnedText(const LearningTally& tally, const char* line, const char* lines) {
  return countOf(tally.linesRead, line, lines) + ", " +
         countOf(tally.sentencesLearned, "sentence", "sentences") + ", " +
         countOf(tally.wordsAdded, "new word", "new words");
}

// "Left out: " and what was, on two lines of the group's width, broken
// after a comma; "Left out: nothing" when nothing was.
std::pair<std::string, std::string> leftOutLines(const LearningTally& tally) {
  std::string text = "Left out:";
  std::vector<std::string> phrases = leftOutPhrases(tally, LeftOutWording::Short);
  if (phrases.empty()) return {text + " nothing", ""};
  for (std::size_t i = 0; i < phrases.size(); ++i) text += (i > 0 ? ", " : " ") + phrases[i];
  if (text.size() <= STATISTICS_LINE_CHARACTERS) return {text, ""};
  // A comma at index 53 is the last that still fits, as the first line keeps it and so has 54
  // characters. With the comma at 50, the first line is characters 0 to 50 and the second starts
  // at 52, past the space.
  std::size_t comma = text.rfind(", ", STATISTICS_LINE_CHARACTERS - 1);
  if (comma == std::string::npos) return {text, ""};
  return {text.substr(0, comma + 1), text.substr(comma + 2)};
}

}  // namespace

std::string fullnessBar(int words) {
  int filled = int(std::lround(double(words) * FULLNESS_BAR_CELLS / MAX_WORD_INDEX));
  int percent = int(std::lround(double(words) * 100.0 / MAX_WORD_INDEX));
  return "[" + std::string(std::size_t(filled), '#') +
         std::string(std::size_t(FULLNESS_BAR_CELLS - filled), '.') + "]  " +
         n(std::uint64_t(percent)) + "% full";
}

StatisticsData gatherStatisticsData(const Dictionary& dictionary, const LearningRecord* learning) {
  DictionaryStatistics figures = gatherStatistics(dictionary);
  StatisticsData data;
  auto put = [&](Field field, const std::string& text) {
    platform::storeFieldText(data.fields[field].data(), STATISTICS_TEXT_SIZE, text);
  };
  put(WORDS, n(std::uint64_t(figures.words)) + " of " + n(MAX_WORD_INDEX));
  put(BAR, fullnessBar(figures.words));
  put(LINKS, n(figures.links));
  put(FULL_WORDS, n(std::uint64_t(figures.fullWords)));
  put(AT_CEILING, n(figures.linksAtCeiling));
  put(MOST_LINKS,
      figures.mostLinkedWord == 0
          ? std::string("none")
          : shownWord(dictionary, figures.mostLinkedWord) + " (" +
                countOf(std::uint64_t(dictionary.links(figures.mostLinkedWord).linkCount()), "link",
                        "links") +
                ")");
  // Here a value below zero means none, not 0 as for the most linked word, so slot 0 can be shown.
  put(MOST_OFTEN_FIRST,
      figures.commonestStart < 0
          ? std::string("none")
          : shownWord(dictionary, figures.commonestStart) + " (" +
                countOf(std::uint64_t(figures.commonestStartCount), "time", "times") + ")");
  // A named variable, because `typed` refers to it for the rest of the function when there is no
  // record.
  LearningTally none;
  const LearningTally& typed = learning != nullptr ? learning->typed : none;
  if (learning != nullptr && learning->lastImport) {
    const LearningTally& imported = learning->lastImport->tally;
    put(IMPORT_NAME, learning->lastImport->fileName);
    put(IMPORT_LEARNED, learnedText(imported, "line read", "lines read"));
    auto [first, second] = leftOutLines(imported);
    put(IMPORT_LEFT_OUT, first);
    put(IMPORT_LEFT_OUT_MORE, second);
  } else {
    // The other three import fields keep the empty text they were initialised with.
    put(IMPORT_NAME, "none");
  }
  put(TYPED_LEARNED, learnedText(typed, "line", "lines"));
  auto [first, second] = leftOutLines(typed);
  put(TYPED_LEFT_OUT, first);
  put(TYPED_LEFT_OUT_MORE, second);
  return data;
}

void showStatistics(CommandContext& context) {
  auto dialog = std::make_unique<HelpDialog>(context.windows, context.dialogParent, "STATISTICS",
                                             context.help, HELP_FILE, STATISTICS_HELP_CONTEXT);
  StatisticsData data = gatherStatisticsData(context.dictionary, context.learning);
  // Every field is a static text.
  platform::TransferBuffer buffer(STATISTICS_FIELD_COUNT);
  // One pass binds control i and fills buffer entry i, which keeps the two in step.
  for (int i = 0; i < STATISTICS_FIELD_COUNT; ++i) {
    dialog->bindStatic(STATISTICS_FIRST_FIELD_ID + i, STATISTICS_TEXT_SIZE);
    std::get<platform::TextField>(buffer[std::size_t(i)]) =
        platform::textField(data.fields[std::size_t(i)]);
  }
  // The bindings and the buffer must be in place before executeDialog, which takes the dialog
  // over.
  dialog->setTransferBuffer(std::move(buffer));
  platform::executeDialog(std::move(dialog));
}

}  // namespace qwell
