#pragma once
// SPDX-License-Identifier: MIT
// The conversation: the start-up output and the prompt, learn, reply loop,
// written against a console so the terminal window and a plain-text mode
// can both drive it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/dictionary.h"
#include "engine/learning_tally.h"
#include "engine/random_source.h"
#include "engine/reply_walk.h"

namespace qwell {

struct TalkAbout;

inline constexpr std::string_view LINE_END = "\r\n";
inline constexpr std::string_view USER_PROMPT = "YOU  : ";
inline constexpr std::string_view REPLY_PROMPT = "QWELL: ";
// The typed line with its line end; so at most 254 typed characters.
inline constexpr std::size_t LINE_BUFFER_SIZE = 256;

class Console {
 public:
  virtual ~Console() = default;
  // Shows the text at once; its control characters act (CR, LF and the
  // like).
  virtual void writeText(std::string_view text) = 0;
  // Shows text whose every byte is a character, such as a reply made of
  // words: a control character in a word never acts, so no word can end or
  // rewrite a line. A console that cannot show control characters gets
  // "?" for them.
  virtual void writeWords(std::string_view text);
  // Reads one line into the buffer: the typed characters followed by CR LF,
  // and returns their number (typed + 2). 0 means there is no more input.
  virtual std::size_t readLine(char* buffer, std::size_t capacity) = 0;
  // Columns and rows count from 1.
  virtual void setCursor(int column, int row) = 0;
  virtual int cursorRow() = 0;
};

// The six banner lines, each 63 characters and a line end, then an empty line.
void writeBanner(Console& console);

// Seeds the random source (from the time of day unless a seed is given),
// empties the store and writes its progress line: an empty line, then
// "Allocating Dictionary  [" with 16 dots advancing as the slots are cleared
// and "]" in column 41, then an empty line.
void allocateDictionary(Console& console, Dictionary& dictionary, SeededRandom& random,
                        std::optional<std::uint64_t> seed = std::nullopt);

// Normalises the typed text, cuts it at its full stops and learns each
// sentence. The caller skips an empty line. With a tally, the line and what
// it added and left out are counted in it.
void learnLine(Dictionary& dictionary, std::string_view typedText, LearningTally* tally = nullptr);

// What the conversation tells those who watch it; every part may be left out.
struct ConversationHooks {
  // Counts the typed lines that are learned.
  LearningTally* typedTally = nullptr;
  // Keeps the walk of each reply.
  ReplyWalk* walk = nullptr;
  // Whether replies are about what is said (read at each reply).
  TalkAbout* talkAbout = nullptr;
  // Runs just before a typed line is learned.
  std::function<void()> beforeLearning;
  // Runs once a typed line has been learned, before the reply is made,
  // with the line as typed.
  std::function<void(std::string_view line)> afterLearning;
  // Runs once the reply and its line end are written.
  std::function<void()> afterReply;
};

// One exchange: the prompt, a typed line, its learning and the reply.
// Returns false, having written only the prompt, when there is no more input.
bool converseOnce(Console& console, Dictionary& dictionary, RandomSource& random,
                  const ConversationHooks& hooks = {});

void runConversation(Console& console, Dictionary& dictionary, RandomSource& random,
                     const ConversationHooks& hooks = {});

}  // namespace qwell
