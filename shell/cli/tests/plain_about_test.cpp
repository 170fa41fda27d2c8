// SPDX-License-Identifier: MIT
// Plain mode's replies about a word: --about WORD once the input is over,
// --about-what-is-said for every reply, each explained by --explain.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/cli/tests/program_run.h"

namespace qwell {
namespace {

using qwell::program_testing::ProgramFolder;
using qwell::program_testing::ProgramResult;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// "cat" comes only after "the", which only starts sentences; it goes on
// only to "sat", which ends both sentences.
const char* const TWO_LINES = "the cat sat\nthe dog sat\n";

TEST(PlainAbout, OneReplyAboutTheWordWhenTheInputEnds) {
  ProgramFolder folder;
  ProgramResult result = folder.run({"--about", "Cat", "--explain", "--seed", "3"}, TWO_LINES);
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  EXPECT_THAT(result.output, EndsWith("YOU  : \n"
                                      "QWELL: The cat sat.\n"
                                      "  cat <- the  1/1  100%\n"
                                      "  the <- .  2/2  100%\n"
                                      "  cat -> sat  1/1  100%\n"
                                      "  sat -> .  2/2  100%\n"
                                      "\n\nDeallocating dictionary memory.\n"));
}

TEST(PlainAbout, AnUnknownWordFailsButTheDictionaryIsStillSaved) {
  ProgramFolder folder;
  ProgramResult result = folder.run({"--about", "zebra", "--save", "talk.dic"}, TWO_LINES);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.errors,
            "qwell: Cannot Talk About the Word: QWELL does not know the word \"zebra\"\n");
  EXPECT_TRUE(folder.exists("talk.dic"));
  EXPECT_THAT(result.output, HasSubstr("SAVED OKAY"));

  ProgramResult empty = folder.run({"--about", "zebra"}, "");
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_THAT(empty.errors, HasSubstr("Empty Vocabulary"));
}

// Learning keeps only a to z, so "café" is learned as "caf"; the word not
// known is said as it was given.
TEST(PlainAbout, TheWordIsReadAsTypedLinesAre) {
  ProgramFolder folder;
  ProgramResult known = folder.run({"--about", "caf"}, "caf\xC3\xA9 au lait\n", "C.UTF-8");
  EXPECT_EQ(known.exitCode, 0) << known.errors;
  ProgramResult accented = folder.run({"--about", "caf\xC3\xA9"}, "caf\xC3\xA9\n", "C.UTF-8");
  EXPECT_EQ(accented.exitCode, 1);
  EXPECT_EQ(accented.errors,
            "qwell: Cannot Talk About the Word: QWELL does not know the word \"caf\xC3\xA9\"\n");
}

TEST(PlainAbout, RepliesAboutWhatIsSaidForTheWholeRun) {
  ProgramFolder folder;
  // "my" is new, so nothing but the start of a sentence comes before it.
  std::string lines = std::string(TWO_LINES) + "my dog\n";
  ProgramResult result = folder.run({"--about-what-is-said", "--explain", "--seed", "5"}, lines);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_THAT(result.output, HasSubstr("YOU  : my dog\nQWELL: My dog"));
  EXPECT_THAT(result.output, HasSubstr("\n  my <- .  1/1  100%\n  my -> dog  1/1  100%\n"));

  // Without it the same seed gives the usual replies, which no step back explains.
  ProgramResult usual = folder.run({"--explain", "--seed", "5"}, lines);
  EXPECT_THAT(usual.output, ::testing::Not(HasSubstr(" <- ")));
}

}  // namespace
}  // namespace qwell
