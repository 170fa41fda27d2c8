// SPDX-License-Identifier: MIT

#include "shell/cli/plain_console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/conversation.h"
#include "engine/dictionary.h"
#include "engine/random_source.h"

namespace qwell {
namespace {

// Input handed out in pieces of `pieceSize` bytes, output collected.
struct Streams {
  // The default piece is 1 << 20 bytes, more than any input here, so such a read is limited only
  // by the room the console offers and by what is left.
  explicit Streams(std::string in = {}, std::size_t piece = 1 << 20)
      : input(std::move(in)), pieceSize(piece) {}

  std::string input;
  std::size_t pieceSize;
  std::size_t position = 0;
  std::string output;
  int writes = 0;

  // Both functions hold a pointer to this object, so it must outlive the console and stay where it
  // is. The two terminal flags are not set here and keep their default, false.
  PlainStreams plain(bool utf8 = false) {
    return {[this](std::span<char> into) {
              // Once the input is used up the last term is 0, which is how a read reports the end.
              // An input of 4 bytes in pieces of 2 gives 2, 2 and then 0.
              std::size_t n = std::min({into.size(), pieceSize, input.size() - position});
              std::copy_n(input.data() + position, n, into.data());
              position += n;
              return std::ptrdiff_t(n);
            },
            [this](std::string_view bytes) {
              output += bytes;
              ++writes;
              return true;
            },
            utf8};
  }
};

// Reads until readLine gives 0 and returns the lines without their CR LF. An empty line still
// counts 2 characters, so it is never taken for the end.
std::vector<std::string> readAll(PlainConsole& console) {
  std::vector<std::string> lines;
  std::array<char, LINE_BUFFER_SIZE> buffer;
  for (std::size_t n; (n = console.readLine(buffer.data(), buffer.size())) != 0;) {
    EXPECT_GE(n, 2u);
    EXPECT_EQ(std::string_view(buffer.data() + n - 2, 2), "\r\n");
    lines.emplace_back(buffer.data(), n - 2);
  }
  return lines;
}

TEST(PlainConsole, EachKindOfLineEndEndsOneLine) {
  // Piece sizes of 1 and 2 split a CR LF between two reads.
  for (std::size_t piece : {1u, 2u, 3u, 1000u}) {
    // After "crlf" and its CR LF come LF, CR and CR LF, which make three empty lines. "last" has
    // no line end and is ended by the end of the input.
    Streams streams("lf\ncr\rcrlf\r\n\n\r\r\nlast", piece);
    PlainConsole console(streams.plain());
    EXPECT_THAT(readAll(console), testing::ElementsAre("lf", "cr", "crlf", "", "", "", "last"))
        << piece;
  }
}

TEST(PlainConsole, EmptyInputAndATrailingLineEndGiveNoExtraLine) {
  Streams empty;
  PlainConsole emptyConsole(empty.plain());
  EXPECT_TRUE(readAll(emptyConsole).empty());
  Streams one("one\r\n");
  // The CR already ends the line, so the LF after it must be skipped and not read as an empty
  // second line.
  PlainConsole oneConsole(one.plain());
  EXPECT_THAT(readAll(oneConsole), testing::ElementsAre("one"));
}

TEST(PlainConsole, TakesAtMost254CharactersAndDropsTheRestOfTheLine) {
  std::string longLine = std::string(254, 'a') + "bcdef";
  // The first line has 259 characters, 5 too many, and comes in pieces of at most 7 bytes, so the
  // dropping has to go on over several reads. The second has exactly 254: a full line must lose
  // nothing and must not swallow the next one.
  Streams streams(longLine + "\n" + std::string(254, 'z') + "\nnext\n", 7);
  PlainConsole console(streams.plain());
  EXPECT_THAT(readAll(console),
              testing::ElementsAre(std::string(254, 'a'), std::string(254, 'z'), "next"));
}

TEST(PlainConsole, EchoesTheLineAfterThePromptAsOneTextLine) {
  Streams streams("hello there\n");
  PlainConsole console(streams.plain());
  console.writeText(USER_PROMPT);
  std::array<char, LINE_BUFFER_SIZE> buffer;
  console.readLine(buffer.data(), buffer.size());
  console.writeText("QWELL: Hello.\r\n");
  console.writeText(USER_PROMPT);
  console.flush();
  // The second prompt is missing because its row is still open: without showsRowBeforeReading,
  // flush writes ended rows only.
  EXPECT_EQ(streams.output, "YOU  : hello there\nQWELL: Hello.\n");
}

TEST(PlainConsole, OnATerminalThePromptShowsWhileWaitingAndAnEchoedLineIsNotRepeated) {
  struct Case {
    bool echoed;
    const char* output;
  };
  // With the terminal's echo, the console leaves both "hi" and its line end out of its own output,
  // so the reply follows the prompt directly in what is collected here.
  for (Case c :
       {Case{true, "YOU  : QWELL: Hi.\nYOU  : "}, Case{false, "YOU  : hi\nQWELL: Hi.\nYOU  : "}}) {
    Streams streams("hi\n");
    PlainStreams plain = streams.plain();
    plain.showsRowBeforeReading = true;
    plain.inputEchoed = c.echoed;
    PlainConsole console(plain);
    console.writeText(USER_PROMPT);
    std::array<char, LINE_BUFFER_SIZE> buffer;
    // "hi" and the CR LF that readLine puts after it make 4.
    EXPECT_EQ(console.readLine(buffer.data(), buffer.size()), 4u);
    // The row advances in both cases, since the terminal's echo moves the cursor down just as a
    // written line end would.
    EXPECT_EQ(console.cursorRow(), 2);
    console.writeText("QWELL: Hi.\r\n");
    console.writeText(USER_PROMPT);
    // This wait finds the end of the input, but the prompt is shown before the read, which is why
    // both expected outputs end with an open "YOU  : ".
    EXPECT_EQ(console.readLine(buffer.data(), buffer.size()), 0u);
    console.flush();
    // (The terminal put "hi" and its line end after the first prompt.)
    EXPECT_EQ(streams.output, c.output) << c.echoed;
  }
}

TEST(PlainConsole, WritesWhatWaitsBeforeWaitingForInput) {
  // Pieces of 2 bytes make the first read bring in "a" and its line end only, so one readLine
  // needs no second read.
  Streams streams("a\nb\n", 2);
  PlainConsole console(streams.plain());
  console.writeText("first\r\n");
  std::array<char, LINE_BUFFER_SIZE> buffer;
  console.readLine(buffer.data(), buffer.size());
  // Nothing here calls flush, so readLine itself must have written this before it read. The echo
  // of "a" comes after that read and still waits.
  EXPECT_EQ(streams.output, "first\n");
}

TEST(PlainConsole, TheProgressLineComesOutAsItsFinishedText) {
  Streams streams;
  PlainConsole console(streams.plain());
  auto dictionary = Dictionary::create();
  SeededRandom random;
  allocateDictionary(console, *dictionary, random, 1);
  console.flush();
  // Only an ended row goes out, so the states that the progress line passes through are not seen,
  // just the last one with its 16 dots.
  EXPECT_EQ(streams.output, "\nAllocating Dictionary  [" + std::string(16, '.') + "]\n\n");
}

TEST(PlainConsole, ControlCharactersNeverGoOutRaw) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) {
    // CR and LF are left out because writeText takes them as movements: they would split or
    // overwrite the row under test.
    if (b != '\r' && b != '\n') everyByte.push_back(char(b));
  }
  for (bool utf8 : {false, true}) {
    Streams streams;
    PlainConsole console(streams.plain(utf8));
    console.writeText(everyByte);
    console.writeText(LINE_END);
    console.flush();
    // This has to stop the test, since back() on an empty string is undefined.
    ASSERT_FALSE(streams.output.empty());
    EXPECT_EQ(streams.output.back(), '\n');
    std::string_view body(streams.output.data(), streams.output.size() - 1);
    // As plain char, which may be signed, bytes from 0x80 up could be negative and fail the
    // comparison with 0x20.
    for (unsigned char ch : body) {
      EXPECT_TRUE(ch >= 0x20 && ch != 0x7F) << "byte " << int(ch) << " utf8 " << utf8;
      // Outside UTF-8 the terminal's character set is not known.
      if (!utf8) {
        EXPECT_LT(ch, 0x80) << "byte " << int(ch);
      }
    }
  }
}

TEST(PlainConsole, WordsWithLineEndsInThemStayOnTheirRow) {
  for (bool utf8 : {false, true}) {
    Streams streams;
    PlainConsole console(streams.plain(utf8));
    console.writeText(REPLY_PROMPT);
    console.writeWords("a\rb\nc\r\n");
    console.writeText(LINE_END);
    console.flush();
    // Each control character takes one place: its picture in UTF-8, a question mark otherwise. So
    // the CR LF after "c" gives two, and only the LINE_END written by writeText ends the row.
    EXPECT_EQ(streams.output, utf8 ? "QWELL: a\u240Db\u240Ac\u240D\u240A\n" : "QWELL: a?b?c??\n");
  }
}

TEST(PlainConsole, Utf8OutputShowsWindows1252Characters) {
  Streams streams;
  PlainConsole console(streams.plain(true));
  // The three bytes are looked up in different ways: 0xE9 has the same number in Unicode, 0x80 is
  // the euro sign U+20AC, and the control 0x01 is shown as its picture, 0x2400 + 1.
  console.writeText("caf\xE9 \x80 \x01\r\n");
  console.flush();
  EXPECT_EQ(streams.output, "caf\u00E9 \u20AC \u2401\n");
}

TEST(PlainConsole, Utf8InputIsMappedBackAndWhatCannotBeHeldIsDropped) {
  struct Case {
    std::string input;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"caf\u00E9", "caf\xE9"},
      {"\u20AC5",
       "\x80"
       "5"},
      {"a\u4E2Db", "ab"},      // no place in Windows-1252
      {"a\U0001F600b", "ab"},  // nor outside the basic plane
      {"a\xC3"
       "b",
       "ab"},  // a sequence broken off
      {"a\xC0\xAE"
       "b",
       "ab"},  // overlong "."
      {"a\xED\xA0\x80"
       "b",
       "ab"},  // a surrogate
      {"a\xFF\xFE"
       "b",
       "ab"},                // never in UTF-8
      {"\xC3\n\xA9x", "x"},  // a line end cuts a sequence
  };
  for (const Case& c : cases) {
    // One byte a read splits every longer character between reads, so the decoder must keep its
    // unfinished sequence from one read to the next.
    Streams streams(c.input + "\n", 1);
    PlainConsole console(streams.plain(true));
    std::vector<std::string> lines = readAll(console);
    ASSERT_FALSE(lines.empty()) << c.input;
    // The last line is compared because the final case gives two: an empty one, where the line end
    // drops the lone 0xC3, and then "x", where 0xA9 has no lead byte left and gives nothing.
    EXPECT_EQ(lines.back(), c.line) << c.input;
  }
}

TEST(PlainConsole, The254CutCountsCharactersNotBytes) {
  std::string line;
  // Each character is 2 bytes, 600 in all. A cut that counted bytes would leave 127 characters
  // instead of 254.
  for (int i = 0; i < 300; ++i) line += "\u00E9";
  Streams streams(line + "\n");
  PlainConsole console(streams.plain(true));
  EXPECT_THAT(readAll(console), testing::ElementsAre(std::string(254, '\xE9')));
}

TEST(PlainConsole, AReadErrorEndsTheInputAndIsRemembered) {
  std::string output;
  PlainConsole console({[](std::span<char>) { return std::ptrdiff_t(-1); },
                        [&output](std::string_view bytes) {
                          output += bytes;
                          return true;
                        },
                        false});
  std::array<char, LINE_BUFFER_SIZE> buffer;
  EXPECT_EQ(console.readLine(buffer.data(), buffer.size()), 0u);
  // readLine gives 0 for an error and for a normal end alike, so only this flag lets the caller
  // tell them apart.
  EXPECT_TRUE(console.inputFailed());
}

TEST(PlainConsole, AFailedWriteIsReported) {
  PlainConsole console({[](std::span<char>) { return std::ptrdiff_t(0); },
                        [](std::string_view) { return false; }, false});
  console.writeText("lost\r\n");
  // writeText returns nothing, so a caller learns of the failure from flush, or later from
  // outputFailed, which keeps it.
  EXPECT_FALSE(console.flush());
  EXPECT_TRUE(console.outputFailed());
}

}  // namespace
}  // namespace qwell
