// SPDX-License-Identifier: MIT

#include "engine/conversation.h"

#include <algorithm>
#include <array>

#include "engine/normalising_buffer.h"
#include "engine/reply_about.h"
#include "engine/reply_generator.h"

namespace qwell {

namespace {

using normal_form::TYPED_BYTE_CLASS;

constexpr std::array<std::string_view, 6> BANNER = {
    "***************************************************************",
    "**       QWELL  -  a companion that learns how you talk      **",
    "** ========================================================= **",
    "**  Version 1.0  -  designed by the QWELL workshop, May 1992 **",
    "**               for everyone who likes to chat              **",
    "***************************************************************",
};

// These 24 characters fill columns 1 to 24, which is why the first dot goes in column 25. A change
// to this text must move both columns below with it.
constexpr std::string_view PROGRESS_TEXT = "Allocating Dictionary  [";
constexpr int PROGRESS_FIRST_DOT_COLUMN = 25;
constexpr int PROGRESS_CLOSE_COLUMN = 41;
// The loop over 1501 slots writes a dot at slots 0, 100 and so on up to 1500, so 16 dots fill
// columns 25 to 40 and stop just before the bracket in column 41.
constexpr int SLOTS_PER_DOT = 100;

}  // namespace

void writeBanner(Console& console) {
  for (std::string_view line : BANNER) {
    console.writeText(line);
    console.writeText(LINE_END);
  }
  console.writeText(LINE_END);
}

void allocateDictionary(Console& console, Dictionary& dictionary, SeededRandom& random,
                        std::optional<std::uint64_t> seed) {
  if (seed) {
    random.seedRandom(*seed);
  } else {
    random.seedRandomFromTimeOfDay();
  }
  dictionary.setWordCount(0);
  console.writeText(LINE_END);
  console.writeText(PROGRESS_TEXT);
  // Read only after the line end and the text are out, since they move the cursor; both setCursor
  // calls need the row the progress line ended up on.
  int row = console.cursorRow();
  console.setCursor(PROGRESS_CLOSE_COLUMN, row);
  console.writeText("]");
  console.setCursor(PROGRESS_FIRST_DOT_COLUMN, row);
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    dictionary.clearSlot(slot);
    if (slot % SLOTS_PER_DOT == 0) console.writeText(".");
  }
  console.writeText(LINE_END);
  console.writeText(LINE_END);
  // The loop starts at slot 0 and so empties the boundary word too; its text has to be put back
  // after it.
  dictionary.setWordText(BOUNDARY_WORD, BOUNDARY_TEXT);
}

void Console::writeWords(std::string_view text) {
  // The cast matters where char is signed: a byte from 0x80 up would be negative there and count
  // as a control character.
  auto isControl = [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; };
  while (!text.empty()) {
    std::size_t run = std::size_t(std::find_if(text.begin(), text.end(), isControl) - text.begin());
    if (run > 0) writeText(text.substr(0, run));
    // With no control character left, the run reaches the end; going on would write a stray "?"
    // and remove more than there is. "ab", a BEL and "c" come out as "ab", "?" and "c".
    if (run == text.size()) break;
    writeText("?");
    text.remove_prefix(run + 1);
  }
}

void learnLine(Dictionary& dictionary, std::string_view typedText, LearningTally* tally) {
  if (tally != nullptr) ++tally->linesRead;
  // The line counts with its first 255 characters, as far as its first NUL,
  // each read once: normalised, and cut into sentences and words as it goes.
  const char* at = typedText.data();
  const char* last = at + std::min(typedText.size(), ShortString::CAPACITY);
  NormalisingBuffer line(dictionary, tally);
  const NormalisingBuffer::FrontTrim trim = line.skipFrontTrim<TYPED_BYTE_CLASS>(at, last);
  if (trim.atWord) line.normalise<TYPED_BYTE_CLASS>(trim.at, last);
  line.trimEnd();
  line.learnEndedSentences();
  // At least one sentence, the empty one when nothing is left; a normalised
  // text never ends with a full stop, so there is no empty last sentence.
  line.learnAsOneSentence();
}

bool converseOnce(Console& console, Dictionary& dictionary, RandomSource& random,
                  const ConversationHooks& hooks) {
  console.writeText(USER_PROMPT);
  std::array<char, LINE_BUFFER_SIZE> line;
  // Keeps the view below inside the array even if a console reports more than the capacity.
  std::size_t length = std::min(console.readLine(line.data(), line.size()), line.size());
  if (length == 0) return false;
  // Less the line end: exactly the typed characters.
  std::string_view typed(line.data(), length >= LINE_END.size() ? length - LINE_END.size() : 0);
  // An empty line arrives as its line end alone, length 2: nothing is learned and the learning
  // hooks stay silent, but a reply still follows.
  if (!typed.empty()) {
    if (hooks.beforeLearning) hooks.beforeLearning();
    learnLine(dictionary, typed, hooks.typedTally);
    if (hooks.afterLearning) hooks.afterLearning(typed);
  }
  console.writeText(REPLY_PROMPT);
  console.writeWords(replyToLine(dictionary, typed, random, hooks.talkAbout, hooks.walk));
  console.writeText(LINE_END);
  if (hooks.afterReply) hooks.afterReply();
  return true;
}

void runConversation(Console& console, Dictionary& dictionary, RandomSource& random,
                     const ConversationHooks& hooks) {
  // The whole exchange happens in the condition, so the body stays empty; the loop ends when
  // readLine returns 0.
  while (converseOnce(console, dictionary, random, hooks)) {
  }
}

}  // namespace qwell
