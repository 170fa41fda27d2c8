// SPDX-License-Identifier: MIT
// Plain mode as a whole process: what a pipe into QWELL gets back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>

#include "shell/cli/tests/program_run.h"

namespace qwell {
namespace {

using qwell::program_testing::Output;
using qwell::program_testing::ProgramFolder;
using qwell::program_testing::ProgramResult;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// What standard output ends with when nothing was saved: the last prompt meets the end of the
// input, so no text follows it, then come an empty line and the release message. A run that saves
// puts its SAVED OKAY lines between the prompt and the release, so it does not end this way.
const std::string RELEASE_END = "YOU  : \n\nDeallocating dictionary memory.\n";
const std::string CANNOT_SPEAK = "QWELL: *** QWELL cannot speak yet ***\n";

// getline drops each line feed, so a text that ends in one gives no empty last line, while an
// empty line in the middle is kept. A carriage return stays in its line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The size is compared first, because the unsigned subtraction would wrap round if the text were
// shorter than the end.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The 42 bytes of a Dictionary that has learned "hello world".
const std::string HELLO_WORLD_FILE = std::string("QDICT1.0\x00\x02", 10) +
                                     std::string("\x01.\x01\x00\x01\x00\x01\x01", 8) +
                                     std::string("\x05hello\x01\x00\x01\x00\x02\x01", 12) +
                                     std::string("\x05world\x01\x00\x01\x00\x00\x01", 12);

// A dictionary file of one sentence through the words, in their order.
std::string sentenceFile(const std::vector<std::string>& words) {
  // One record: a length byte, the text, three fixed bytes, the number of the next word with its
  // high byte first, and a closing 1. record("hello", 2) gives 05 hello 01 00 01 00 02 01, the
  // same bytes as in HELLO_WORLD_FILE. The middle string needs its explicit length 3, since it
  // holds a zero byte, and a text must be short enough for its size to fit in one byte.
  auto record = [](const std::string& text, std::size_t next) {
    return char(text.size()) + text + std::string("\x01\x00\x01", 3) + char(next >> 8) +
           char(next & 0xFF) + "\x01";
  };
  std::size_t count = words.size();
  // The count is two bytes, high byte first, and leaves out the "." record: the file for "hello
  // world" says 2 but holds three records.
  std::string file = "QDICT1.0" + std::string(1, char(count >> 8)) + char(count & 0xFF);
  // The "." record is number 0 and leads to word 1, so the caller has to pass at least one word.
  file += record(".", 1);
  // words[i] becomes record i + 1, so its successor is i + 2, and the last word leads back to 0.
  // For two words the links are 0 to 1, 1 to 2 and 2 to 0: a chain with a single path, which makes
  // the reply the same for every seed.
  for (std::size_t i = 0; i < count; ++i) file += record(words[i], i + 1 == count ? 0 : i + 2);
  return file;
}

// The first thing in a stream that is not safe to show: in a UTF-8 locale,
// anything but well-formed UTF-8 of characters that are no control, no DEL
// and no bidi control; elsewhere anything but printable ASCII. Line feeds
// are the program's own line ends. nullopt when all is safe.
std::optional<std::string> firstUnsafe(std::string_view text, bool utf8) {
  // The loop header does not advance i: plain ASCII moves it by one, a decoded character by its
  // whole length.
  for (std::size_t i = 0; i < text.size();) {
    std::string where = " at byte " + std::to_string(i);
    // char may be signed, and then 0xE9 would compare as a negative number; the cast makes it 233.
    auto lead = std::uint8_t(text[i]);
    if (lead == '\n' || (lead >= 0x20 && lead < 0x7F)) {
      ++i;
      continue;
    }
    // Outside UTF-8 every byte that gets here is refused. In UTF-8 the bytes below 0xC2 are the
    // controls, DEL, continuation bytes without a lead, and 0xC0 and 0xC1, which could start only
    // overlong forms; a lead above 0xF4 would go beyond U+10FFFF.
    if (!utf8 || lead < 0xC2 || lead > 0xF4) return "byte " + std::to_string(lead) + where;
    std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four.
    char32_t ch = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      // The bound is tested before the byte is read, so a sequence cut off by the end of the text,
      // such as a lone 0xC3, is reported as broken and not read past.
      if (i + k >= text.size() || (std::uint8_t(text[i + k]) & 0xC0) != 0x80)
        return "broken UTF-8" + where;
      ch = ch << 6 | (std::uint8_t(text[i + k]) & 0x3F);
    }
    // Two-byte overlong forms were already refused by their lead byte. E0 80 AF decodes to 0x2F, a
    // slash, which is below 0x800 and so caught here.
    bool overlong = (length == 3 && ch < 0x800) || (length == 4 && ch < 0x10000);
    // C2 9B is well-formed UTF-8 but decodes to U+009B, a control that a check of the encoding
    // alone would let through.
    bool c1 = ch >= 0x80 && ch < 0xA0;
    bool bidi = ch == 0x061C || ch == 0x200E || ch == 0x200F || (ch >= 0x202A && ch <= 0x202E) ||
                (ch >= 0x2066 && ch <= 0x2069);
    // ED A0 80 decodes to 0xD800; surrogates are not allowed in UTF-8.
    bool surrogate = ch >= 0xD800 && ch <= 0xDFFF;
    // The upper limit still matters after the lead check: F4 90 80 80 starts with an accepted lead
    // but decodes to 0x110000.
    if (overlong || c1 || bidi || surrogate || ch > 0x10FFFF)
      return "character " + std::to_string(unsigned(ch)) + where;
    i += length;
  }
  return std::nullopt;
}

TEST(PlainMode, EmptyInputShowsTheStartAndTheRelease) {
  ProgramFolder folder;
  ProgramResult result = folder.run({}, "");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors, "");
  std::vector<std::string> lines = linesOf(result.output);
  // Six banner lines, two empty ones, the allocation line, another empty one, the prompt, an empty
  // one and the release make 13.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], std::string(63, '*'));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[i].size(), 63u) << i;
  EXPECT_EQ(lines[2], "** " + std::string(57, '=') + " **");
  EXPECT_EQ(lines[5], std::string(63, '*'));
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "Allocating Dictionary  [" + std::string(16, '.') + "]");
  EXPECT_EQ(lines[9], "");
  EXPECT_TRUE(endsWith(result.output, "]\n\n" + RELEASE_END));
}

TEST(PlainMode, EachLineIsEchoedAndAnswered) {
  ProgramFolder folder;
  // The empty first line finds a Dictionary with nothing in it. The second line is learned before
  // it is answered, and as each of its words then has one successor, the reply does not depend on
  // the seed.
  ProgramResult result = folder.run({"--seed", "3"}, "\nhello world\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_THAT(result.output, HasSubstr("]\n\nYOU  : \n" + CANNOT_SPEAK +
                                       "YOU  : hello world\nQWELL: Hello world.\n" + RELEASE_END));
}

TEST(PlainMode, TheSameSeedReplaysTheConversation) {
  ProgramFolder folder;
  std::string talk;
  // Each round is three lines, two sentences and an empty one, so 40 rounds give the 120 replies.
  for (int i = 0; i < 40; ++i) {
    talk +=
        "the cat sat on the mat and the dog sat on the cat\n"
        "a dog and a cat and a mat\n\n";
  }
  ProgramResult first = folder.run({"--seed", "12345"}, talk);
  // The other spelling of the option, with an equals sign, has to give the same seed.
  ProgramResult again = folder.run({"--seed=12345"}, talk);
  ProgramResult other = folder.run({"--seed", "54321"}, talk);
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.output, again.output);
  // 120 replies over words with several successors: another seed walks
  // elsewhere.
  EXPECT_NE(first.output, other.output);
}

// The tests below rely on firstUnsafe to judge whole streams, so it is tried on known samples
// first; if it let everything pass, their checks would mean nothing.
TEST(FirstUnsafe, TellsSafeStreamsFromUnsafeOnes) {
  EXPECT_EQ(firstUnsafe("plain text\n", false), std::nullopt);
  EXPECT_EQ(firstUnsafe("caf\u00E9 \u20AC \u2401\n", true), std::nullopt);
  // In order: a carriage return, an escape sequence, DEL, the C1 control U+009B, the bidi controls
  // U+202E, U+2066 and U+061C, a sequence cut short, an overlong slash and a surrogate.
  for (const char* unsafe : {"a\rb", "\x1b[2J", "\x7f", "\xc2\x9b", "\xe2\x80\xae", "\xe2\x81\xa6",
                             "\xd8\x9c", "\xc3", "\xe0\x80\xaf", "\xed\xa0\x80"}) {
    EXPECT_NE(firstUnsafe(unsafe, true), std::nullopt) << unsafe;
  }
  EXPECT_NE(firstUnsafe("caf\xe9", false), std::nullopt);
}

TEST(PlainMode, SaveWritesTheDictionaryThatOpensAgain) {
  ProgramFolder folder;
  // The name rule: the text before the first "." of the file name, then .dic.
  ProgramResult saved = folder.run({"--save", "talk.txt"}, "hello world\n");
  EXPECT_EQ(saved.exitCode, 0);
  EXPECT_EQ(saved.errors, "");
  EXPECT_THAT(saved.output,
              HasSubstr("YOU  : \nSAVED OKAY: Dictionary saved successfully.\n\n\nDeallocating"));
  // The explicit lengths keep the zero bytes, at which a plain literal would end. They add up to
  // 10 + 8 + 12 + 12 = 42 bytes.
  const std::string expected = std::string("QDICT1.0\x00\x02", 10) +
                               std::string("\x01.\x01\x00\x01\x00\x01\x01", 8) +
                               std::string("\x05hello\x01\x00\x01\x00\x02\x01", 12) +
                               std::string("\x05world\x01\x00\x01\x00\x00\x01", 12);
  EXPECT_EQ(folder.read("talk.dic"), expected);
  EXPECT_FALSE(folder.exists("talk.txt"));

  // An empty line teaches nothing, so the reply can come only from the words in the file.
  ProgramResult opened = folder.run({"talk.dic", "--seed", "1"}, "\n");
  EXPECT_EQ(opened.exitCode, 0);
  EXPECT_THAT(opened.output, HasSubstr("]\n\nLOADED OKAY: Dictionary loaded successfully.\n"
                                       "YOU  : \nQWELL: Hello world.\n"));
}

TEST(PlainMode, SaveReplacesAnExistingFileAndKeepsWhatWasLoaded) {
  ProgramFolder folder;
  folder.run({"--save", "brain.dic"}, "one two three\n");
  // The same file is both opened and saved over, so the words of the first run survive only if
  // they were loaded before the file was replaced.
  ProgramResult grown = folder.run({"brain.dic", "--save", "brain.dic"}, "four five\n");
  EXPECT_EQ(grown.exitCode, 0);
  ProgramResult opened = folder.run({"brain.dic"}, "");
  EXPECT_THAT(opened.output, HasSubstr("LOADED OKAY"));
  std::string bytes = folder.read("brain.dic");
  for (const char* word : {"one", "three", "four", "five"}) {
    EXPECT_THAT(bytes, HasSubstr(word));
  }
}

TEST(PlainMode, AFileThatCannotBeOpenedIsSaidAndTheTalkGoesOn) {
  ProgramFolder folder;
  // The magic differs from the right one only in its last character, 1.1 for 1.0.
  folder.write("junk.dic", "QDICT1.1 not really");
  struct Case {
    std::string file;
    std::string message;
  };
  for (const Case& c : {Case{"missing.dic", "Cannot Load File!: Cannot find file.\n"},
                        Case{"junk.dic",
                             "Cannot Load File!: This is not a QWELL v1.0 "
                             "dictionary file.\n"}}) {
    ProgramResult result = folder.run({c.file}, "\n");
    EXPECT_EQ(result.exitCode, 1) << c.file;
    EXPECT_THAT(result.output, HasSubstr("]\n\n" + c.message + "YOU  : \n" + CANNOT_SPEAK));
    // The message is looked for without its line feed, because the file name may follow it on the
    // same line of standard error.
    EXPECT_THAT(result.errors, HasSubstr("qwell: " + c.message.substr(0, c.message.size() - 1)))
        << c.file;
    EXPECT_THAT(result.errors, HasSubstr(c.file));
  }
}

TEST(PlainMode, ADictionaryThatDoesNotLoadIsNeverReplacedBySave) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // 30 bytes are the header, the "." record and the record of hello, 10 + 8 + 12, so the cut falls
  // exactly between two records: the header still promises two words, but world is not there.
  for (const Case& c :
       {Case{"cut short", HELLO_WORLD_FILE.substr(0, 30)},
        Case{"not a dictionary", std::string("hello world\n")},
        Case{"cut in its magic", std::string("QDICT")}, Case{"empty", std::string()}}) {
    ProgramFolder folder;
    folder.write("talk.dic", c.bytes);
    ProgramResult result = folder.run({"--save", "talk.dic", "talk.dic"}, "new words\n");
    EXPECT_EQ(result.exitCode, 1) << c.what;
    EXPECT_THAT(result.output, HasSubstr("]\n\nCannot Load File!: ")) << c.what;
    EXPECT_THAT(result.output, ::testing::Not(HasSubstr("SAVED OKAY"))) << c.what;
    // The conversation still runs to its normal end, and no save message stands before the
    // release.
    EXPECT_TRUE(endsWith(result.output, RELEASE_END)) << c.what;
    EXPECT_THAT(result.errors, HasSubstr("Cannot Load File!")) << c.what;
    EXPECT_THAT(result.errors, HasSubstr("talk.dic")) << c.what;
    // The damaged file must keep its bytes, since they may be all that is left of the user's
    // dictionary.
    EXPECT_EQ(folder.read("talk.dic"), c.bytes) << c.what;
  }
}

TEST(PlainMode, TheFirstRunOfSaveIntoTheDictionaryItOpensMakesIt) {
  ProgramFolder folder;
  // Before, nothing was saved and the piped learning was gone.
  ProgramResult result = folder.run({"brain.dic", "--save", "brain.dic"}, "hello there\n");
  // A name that does not exist yet and is also the save name counts as a new dictionary, so the
  // run succeeds and standard error stays empty, although the output still says that the file was
  // not found.
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_THAT(result.output, HasSubstr("]\n\nCannot Load File!: Cannot find file.\n"));
  EXPECT_THAT(result.output, HasSubstr("SAVED OKAY: Dictionary saved successfully."));
  EXPECT_EQ(result.errors, "");
  EXPECT_THAT(folder.read("brain.dic"), HasSubstr("there"));
  // Another save name keeps the rule: the named file did not load.
  ProgramResult other = folder.run({"lost.dic", "--save", "other.dic"}, "hello\n");
  EXPECT_EQ(other.exitCode, 1);
  EXPECT_FALSE(folder.exists("other.dic"));
}

TEST(PlainMode, AClosedOrFailingOutputLosesNoLearning) {
  std::string talk;
  for (int i = 0; i < 3000; ++i) talk += "the cat sat on the mat\n";
  // omega is only in the very last line, so finding it in the saved file shows that the input was
  // read and learned to its end in spite of the failing output.
  talk += "omega comes last\n";
  for (Output output : {Output::ClosedPipe, Output::Full, Output::Closed}) {
    ProgramFolder folder;
    // A dictionary opened at the start, and then replaced: no file QWELL
    // opens takes the place of the output.
    folder.write("talk.dic", HELLO_WORLD_FILE);
    ProgramResult result = folder.run({"--save", "talk.dic", "talk.dic"}, talk, "C", output);
    EXPECT_EQ(result.exitCode, 1) << int(output);
    EXPECT_THAT(result.errors, HasSubstr("output was cut")) << int(output);
    EXPECT_THAT(folder.read("talk.dic"), HasSubstr("omega")) << int(output);
    // hello comes only from the dictionary opened at the start, omega only from the typed lines;
    // both have to be in the file that replaces it.
    EXPECT_THAT(folder.read("talk.dic"), HasSubstr("hello")) << int(output);
    ProgramResult opened = folder.run({"talk.dic"}, "");
    EXPECT_THAT(opened.output, HasSubstr("LOADED OKAY")) << int(output);
  }
}

TEST(PlainMode, ASaveNameWithNoNameInItIsRefused) {
  ProgramFolder folder;
  // The folder exists, so the names below that point into it are refused for the name itself and
  // not for a missing folder.
  std::filesystem::create_directory(folder.file("sub"));
  // None of these has any text before the first "." of its file name, so the name rule would leave
  // nothing in front of .dic.
  for (const char* name : {"sub/", ".", "..", "sub/.", "sub/..", "...", "sub/..x"}) {
    ProgramResult result = folder.run({"--save", name}, "hello world\n");
    EXPECT_EQ(result.exitCode, 1) << name;
    EXPECT_THAT(result.errors, HasSubstr("Cannot Save File!")) << name;
    EXPECT_THAT(result.errors, HasSubstr(name)) << name;
    // Refused before a line is taken, not after learning it all in vain.
    EXPECT_EQ(result.output, "") << name;
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
    names.push_back(std::filesystem::relative(entry.path(), folder.path()).string());
  // A directory iterator gives its entries in no fixed order, so they are sorted before the
  // comparison. The three dot files belong to the run itself; a file such as ".dic" or "sub/.dic"
  // would show up as an extra name.
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names, ::testing::ElementsAre(".stderr", ".stdin", ".stdout", "sub"));
}

TEST(PlainMode, AFailedSaveIsReportedAndTheExitCodeSaysSo) {
  ProgramFolder folder;
  ProgramResult result = folder.run({"--save", "no/such/folder/brain"}, "hello\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.errors, HasSubstr("Cannot Save File!"));
  // The error names the file as it would have been written, with the .dic that the argument did
  // not have.
  EXPECT_THAT(result.errors, HasSubstr("no/such/folder/brain.dic"));
  // Unlike a save name with no name in it, a missing folder does not stop the run at the start:
  // the conversation is held first and the save fails at its end.
  EXPECT_TRUE(endsWith(result.output, RELEASE_END));
  EXPECT_THAT(result.output, ::testing::Not(HasSubstr("SAVED OKAY")));
}

TEST(PlainMode, LineEndsOfEveryKindAndTheCutAt254) {
  ProgramFolder folder;
  // 258 characters, of which the first 254 are kept.
  std::string tooLong = std::string(254, 'x') + "TAIL";
  // The line ends are CR, CR LF and LF, and the last line has none at all but is still answered.
  ProgramResult result = folder.run({}, "one\rtwo\r\nthree\n" + tooLong + "\nlast");
  EXPECT_EQ(result.exitCode, 0);
  for (const std::string& typed : {std::string("one"), std::string("two"), std::string("three"),
                                   std::string(254, 'x'), std::string("last")}) {
    EXPECT_THAT(result.output, HasSubstr("YOU  : " + typed + "\nQWELL: ")) << typed.size();
  }
  // The rest of a line that is too long is dropped; it must not come back as a line of its own.
  EXPECT_THAT(result.output, ::testing::Not(HasSubstr("TAIL")));
  EXPECT_TRUE(endsWith(result.output, RELEASE_END));
}

TEST(PlainMode, EveryByteValueInALineReachesNoOutputRaw) {
  std::string line;
  // The line holds the bytes 0x0A and 0x0D too, so the program sees it as several lines.
  for (int b = 0; b < 256; ++b) line.push_back(char(b));
  // Three lines: the bytes before, within and after the line ends.
  std::string input = line + "\n" + line.substr(128) + "\n" + std::string("\0\x1b[2J\x07", 6);
  ProgramFolder folder;
  for (const char* locale : {"C", "C.UTF-8"}) {
    ProgramResult result = folder.run({"--seed", "9", "--save", "bytes"}, input, locale);
    EXPECT_EQ(result.exitCode, 0) << locale;
    EXPECT_TRUE(endsWith(result.output, "\n\n\nDeallocating dictionary memory.\n")) << locale;
    // The locale is compared as a std::string, since comparing two const char pointers would
    // compare addresses and not text.
    EXPECT_EQ(firstUnsafe(result.output, locale != std::string("C")), std::nullopt) << locale;
    ProgramResult reopened = folder.run({"bytes.dic"}, "", locale);
    EXPECT_THAT(reopened.output, HasSubstr("LOADED OKAY")) << locale;
  }
}

TEST(PlainMode, Utf8LocaleShowsAndReadsWindows1252Text) {
  ProgramFolder folder;
  ProgramResult result = folder.run({}, "caf\u00E9 \u20AC\n", "C.UTF-8");
  EXPECT_THAT(result.output, HasSubstr("YOU  : caf\u00E9 \u20AC\n"));
  // Outside UTF-8 the character set of the output is not known: only
  // ASCII is shown as it is.
  ProgramResult plain = folder.run({}, "caf\xE9 \x9B[31m\n", "C");
  // Each byte outside ASCII becomes one question mark. With 0x9B gone, the "[31m" after it is
  // ordinary text and no longer a colour sequence.
  EXPECT_THAT(plain.output, HasSubstr("YOU  : caf? ?[31m\n"));
}

TEST(PlainMode, WordsOfAnyBytesReachEveryStreamSafelyAndOnTheirOwnLine) {
  ProgramFolder folder;
  // One sentence, from "start" to "zzend", through words that hold line
  // ends, escape sequences, C1 bytes (0x9B starts a sequence on many
  // terminals) and the Windows-1252 bytes of a bidi control's UTF-8.
  folder.write("hostile.dic",
               sentenceFile({"start", "a\rb", "c\nd", "\x1b[2J",
                             "\x9b"
                             "31m",
                             "\x1b]0;title\x07", "\xe2\x80\xae", "e\x7f\x08", "zzend"}));
  for (const char* locale : {"C", "C.UTF-8"}) {
    bool utf8 = locale != std::string("C");
    ProgramResult result = folder.run({"hostile.dic"}, "\n", locale);
    EXPECT_THAT(result.output, HasSubstr("LOADED OKAY")) << locale;
    EXPECT_EQ(firstUnsafe(result.output, utf8), std::nullopt) << locale;
    std::vector<std::string> lines = linesOf(result.output);
    auto reply = std::find_if(lines.begin(), lines.end(),
                              [](const std::string& line) { return line.starts_with("QWELL: "); });
    // The search may find nothing, so the test has to stop here before the iterator is
    // dereferenced below.
    ASSERT_NE(reply, lines.end()) << locale;
    EXPECT_THAT(*reply, StartsWith("QWELL: Start a")) << locale;
    // The sentence has one path, so its last word must end the same output line as its first; a
    // raw line feed from one of the words would have split the reply.
    EXPECT_TRUE(endsWith(*reply, " zzend.")) << locale << ": " << *reply;
  }
  EXPECT_THAT(folder.run({"hostile.dic"}, "\n", "C").output, HasSubstr("Start a?b c?d ?[2J ?31m"));
}

TEST(PlainMode, NamesAndOptionsOnStandardErrorAreShownSafely) {
  // An escape sequence, a bidi control, a C1 control, a line end, a bell and a byte that is never
  // valid in UTF-8, all in one name.
  const std::string strange = "\x1b[2J\xe2\x80\xae\xc2\x9b\r\n\x07\xff";
  ProgramFolder folder;
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
  };
  // Files that cannot be written or opened give exit code 1, arguments that cannot be understood
  // give 2.
  for (const Case& c :
       {Case{{"--save", "no-such-folder/" + strange}, 1}, Case{{"no-such-file" + strange}, 1},
        Case{{"--" + strange}, 2}, Case{{"--seed", strange}, 2}}) {
    for (const char* locale : {"C", "C.UTF-8"}) {
      bool utf8 = locale != std::string("C");
      ProgramResult result = folder.run(c.arguments, "hello\n", locale);
      EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments[0] << " " << locale;
      EXPECT_THAT(result.errors, StartsWith("qwell: ")) << c.arguments[0];
      EXPECT_EQ(firstUnsafe(result.errors, utf8), std::nullopt) << c.arguments[0] << " " << locale;
      EXPECT_EQ(firstUnsafe(result.output, utf8), std::nullopt) << c.arguments[0] << " " << locale;
      // The strange name stays on the line that names it.
      std::vector<std::string> lines = linesOf(result.errors);
      // firstUnsafe accepts line feeds, so the place of the name is checked apart from it: a line
      // with the program's prefix must hold the printable rest of the escape sequence and go on
      // after it.
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("qwell: ") && line.find("[2J") != std::string::npos &&
               line.find("2J") + 2 < line.size();
      })) << result.errors;
    }
  }
}

TEST(PlainMode, ATerminalThatCannotPlaceTheCursorGetsPlainLines) {
  // The last terminal type is itself an escape sequence, so a message that repeats it has to be
  // made harmless as well.
  for (const char* term : {"dumb", "no-such-terminal", "\x1b]0;x\x07"}) {
    ProgramFolder folder;
    ProgramResult result =
        folder.runOnTerminal({"--seed", "1", "--save", "talk"}, "hello world\n", term);
    std::string shown;
    // A terminal turns each line feed into CR LF on output, so the carriage returns are taken out
    // before the text is compared.
    for (char ch : result.output) {
      if (ch != '\r') shown += ch;
    }
    EXPECT_EQ(result.exitCode, 0) << term << shown;
    EXPECT_THAT(shown, HasSubstr("YOU  : hello world\nQWELL: Hello world.\n")) << term;
    // The prompt was there before the line was typed, and the line the
    // terminal echoed is not written again.
    EXPECT_EQ(shown.find("hello world"), shown.rfind("hello world")) << shown;
    EXPECT_THAT(shown, HasSubstr("SAVED OKAY")) << term;
    EXPECT_EQ(firstUnsafe(shown, false), std::nullopt) << term;
    EXPECT_EQ(linesOf(result.errors).size(), 1u) << result.errors;
    EXPECT_THAT(result.errors, HasSubstr("plain")) << term;
    EXPECT_EQ(firstUnsafe(result.errors, false), std::nullopt) << term;
    EXPECT_EQ(folder.read("talk.dic"), HELLO_WORLD_FILE) << term;
  }
}

TEST(PlainMode, HelpVersionAndWrongOptions) {
  ProgramFolder folder;
  ProgramResult help = folder.run({"--help"}, "");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.output, StartsWith("usage: qwell [--seed N] [--save FILE] [DICTIONARY]\n"));
  EXPECT_EQ(help.errors, "");
  ProgramResult version = folder.run({"--version"}, "");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, "qwell 1.0\n");
  // An unknown option, a seed that is no number and a second dictionary. Just the first list names
  // its type; the other two take it from there.
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"--bogus"}, {"--seed", "ten"}, {"a.dic", "b.dic"}}) {
    ProgramResult refused = folder.run(wrong, "hello\n");
    EXPECT_EQ(refused.exitCode, 2) << wrong[0];
    // Nothing on standard output means that the arguments are refused before the banner is shown
    // or a line is read.
    EXPECT_EQ(refused.output, "") << wrong[0];
    EXPECT_THAT(refused.errors, HasSubstr("usage: qwell")) << wrong[0];
  }
}

}  // namespace
}  // namespace qwell
