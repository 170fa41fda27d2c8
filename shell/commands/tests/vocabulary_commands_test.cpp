// SPDX-License-Identifier: MIT
// Delete word and Correct Spelling Mistake on the headless desktop: the word
// typed or chosen in the dialog, the question, the outcome.

#include "shell/commands/vocabulary_commands.h"

#include <gtest/gtest.h>

#include "shell/commands/messages/outcome_messages.h"
#include "shell/commands/tests/command_fixture.h"

namespace qwell {
namespace {

using platform::Key;
using testing::CommandTest;

const UserMessage DELETED{"Word deleted and links updated successfully.", "Deleted Okay",
                          STYLE_INFORMATION};
const UserMessage CORRECTED{"Word corrected and links updated successfully.",
                            "Correct Operation Complete", STYLE_INFORMATION};

class VocabularyCommandsTest : public CommandTest {
 protected:
  std::vector<std::string> words() const {
    std::vector<std::string> texts;
    for (int i = 1; i <= dictionary->wordCount(); ++i) texts.emplace_back(dictionary->wordText(i));
    return texts;
  }
  // Types into the word field, then the spelling field when there is one,
  // and presses Enter for OK.
  void thenFill(std::u32string word, std::optional<std::u32string> spelling = std::nullopt) {
    then([=](platform::HeadlessBackend& b) {
      b.pushText(word);
      if (spelling) {
        b.pushKey(Key::Tab);
        b.pushText(*spelling);
      }
      b.pushKey(Key::Enter);
    });
  }
};

TEST_F(VocabularyCommandsTest, BothCommandsRefuseAnEmptyVocabularyWithoutADialog) {
  for (auto command : {deleteWord, correctSpelling}) {
    screens.clear();
    thenAnswer(U'\n');
    run(command);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(showsBox(screens[0], emptyVocabularyMessage())) << screens[0];
  }
}

TEST_F(VocabularyCommandsTest, DeletingAWordTypedWithCapitalsAsksForItInLowerCaseAndRenumbers) {
  learn({"the cat sat", "the dog"});
  // Alt+Down opens the word list; Alt+Up closes it again.
  then([](platform::HeadlessBackend& b) { b.pushKey(Key::Down, false, false, true); });
  then([](platform::HeadlessBackend& b) {
    b.pushKey(Key::Up, false, false, true);
    b.pushText(U"Cat");
    b.pushKey(Key::Enter);
  });
  thenAnswer(U'y');
  thenAnswer(U'\n');
  run(deleteWord);
  ASSERT_EQ(screens.size(), 4u);
  // The dialog lists the words in byte order.
  EXPECT_NE(screens[1].find("DELETE WORD"), std::string::npos) << screens[1];
  std::size_t cat = screens[1].find("cat"), dog = screens[1].find("dog");
  ASSERT_NE(dog, std::string::npos) << screens[1];
  EXPECT_LT(cat, dog);
  EXPECT_LT(screens[1].find("sat"), screens[1].find("the"));
  EXPECT_TRUE(showsBox(screens[2], {"Are you sure you wish to delete the word \"cat\"",
                                    "Confirm Delete Word", STYLE_QUESTION}))
      << screens[2];
  EXPECT_TRUE(showsBox(screens[3], DELETED)) << screens[3];
  EXPECT_EQ(words(), (std::vector<std::string>{"the", "sat", "dog"}));
  // "the" kept its link to "dog", renumbered from 4 to 3.
  EXPECT_EQ(dictionary->links(1).linkCount(), 1);
  EXPECT_EQ(dictionary->links(1).successor(1), 3u);
}

TEST_F(VocabularyCommandsTest, DeleteEndsWithoutChangeOnCancelNoOrAnUnknownWord) {
  learn({"the cat"});
  auto before = words();
  // Cancel: nothing more.
  thenKey(Key::Escape);
  run(deleteWord);
  EXPECT_EQ(screens.size(), 1u);
  // No at the question.
  screens.clear();
  thenFill(U"cat");
  thenAnswer(U'n');
  run(deleteWord);
  EXPECT_EQ(screens.size(), 2u);
  // A word with a blank after it is not known.
  screens.clear();
  thenFill(U"cat ");
  thenAnswer(U'\n');
  run(deleteWord);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_TRUE(showsBox(screens[1], {"QWELL does not know the word \"cat \"", "Cannot delete word",
                                    STYLE_INFORMATION}))
      << screens[1];
  EXPECT_EQ(words(), before);
}

TEST_F(VocabularyCommandsTest, ANewSpellingReplacesTheTextAndKeepsTheLinks) {
  learn({"the cta sat"});
  auto links = dictionary->links(2).bytes;
  thenFill(U"cta", U"CAT");
  thenAnswer(U'y');
  thenAnswer(U'\n');
  run(correctSpelling);
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_NE(screens[0].find("Correct Spelling"), std::string::npos) << screens[0];
  EXPECT_TRUE(showsBox(screens[1], {"Are you sure you wish to change the word \"cta\" to \"cat\"",
                                    "Confirm Correct Word", STYLE_QUESTION}))
      << screens[1];
  EXPECT_TRUE(showsBox(screens[2], CORRECTED)) << screens[2];
  EXPECT_EQ(words(), (std::vector<std::string>{"the", "cat", "sat"}));
  EXPECT_EQ(dictionary->links(2).bytes, links);
}

TEST_F(VocabularyCommandsTest, ASpellingThatIsAnotherWordMergesTheTwo) {
  learn({"the cta", "the cat sat"});
  thenFill(U"cta", U"cat");
  thenAnswer(U'y');
  thenAnswer(U'\n');
  run(correctSpelling);
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_TRUE(showsBox(screens[2], CORRECTED)) << screens[2];
  EXPECT_EQ(words(), (std::vector<std::string>{"the", "cat", "sat"}));
  // "cat" holds its own link to "sat" and the boundary link of "cta".
  const LinkTable& cat = dictionary->links(2);
  EXPECT_EQ(cat.linkCount(), 2);
  EXPECT_EQ(cat.total(), 2u);
  // "the" led to both: two entries for "cat" now, counts unchanged.
  const LinkTable& the = dictionary->links(1);
  EXPECT_EQ(the.linkCount(), 2);
  EXPECT_EQ(the.successor(1), 2u);
  EXPECT_EQ(the.successor(2), 2u);
}

TEST_F(VocabularyCommandsTest, CorrectSaysWhatIsMissingOrUnknownAndChangesNothing) {
  learn({"the cat"});
  auto before = words();
  struct Case {
    std::u32string word, spelling;
    UserMessage said;
  } cases[] = {
      // The empty spelling is refused before the word is looked up.
      {U"nothing",
       U"",
       {"You must specify the correct spelling.", "Incomplete Information", STYLE_STOP}},
      {U"Dog",
       U"hound",
       {"QWELL does not know the word \"dog\"", "Cannot Correct Spelling", STYLE_INFORMATION}},
  };
  for (const Case& c : cases) {
    screens.clear();
    thenFill(c.word, c.spelling);
    thenAnswer(U'\n');
    run(correctSpelling);
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(showsBox(screens[1], c.said)) << screens[1];
  }
  // No at the question.
  screens.clear();
  thenFill(U"cat", U"kat");
  thenAnswer(U'n');
  run(correctSpelling);
  EXPECT_EQ(screens.size(), 2u);
  EXPECT_EQ(words(), before);
}

}  // namespace
}  // namespace qwell
