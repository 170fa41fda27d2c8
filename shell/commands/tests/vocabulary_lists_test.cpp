// SPDX-License-Identifier: MIT
// The brief and the full vocabulary list on the headless desktop.

#include "shell/commands/vocabulary_lists.h"

#include <gtest/gtest.h>

#include "shell/commands/messages/outcome_messages.h"
#include "shell/commands/tests/command_fixture.h"

namespace qwell {
namespace {

using platform::Key;
using testing::CommandTest;

class VocabularyListsTest : public CommandTest {
 protected:
  // The row of the screen that holds `text`, trimmed; empty when none.
  static std::string lineWith(const std::string& screen, std::string_view text) {
    std::size_t at = screen.find(text);
    if (at == std::string::npos) return {};
    std::size_t start = screen.rfind('\n', at) + 1;
    return screen.substr(start, screen.find('\n', at) - start);
  }
  // Whether the first cell of `text` on the screen is drawn as highlighted:
  // in other colours than the cell of `plain`.
  bool highlighted(std::string_view text, std::string_view plain) {
    auto place = [&](std::string_view t) {
      int y = backend.findRow(t);
      int x = y < 0 ? -1 : int(backend.row(y).find(t));
      return std::pair{x, y};
    };
    auto [x, y] = place(text);
    auto [px, py] = place(plain);
    if (y < 0 || py < 0) return false;
    return backend.cell(x, y).bg != backend.cell(px, py).bg;
  }
};

TEST_F(VocabularyListsTest, AnEmptyVocabularyIsReportedInsteadOfEitherList) {
  for (auto command : {showBriefList, showFullList}) {
    screens.clear();
    thenAnswer(U'\n');
    run(command);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(showsBox(screens[0], emptyVocabularyMessage())) << screens[0];
    EXPECT_EQ(screens[0].find("Vocabulary List"), std::string::npos);
    EXPECT_EQ(screens[0].find("Full Dictionary"), std::string::npos);
  }
}

TEST_F(VocabularyListsTest,
       TheBriefListShowsTheCountAndEachTextOnceInByteOrderTheFirstHighlighted) {
  learn({"banana apples", "apple banana"});
  dictionary->setWordText(3, "");  // "apple" loses its text: counted, not listed
  learn({"apple"});
  bool firstHighlighted = false;
  then([&](platform::HeadlessBackend& b) {
    firstHighlighted = highlighted("apple", "banana");
    b.pushKey(Key::Enter);
  });
  run(showBriefList);
  ASSERT_EQ(screens.size(), 1u);
  const std::string& screen = screens[0];
  EXPECT_NE(screen.find("QWELL's Vocabulary List"), std::string::npos) << screen;
  EXPECT_NE(lineWith(screen, "Number of").find("4"), std::string::npos) << screen;
  std::size_t apple = screen.find("apple ");
  std::size_t apples = screen.find("apples");
  std::size_t banana = screen.find("banana");
  ASSERT_NE(apple, std::string::npos) << screen;
  EXPECT_LT(apple, apples);
  EXPECT_LT(apples, banana);
  EXPECT_EQ(screen.find("banana", banana + 1), std::string::npos);
  EXPECT_TRUE(firstHighlighted);
}

// A word with the links 1 x cat, 3 x dog and 4 x the boundary word.
void learnCatAndDog(Dictionary& d) {
  learnSentence(d, "a cat");
  for (int i = 0; i < 3; ++i) learnSentence(d, "a dog");
  for (int i = 0; i < 4; ++i) learnSentence(d, "a");
}

TEST_F(VocabularyListsTest, TheFullListOpensOnTheLowestWordWithItsSharesRounded) {
  learnCatAndDog(*dictionary);
  thenKey(Key::Enter);
  run(showFullList);
  ASSERT_EQ(screens.size(), 1u);
  const std::string& screen = screens[0];
  EXPECT_NE(screen.find("QWELL's Full Dictionary"), std::string::npos) << screen;
  EXPECT_NE(lineWith(screen, "Number of").find("3"), std::string::npos) << screen;
  // The shares 50, 12.5 and 37.5 rounded half away from zero, ordered by line.
  std::size_t stop = screen.find(".    (50%)");
  std::size_t cat = screen.find("cat    (13%)");
  std::size_t dog = screen.find("dog    (38%)");
  ASSERT_NE(stop, std::string::npos) << screen;
  ASSERT_NE(cat, std::string::npos) << screen;
  ASSERT_NE(dog, std::string::npos) << screen;
  EXPECT_LT(stop, cat);
  EXPECT_LT(cat, dog);
}

TEST_F(VocabularyListsTest, ChoosingAnotherWordShowsItsLinesAndTheHighlightIsKeptForTheNextList) {
  learnCatAndDog(*dictionary);
  // The word list is the second control to take the focus: list box,
  // then the combo box. Down chooses "cat", whose one link ends sentences.
  then([](platform::HeadlessBackend& b) {
    b.pushKey(Key::Tab);
    b.pushKey(Key::Down);
  });
  // Then the second link line of "a" is highlighted and read back by OK.
  then([](platform::HeadlessBackend& b) {
    b.pushKey(Key::Tab, true);
    b.pushKey(Key::Enter);
  });
  run(showFullList);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(screens[1].find(".    (100%)"), std::string::npos) << screens[1];
  EXPECT_EQ(screens[1].find("dog    (38%)"), std::string::npos) << screens[1];
  EXPECT_EQ(fullList.words, nullptr);
  EXPECT_EQ(fullList.links, nullptr);

  // A second full list highlights the line at the kept position.
  screens.clear();
  fullList.highlighted = 1;
  bool catHighlighted = false;
  then([&](platform::HeadlessBackend& b) {
    catHighlighted = highlighted("cat    (13%)", "dog    (38%)");
    b.pushKey(Key::Escape);
  });
  run(showFullList);
  EXPECT_TRUE(catHighlighted) << screens[0];
}

TEST_F(VocabularyListsTest, OkReadsTheHighlightBackAndEscDoesNot) {
  learnCatAndDog(*dictionary);
  // The list box has the focus first: Down moves the highlight to line 1.
  then([](platform::HeadlessBackend& b) {
    b.pushKey(Key::Down);
    b.pushKey(Key::Escape);
  });
  run(showFullList);
  EXPECT_EQ(fullList.highlighted, 0);
  then([](platform::HeadlessBackend& b) {
    b.pushKey(Key::Down);
    b.pushKey(Key::Enter);
  });
  run(showFullList);
  EXPECT_EQ(fullList.highlighted, 1);
}

TEST_F(VocabularyListsTest, WhenNoWordHasATextTheCurrentWordIsEmpty) {
  learn({"x"});
  dictionary->setWordText(1, "");
  then([this](platform::HeadlessBackend& b) {
    EXPECT_STREQ(fullList.currentWord, "");
    b.pushKey(Key::Enter);
  });
  run(showFullList);
  ASSERT_EQ(screens.size(), 1u);
  // The word with the empty text is the current word: its one link ends
  // the sentence.
  EXPECT_NE(screens[0].find(".    (100%)"), std::string::npos) << screens[0];
}

}  // namespace
}  // namespace qwell
