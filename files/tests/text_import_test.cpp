// SPDX-License-Identifier: MIT

#include "files/text_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/invariants.h"
#include "engine/learner.h"
#include "engine/normaliser.h"
#include "files/dictionary_format.h"
#include "files/tests/line_by_line_import.h"
#include "files/tests/test_files.h"

namespace qwell {
namespace {

using testing::MemoryFile;

// Checks the text import mostly by comparing encoded Dictionaries byte for byte, one filled by the
// import and the other by learnSentence from the sentences expected. Hand-written cases come
// first. Generated texts then go through the import and through two simpler models of it,
// sentencesOfTheImport and LineByLineImport. The last tests cover a failed read, a stop by the
// progress report and the byte counts reported.
const ImportOutcome IMPORTED{ImportEnd::Imported};
// Outcomes compare by reason as well as by end, so a failed read must also hand on its error code.
const ImportOutcome CUT_SHORT{ImportEnd::ReadFailed, EIO};

std::vector<char> afterImport(const std::string& text, std::size_t piece = 1 << 16) {
  auto dictionary = Dictionary::create();
  MemoryFile file(text, piece);
  EXPECT_EQ(importOpenedText(file, *dictionary), IMPORTED);
  EXPECT_EQ(checkInvariants(*dictionary), std::nullopt);
  return encodeDictionary(*dictionary);
}

// The order of the sentences matters: words get their indexes as they are first met, and the
// encoded bytes show them.
std::vector<char> afterLearning(const std::vector<std::string>& sentences) {
  auto dictionary = Dictionary::create();
  for (const std::string& sentence : sentences) learnSentence(*dictionary, sentence);
  return encodeDictionary(*dictionary);
}

std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(TextImport, LearnsTheSentencesOfTheFile) {
  std::string xs = repeated("x ", 125);  // 250 characters
  // 49 + 200 characters. After "hello" and the joining blank that makes 6 + 249 = 255, exactly a
  // full buffer; bs.substr(1) makes 254 and bs.substr(5) makes 250.
  std::string bs =
      std::string(49, 'b') + repeated(" b", 100);  // 249 characters, no blank at the end
  struct Case {
    const char* name;
    std::string text;
    // Written as the normaliser leaves them. An empty string is a sentence too, unlike an empty
    // list.
    std::vector<std::string> sentences;
  };
  // In the case of 40 lines, n joined lines take 8n - 1 characters, so the 32nd reaches 255 and
  // drops the buffer; the 8 lines left are the sentence expected. In the case of the long line,
  // "one. " and 249 characters of xs use up the 254 that fit after the joining blank, so "two.
  // three" is never read.
  for (const Case& c : std::vector<Case>{
           {"empty file", "", {}},
           {"one line, two sentences", "Hello world. How are you", {"hello world", "how are you"}},
           {"a full stop at a line end is normalised away",
            "Hello world.\r\nHow are you.\r\n",
            {"hello world how are you"}},
           {"without a full stop the file is one sentence at its end",
            "One two\r\nthree four\nfive",
            {"one two three four five"}},
           {"lines ending in a full stop run together; a buffer of exactly 255 is dropped",
            repeated("Abc def.\r\n", 40),
            {repeated("abc def ", 7) + "abc def"}},
           {"a carriage return alone ends a line", "one\rtwo", {"one two"}},
           {"a line feed alone ends a line", "one\ntwo", {"one two"}},
           {"an empty piece is learned too", "a. .b", {"a", "", "b"}},
           {"text after a Ctrl-Z is not read",
            "first. second\x1Athird. fourth",
            {"first", "second"}},
           {"a line counts with its first 255 characters",
            "one. " + xs + "two. three\nfour",
            {"one", xs.substr(0, 249) + " four"}},
           {"a buffer of exactly 255 without a full stop is dropped",
            "hello\n" + bs + "\nend",
            {"end"}},
           {"one character less is kept", "hello\n" + bs.substr(1), {"hello " + bs.substr(1)}},
           {"a buffer one short of full gives way to the next line that has words",
            "hello\n" + bs.substr(1) + "\n123\nabc. def",
            {"abc", "def"}},
           {"what would pass 255 is cut off",
            "hello\n" + bs.substr(5) + "\nabc defg",
            {"hello " + bs.substr(5) + " abc"}},
       }) {
    EXPECT_EQ(afterImport(c.text), afterLearning(c.sentences)) << c.name;
  }
}

TEST(TextImport, PiecesOfAnySizeGiveTheSameResult) {
  std::string text = "It was. The best\r\nof times.\r\rIt was\n\rthe worst. Of\r\ntimes. " +
                     std::string(300, 'z') + "\r\nend.\x1A more";
  std::vector<char> whole = afterImport(text);
  // Pieces of one byte part every carriage return from its line feed, so what the import remembers
  // between two calls of take() is tested as well.
  for (std::size_t piece : {1u, 2u, 3u, 7u, 64u}) {
    EXPECT_EQ(afterImport(text, piece), whole) << piece;
  }
}

TEST(TextImport, SecondImportRaisesTheCountsOnly) {
  auto dictionary = Dictionary::create();
  for (int run = 0; run < 2; ++run) {
    MemoryFile file("the cat. sat");
    importOpenedText(file, *dictionary);
  }
  EXPECT_EQ(dictionary->wordCount(), 3);
  EXPECT_EQ(dictionary->links(1).count(1), 2);  // the -> cat
  // Both "the" and "sat" start a sentence, so two runs give 2 * 2 starts from the boundary word.
  EXPECT_EQ(dictionary->links(0).total(), 4u);
}
// The import done the plain way, line by line: the whole running buffer is
// normalised again after each line, and every piece before a "." is learned.
std::vector<std::string> sentencesOfTheImport(std::string_view text) {
  // Without a Ctrl-Z, find gives npos and substr keeps the whole text.
  text = text.substr(0, text.find('\x1A'));
  std::vector<std::string> lines;
  for (std::size_t end; !text.empty(); text.remove_prefix(end + 1)) {
    end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, std::min<std::size_t>(end, 255)));
    // Must come before the loop's step: npos + 1 wraps to 0, so nothing would be removed and the
    // loop would not end.
    if (end == std::string_view::npos) break;
    // Moves to the line feed, so that the step removes both characters and no empty line appears
    // between them.
    if (text.substr(end, 2) == "\r\n") ++end;
  }
  std::vector<std::string> sentences;
  ShortString buffer;
  for (const std::string& line : lines) {
    // At 254 characters only the joining blank would still fit. A line that normalises to nothing,
    // such as "123", leaves the buffer alone.
    if (buffer.size() >= 254 && !normaliseInput(line).empty()) buffer.clear();
    // Added to an empty buffer too, which is why a first line has room for 254 characters and not
    // 255; LINE_ROOM in the import is the same number.
    buffer.push_back(' ');
    buffer.append(line);
    buffer = normaliseInput(buffer);
    std::string text(buffer.view());
    // Tested after normalising, so a buffer that was cut at 255 but lost an end blank has 254 and
    // stays.
    if (text.size() == 255 && text.find('.') == std::string::npos) text.clear();
    // Two full stops in a row give an empty sentence, which is kept.
    for (std::size_t stop; (stop = text.find('.')) != std::string::npos; text.erase(0, stop + 1)) {
      sentences.push_back(text.substr(0, stop));
    }
    buffer = ShortString(text);
  }
  if (!buffer.empty()) sentences.emplace_back(buffer.view());
  return sentences;
}

// Texts drawn from the characters the reading and the normaliser care about,
// with long words and long lines, so buffers fill up, overflow and are
// dropped in every kind of state.
class AwkwardTexts {
 public:
  std::string next() {
    // The blank is listed twice to be drawn twice as often. The run of 60 is longer than a stored
    // word can be, and the NUL needs the counted constructor, as a literal would end before it.
    static const std::string pieces[] = {"a",
                                         "Bc",
                                         " ",
                                         " ",
                                         ".",
                                         ". ",
                                         "..",
                                         "\r\n",
                                         "\r",
                                         "\n",
                                         "x.\r\n",
                                         "!?",
                                         "9",
                                         "-'",
                                         "\xE9",
                                         "   ",
                                         std::string(60, 'q'),
                                         std::string(1, '\0'),
                                         " . ."};
    std::string text;
    std::size_t length = random_() % 2000;
    while (text.size() < length) text += pieces[random_() % std::size(pieces)];
    // Every tenth text gets a Ctrl-Z, at any place from before its first character to after its
    // last.
    if (++count_ % 10 == 0) text.insert(random_() % (text.size() + 1), "\x1A");
    return text;
  }
  std::size_t pieceSize() { return 1 + random_() % 100; }

 private:
  // A fixed seed gives the same texts in each run, so a failing round can be repeated. Texts and
  // piece sizes draw from the one generator: an added or moved call changes all that follow.
  std::mt19937 random_{2468};
  int count_ = 0;
};

TEST(TextImport, LearnsWhatThePlainLineByLineImportLearns) {
  AwkwardTexts texts;
  for (int round = 0; round < 3000; ++round) {
    std::string text = texts.next();
    // An ASSERT, so that only the first text that differs is printed.
    ASSERT_EQ(afterImport(text, texts.pieceSize()), afterLearning(sentencesOfTheImport(text)))
        << "text: " << text;
  }
}

// The one pass against the same rules as separate steps, a line at a time,
// fed the same pieces: the same Dictionary, and the same tally.
void learnsAsTheStepByStepImport(LinkCounting::Plan plan) {
  AwkwardTexts texts;
  // Kept over many rounds, unlike the import and the tallies, which are new for each text.
  auto onePass = Dictionary::create(), stepByStep = Dictionary::create();
  for (int round = 0; round < 3000; ++round) {
    std::string text = texts.next();
    std::size_t piece = texts.pieceSize();
    // A Dictionary that fills up over the rounds, to reach its limits too.
    if (round % 500 == 0) {
      onePass->reset();
      stepByStep->reset();
    }
    LearningTally onePassTally, stepByStepTally;
    TextImport import(*onePass, &onePassTally, plan);
    testing::LineByLineImport reference(*stepByStep, &stepByStepTally);
    for (std::size_t at = 0; at < text.size(); at += piece) {
      std::span<const char> bytes(text.data() + at, std::min(piece, text.size() - at));
      bool goesOn = import.take(bytes);
      // Both must see the Ctrl-Z in the same piece; after it neither is fed any more.
      ASSERT_EQ(goesOn, reference.take(bytes));
      if (!goesOn) break;
      // As a signal's steady point does between pieces, now and then.
      if (at % 2 == 1) import.settle();
    }
    import.finish();
    reference.finish();
    // Compared only after finish(), which settles the import; before that, links may still be
    // waiting to be counted.
    ASSERT_EQ(encodeDictionary(*onePass), encodeDictionary(*stepByStep)) << "text: " << text;
    ASSERT_EQ(onePassTally, stepByStepTally) << "text: " << text;
  }
}

TEST(TextImport, LearnsAndCountsWhatTheStepByStepImportDoes) {
  // The links counted on this thread, and on a worker in batches small
  // enough that the texts here fill many.
  for (LinkCounting::Plan plan : {LinkCounting::Plan{false, 5}, LinkCounting::Plan{true, 3}}) {
    // Both plans run the same helper, so a failure needs this note to tell which one it was. An
    // ASSERT there leaves only the helper, and the next plan still runs.
    SCOPED_TRACE(plan.worker ? "a worker" : "no worker");
    learnsAsTheStepByStepImport(plan);
  }
}

TEST(TextImport, ReadErrorKeepsWhatWasLearned) {
  auto dictionary = Dictionary::create();
  std::string text = "one. two\nthree. four\n";
  // "three" starts at byte 9, so the read fails at 11, past the first line's end but inside the
  // second line. The import then returns without finish(), which would have learned the waiting
  // text.
  MemoryFile file(text, 4, text.find("three") + 2);
  EXPECT_EQ(importOpenedText(file, *dictionary), CUT_SHORT);
  // The first line's piece is learned; what waited in the buffer is not.
  EXPECT_EQ(encodeDictionary(*dictionary), afterLearning({"one"}));
}

TEST(TextImport, AStopLearnsWhatWasReadAndTheTextWaitingForItsFullStop) {
  auto dictionary = Dictionary::create();
  // The first ten bytes are "one. two", its line feed and the "t" of "three"; finish() joins that
  // "t" to the waiting "two".
  MemoryFile file("one. two\nthree. four\n", 10);
  auto stopAfterOnePiece = [](std::uint64_t, std::optional<std::uint64_t>) { return false; };
  EXPECT_EQ(importOpenedText(file, *dictionary, stopAfterOnePiece),
            (ImportOutcome{ImportEnd::Stopped, REASON_STOPPED}));
  EXPECT_EQ(encodeDictionary(*dictionary), afterLearning({"one", "two t"}));
}

TEST(TextImport, ReportsHowManyBytesAreRead) {
  testing::TemporaryFolder folder;
  // 24 * 10000 = 240000 bytes, more than three pieces of 65536, so at least four reports come.
  std::string text = repeated("The cat sat on the mat. ", 10000);
  testing::writeFile(folder.file("cats.txt"), text);
  OpenedFile opened = openFileToRead(systemFileSystem(), folder.file("cats.txt"));
  ASSERT_TRUE(opened.file);
  std::vector<std::uint64_t> reports;
  auto dictionary = Dictionary::create();
  importOpenedText(*opened.file, *dictionary,
                   [&](std::uint64_t done, std::optional<std::uint64_t> total) {
                     EXPECT_EQ(total, text.size());
                     reports.push_back(done);
                     return true;
                   });
  // Must hold before back() is called below, which needs a report to be there.
  ASSERT_GT(reports.size(), 1u);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
  EXPECT_EQ(reports.back(), text.size());
}

}  // namespace
}  // namespace qwell
