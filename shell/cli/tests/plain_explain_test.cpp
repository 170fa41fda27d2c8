// SPDX-License-Identifier: MIT
// Plain mode for scripts: --import learns files first, --explain shows each
// reply's walk, --stats gives the Dictionary's figures at the end. Every
// expected line is worked out by hand from the fixture beside it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "shell/cli/tests/program_run.h"

namespace qwell {
namespace {

using qwell::program_testing::ProgramFolder;
using qwell::program_testing::ProgramResult;
using ::testing::HasSubstr;
using ::testing::Not;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> statsLines(int words, int links, int full, int at255,
                                    const std::string& leftOut) {
  return {"words: " + std::to_string(words) + " of 1500", "links: " + std::to_string(links),
          "words with 200 links: " + std::to_string(full), "links at 255: " + std::to_string(at255),
          "left out: " + leftOut};
}

// The lines of standard output that explain a step.
std::vector<std::string> explanationLines(const std::string& output) {
  std::vector<std::string> steps;
  for (const std::string& line : linesOf(output)) {
    if (line.starts_with("  ")) steps.push_back(line);
  }
  return steps;
}

TEST(PlainImport, AFileIsLearnedAsTheImportCommandLearnsIt) {
  ProgramFolder folder;
  // The full stop at each line's end is normalised away before the cut, so
  // the two lines run on into one sentence: the six words the, cat, sat, a,
  // dog, ran and the seven links of one chain, where two typed lines would
  // give eight.
  folder.write("two.txt", "The cat sat.\r\nA dog ran.\r\n");
  ProgramResult result = folder.run({"--import", "two.txt", "--stats"}, "");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_THAT(result.output, HasSubstr("]\n\nIMPORTED OKAY: Imported text from the file "
                                       "successfully.\nYOU  : \n"));
  EXPECT_EQ(linesOf(result.errors), statsLines(6, 7, 0, 0, "nothing"));
}

TEST(PlainImport, FilesAreLearnedInTurnAndTypedLinesOnTopOfThem) {
  ProgramFolder folder;
  // "hello world" and then "hello there": words hello, world, there; links
  // 0>hello (2), hello>world, hello>there, world>0, there>0. The typed
  // "hello" raises 0>hello and adds hello>0: six links.
  folder.write("a.txt", "Hello world");
  folder.write("b.txt", "Hello there");
  ProgramResult result =
      folder.run({"--stats", "--import", "a.txt", "--import=b.txt", "--seed", "4"}, "hello\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(linesOf(result.errors), statsLines(3, 6, 0, 0, "nothing"));
}

TEST(PlainImport, AFileThatCannotBeReadFailsTheRunAndNothingIsSaved) {
  ProgramFolder folder;
  folder.write("good.txt", "Hello world");
  ProgramResult result = folder.run(
      {"--import", "good.txt", "--import", "missing.txt", "--save", "out.dic"}, "hello\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.errors,
            "qwell: Cannot Load File!: Cannot find file. (missing.txt)\n"
            "qwell: nothing was saved, since an imported file could not be read\n");
  // The conversation still runs on what the readable file gave.
  EXPECT_THAT(result.output, HasSubstr("YOU  : hello\nQWELL: Hello"));
  EXPECT_FALSE(folder.exists("out.dic"));
  // A folder opens but cannot be read as a text.
  ProgramResult folderImport = folder.run({"--import", ".", "--save", "out.dic"}, "");
  EXPECT_EQ(folderImport.exitCode, 1);
  EXPECT_THAT(folderImport.errors, HasSubstr("(.)\n"));
  EXPECT_FALSE(folder.exists("out.dic"));
}

TEST(PlainImport, WhatTheLimitsLeftOutIsToldAfterTheImport) {
  ProgramFolder folder;
  // 255 letters without a full stop normalise to a buffer of 254, which no
  // line with words can join: it is dropped, and "b" alone is learned.
  folder.write("long.txt", std::string(255, 'a') + "\nb\n");
  ProgramResult result = folder.run({"--import", "long.txt", "--stats"}, "");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_THAT(result.output,
              HasSubstr("IMPORTED OKAY: Imported text from the file successfully.\n"
                        "Not Everything Fitted: Part of the text was left out: 1 running "
                        "buffer dropped without a full stop.  Dictionary, Statistics shows "
                        "more.\n"));
  EXPECT_EQ(linesOf(result.errors), statsLines(1, 2, 0, 0, "1 buffer dropped"));
}

TEST(PlainStats, CountsHeldAndLinksLeftOutByTypedLines) {
  ProgramFolder folder;
  std::string talk;
  // 127 times "a": 126 steps a>a a line. Three lines: the count stops at
  // 255 after 2 * 126 + 3 steps, and the other 123 are held.
  std::string as = "a";
  for (int i = 1; i < 127; ++i) as += " a";
  for (int i = 0; i < 3; ++i) talk += as + "\n";
  // "x" followed by 201 different words: the 201st finds x's table full.
  for (int i = 0; i < 201; ++i) {
    std::string word = {'w', char('a' + i / 26 % 26), char('a' + i % 26)};
    talk += "x " + word + "\n";
  }
  ProgramResult result = folder.run({"--stats", "--seed", "1"}, talk);
  EXPECT_EQ(result.exitCode, 0);
  // Words: a, x and 201 others. Links: 0>a, 0>x, a>a, a>0, 200 from x, and
  // one to 0 from each of the 201 words: 405. a>a is at 255; x is full.
  EXPECT_EQ(linesOf(result.errors), statsLines(203, 405, 1, 1, "1 link, 123 counts held at 255"));
}

TEST(PlainStats, NewWordsLeftOutOnceTheDictionaryIsFull) {
  ProgramFolder folder;
  // 1502 different words, 2 to a line: the last two find no slot, and the
  // last line records nothing. Each of the other 750 lines gives
  // first>second and second>0, but the boundary word takes only the first
  // 200 lines' first words: 550 links are left out, 1700 are kept.
  std::string talk;
  for (int i = 0; i < 1502; ++i) {
    std::string word = {'w', char('a' + i / 676), char('a' + i / 26 % 26), char('a' + i % 26)};
    talk += word + (i % 2 == 0 ? " " : "\n");
  }
  ProgramResult result = folder.run({"--stats"}, talk);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(linesOf(result.errors),
            statsLines(1500, 200 + 2 * 750, 0, 0, "2 word occurrences, 550 links"));
}

TEST(PlainExplain, EachStepOfAOneWordReply) {
  ProgramFolder folder;
  ProgramResult result = folder.run({"--explain"}, "\nhello\n");
  EXPECT_EQ(result.exitCode, 0);
  // Nothing is walked for "cannot speak yet"; "Hello." is two certain steps.
  EXPECT_THAT(result.output, HasSubstr("YOU  : \nQWELL: *** QWELL cannot speak yet ***\n"
                                       "YOU  : hello\nQWELL: Hello.\n"
                                       "  . -> hello  1/1  100%\n"
                                       "  hello -> .  1/1  100%\nYOU  : \n"));
}

TEST(PlainExplain, StepsMatchTheReplyAndRoundAsTheFullList) {
  ProgramFolder folder;
  // a is followed once by b and twice by c: 1/3 shows 33% and 2/3 67%.
  folder.write("abc.txt", "a b. a c. a c");
  ProgramResult result =
      folder.run({"--import", "abc.txt", "--explain", "--seed", "7"}, std::string(40, '\n'));
  EXPECT_EQ(result.exitCode, 0);
  const std::set<std::string> possible = {"  . -> a  3/3  100%", "  a -> b  1/3  33%",
                                          "  a -> c  2/3  67%", "  b -> .  1/1  100%",
                                          "  c -> .  2/2  100%"};
  std::vector<std::string> steps = explanationLines(result.output);
  ASSERT_EQ(steps.size(), 40u * 3);
  std::set<std::string> seen(steps.begin(), steps.end());
  EXPECT_EQ(seen, possible);
  // Each reply is followed by the steps that spell it.
  std::vector<std::string> lines = linesOf(result.output);
  for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
    if (lines[i] == "QWELL: A b.") {
      EXPECT_EQ(lines[i + 2], "  a -> b  1/3  33%");
    }
    if (lines[i] == "QWELL: A c.") {
      EXPECT_EQ(lines[i + 2], "  a -> c  2/3  67%");
    }
  }
}

TEST(PlainExplain, WithoutTheOptionNoStepIsShownAndTheRepliesAreTheSame) {
  ProgramFolder folder;
  folder.write("abc.txt", "a b. a c. a c");
  std::string talk(20, '\n');
  ProgramResult plain = folder.run({"--import", "abc.txt", "--seed", "9"}, talk);
  ProgramResult explained = folder.run({"--import", "abc.txt", "--seed", "9", "--explain"}, talk);
  EXPECT_THAT(plain.output, Not(HasSubstr(" -> ")));
  std::string withoutSteps;
  for (const std::string& line : linesOf(explained.output)) {
    if (!line.starts_with("  ")) withoutSteps += line + "\n";
  }
  EXPECT_EQ(withoutSteps, plain.output);
}

TEST(PlainExplain, HelpNamesTheNewOptions) {
  ProgramFolder folder;
  ProgramResult help = folder.run({"--help"}, "");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--import FILE", "--explain", "--stats"}) {
    EXPECT_THAT(help.output, HasSubstr(option));
  }
  ProgramResult refused = folder.run({"--import"}, "");
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_THAT(refused.errors, HasSubstr("'--import' needs a value"));
}

}  // namespace
}  // namespace qwell
