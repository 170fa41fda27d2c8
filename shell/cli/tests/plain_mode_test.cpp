// SPDX-License-Identifier: MIT
// Plain mode as a whole process: what a pipe into QWELL gets back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "shell/cli/tests/program_run.h"

namespace qwell {
namespace {

using qwell::program_testing::ProgramFolder;
using qwell::program_testing::ProgramResult;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string RELEASE_END = "YOU  : \n\nDeallocating dictionary memory.\n";
const std::string CANNOT_SPEAK = "QWELL: *** QWELL cannot speak yet ***\n";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(PlainMode, EmptyInputShowsTheStartAndTheRelease) {
  ProgramFolder folder;
  ProgramResult result = folder.run({}, "");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errors, "");
  std::vector<std::string> lines = linesOf(result.output);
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
  ProgramResult result = folder.run({"--seed", "3"}, "\nhello world\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_THAT(result.output, HasSubstr("]\n\nYOU  : \n" + CANNOT_SPEAK +
                                       "YOU  : hello world\nQWELL: Hello world.\n" + RELEASE_END));
}

TEST(PlainMode, TheSameSeedReplaysTheConversation) {
  ProgramFolder folder;
  std::string talk;
  for (int i = 0; i < 40; ++i) {
    talk +=
        "the cat sat on the mat and the dog sat on the cat\n"
        "a dog and a cat and a mat\n\n";
  }
  ProgramResult first = folder.run({"--seed", "12345"}, talk);
  ProgramResult again = folder.run({"--seed=12345"}, talk);
  ProgramResult other = folder.run({"--seed", "54321"}, talk);
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.output, again.output);
  // 120 replies over words with several successors: another seed walks
  // elsewhere.
  EXPECT_NE(first.output, other.output);
}

TEST(PlainMode, SaveWritesTheDictionaryThatOpensAgain) {
  ProgramFolder folder;
  // The name rule: the text before the first "." of the file name, then .dic.
  ProgramResult saved = folder.run({"--save", "talk.txt"}, "hello world\n");
  EXPECT_EQ(saved.exitCode, 0);
  EXPECT_EQ(saved.errors, "");
  EXPECT_THAT(saved.output,
              HasSubstr("YOU  : \nSAVED OKAY: Dictionary saved successfully.\n\n\nDeallocating"));
  const std::string expected = std::string("QDICT1.0\x00\x02", 10) +
                               std::string("\x01.\x01\x00\x01\x00\x01\x01", 8) +
                               std::string("\x05hello\x01\x00\x01\x00\x02\x01", 12) +
                               std::string("\x05world\x01\x00\x01\x00\x00\x01", 12);
  EXPECT_EQ(folder.read("talk.dic"), expected);
  EXPECT_FALSE(folder.exists("talk.txt"));

  ProgramResult opened = folder.run({"talk.dic", "--seed", "1"}, "\n");
  EXPECT_EQ(opened.exitCode, 0);
  EXPECT_THAT(opened.output, HasSubstr("]\n\nLOADED OKAY: Dictionary loaded successfully.\n"
                                       "YOU  : \nQWELL: Hello world.\n"));
}

TEST(PlainMode, SaveReplacesAnExistingFileAndKeepsWhatWasLoaded) {
  ProgramFolder folder;
  folder.run({"--save", "brain.dic"}, "one two three\n");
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
    EXPECT_EQ(result.exitCode, 0) << c.file;
    EXPECT_THAT(result.output, HasSubstr("]\n\n" + c.message + "YOU  : \n" + CANNOT_SPEAK));
  }
}

TEST(PlainMode, AFailedSaveIsReportedAndTheExitCodeSaysSo) {
  ProgramFolder folder;
  ProgramResult result = folder.run({"--save", "no/such/folder/brain"}, "hello\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.errors, HasSubstr("Cannot Save File!"));
  EXPECT_THAT(result.errors, HasSubstr("no/such/folder/brain.dic"));
  EXPECT_TRUE(endsWith(result.output, RELEASE_END));
  EXPECT_THAT(result.output, ::testing::Not(HasSubstr("SAVED OKAY")));
}

TEST(PlainMode, LineEndsOfEveryKindAndTheCutAt254) {
  ProgramFolder folder;
  std::string tooLong = std::string(254, 'x') + "TAIL";
  ProgramResult result = folder.run({}, "one\rtwo\r\nthree\n" + tooLong + "\nlast");
  EXPECT_EQ(result.exitCode, 0);
  for (const std::string& typed : {std::string("one"), std::string("two"), std::string("three"),
                                   std::string(254, 'x'), std::string("last")}) {
    EXPECT_THAT(result.output, HasSubstr("YOU  : " + typed + "\nQWELL: ")) << typed.size();
  }
  EXPECT_THAT(result.output, ::testing::Not(HasSubstr("TAIL")));
  EXPECT_TRUE(endsWith(result.output, RELEASE_END));
}

TEST(PlainMode, EveryByteValueInALineReachesNoOutputRaw) {
  std::string line;
  for (int b = 0; b < 256; ++b) line.push_back(char(b));
  // Three lines: the bytes before, within and after the line ends.
  std::string input = line + "\n" + line.substr(128) + "\n" + std::string("\0\x1b[2J\x07", 6);
  ProgramFolder folder;
  for (const char* locale : {"C", "C.UTF-8"}) {
    ProgramResult result = folder.run({"--seed", "9", "--save", "bytes"}, input, locale);
    EXPECT_EQ(result.exitCode, 0) << locale;
    EXPECT_TRUE(endsWith(result.output, "\n\n\nDeallocating dictionary memory.\n")) << locale;
    for (unsigned char ch : result.output) {
      ASSERT_TRUE(ch == '\n' || (ch >= 0x20 && ch != 0x7F)) << int(ch) << " in " << locale;
    }
    ProgramResult reopened = folder.run({"bytes.dic"}, "", locale);
    EXPECT_THAT(reopened.output, HasSubstr("LOADED OKAY")) << locale;
  }
}

TEST(PlainMode, Utf8LocaleShowsAndReadsWindows1252Text) {
  ProgramFolder folder;
  ProgramResult result = folder.run({}, "caf\u00E9 \u20AC\n", "C.UTF-8");
  EXPECT_THAT(result.output, HasSubstr("YOU  : caf\u00E9 \u20AC\n"));
  ProgramResult plain = folder.run({}, "caf\xE9\n", "C");
  EXPECT_THAT(plain.output, HasSubstr("YOU  : caf\xE9\n"));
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
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"--bogus"}, {"--seed", "ten"}, {"a.dic", "b.dic"}}) {
    ProgramResult refused = folder.run(wrong, "hello\n");
    EXPECT_EQ(refused.exitCode, 2) << wrong[0];
    EXPECT_EQ(refused.output, "") << wrong[0];
    EXPECT_THAT(refused.errors, HasSubstr("usage: qwell")) << wrong[0];
  }
}

}  // namespace
}  // namespace qwell
