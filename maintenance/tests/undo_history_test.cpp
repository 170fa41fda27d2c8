// SPDX-License-Identifier: MIT
// The way back over every kind of change: after any series of learned
// sentences, deletions, corrections and resets, each undo gives back the
// Dictionary as it was, every byte of every slot.

#include "engine/undo_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/learner.h"
#include "maintenance/correct_spelling.h"
#include "maintenance/delete_word.h"

namespace qwell {
namespace {

std::unique_ptr<Dictionary> copyOf(const Dictionary& dictionary) {
  return std::make_unique<Dictionary>(dictionary);
}

void expectSameBytes(const Dictionary& a, const Dictionary& b, int change) {
  ASSERT_EQ(a.wordCount(), b.wordCount()) << "change " << change;
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    ASSERT_EQ(a.word(slot).bytes, b.word(slot).bytes) << "slot " << slot << " change " << change;
    ASSERT_EQ(a.links(slot).bytes, b.links(slot).bytes) << "slot " << slot << " change " << change;
  }
}

std::string someSentence(std::mt19937& random) {
  static const std::vector<std::string> words = {"the", "cat", "sat", "on",   "a",   "mat",
                                                 "dog", "ran", "far", "away", "and", "then"};
  std::string sentence;
  int length = 1 + int(random() % 6);
  for (int i = 0; i < length; ++i) {
    if (i > 0) sentence += ' ';
    sentence += words[random() % words.size()];
  }
  return sentence;
}

// One change of a random kind; its name, as the menu says it.
std::string changeSomething(Dictionary& dictionary, std::mt19937& random) {
  int kind = int(random() % 10);
  if (kind < 5 || dictionary.wordCount() < 2) {
    for (int i = 0; i <= kind; ++i) learnSentence(dictionary, someSentence(random));
    return "Learning";
  }
  int word = 1 + int(random() % unsigned(dictionary.wordCount()));
  if (kind < 7) {
    deleteChosenWord(dictionary, word);
    return "Delete Word";
  }
  if (kind < 9) {
    // A merge when the spelling is taken, a new text when it is not.
    std::string spelling = random() % 2 ? std::string(dictionary.wordText(1)) : "zebra";
    if (dictionary.findWord(spelling) == word) spelling = "yak";
    applySpellingCorrection(dictionary, word, spelling);
    return "Correct Spelling";
  }
  dictionary.reset();
  return "New Dictionary";
}

TEST(UndoHistory, EachUndoGivesBackTheBytesBeforeTheChange) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    auto dictionary = std::make_unique<Dictionary>();
    for (int i = 0; i < 30; ++i) learnSentence(*dictionary, someSentence(random));
    UndoHistory history;
    history.start(*dictionary);
    std::vector<std::unique_ptr<Dictionary>> before;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < UndoHistory::MAX_STEPS; ++i) {
      before.push_back(copyOf(*dictionary));
      std::string name = changeSomething(*dictionary, random);
      if (!history.record(*dictionary, name)) {
        before.pop_back();  // an empty store reset again changes nothing
        continue;
      }
      names.push_back(name);
    }
    for (std::size_t i = before.size(); i-- > 0;) {
      ASSERT_EQ(history.nextName(), names[i]);
      ASSERT_TRUE(history.undo(*dictionary));
      expectSameBytes(*dictionary, *before[i], int(i));
      // Found again by text after the bytes came back.
      for (int slot = 1; slot <= dictionary->wordCount(); ++slot) {
        if (!dictionary->wordText(slot).empty()) {
          ASSERT_LE(dictionary->findWord(dictionary->wordText(slot)), slot);
        }
      }
    }
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.undo(*dictionary));
  }
}

TEST(UndoHistory, NothingChangedKeepsNoStep) {
  auto dictionary = std::make_unique<Dictionary>();
  UndoHistory history;
  history.start(*dictionary);
  EXPECT_FALSE(history.record(*dictionary, "New Dictionary"));
  EXPECT_FALSE(history.canUndo());
  EXPECT_EQ(history.nextName(), "");
}

TEST(UndoHistory, TheOldestOfMoreThanSixteenChangesIsLetGo) {
  auto dictionary = std::make_unique<Dictionary>();
  UndoHistory history;
  history.start(*dictionary);
  for (int i = 0; i < 20; ++i) {
    learnSentence(*dictionary, "word" + std::string(1, char('a' + i)));
    ASSERT_TRUE(history.record(*dictionary, "Learning"));
  }
  EXPECT_EQ(history.stepCount(), UndoHistory::MAX_STEPS);
  while (history.undo(*dictionary)) {
  }
  // Back to the fourth word: the first four changes cannot be undone.
  EXPECT_EQ(dictionary->wordCount(), 4);
  EXPECT_EQ(dictionary->wordText(4), "wordd");
}

TEST(UndoHistory, UnsavedChangesFollowUndo) {
  auto dictionary = std::make_unique<Dictionary>();
  UndoHistory history;
  history.start(*dictionary);
  EXPECT_FALSE(history.hasUnsavedChanges());
  learnSentence(*dictionary, "one");
  history.record(*dictionary, "Learning");
  EXPECT_TRUE(history.hasUnsavedChanges());
  history.markSaved();
  learnSentence(*dictionary, "two");
  history.record(*dictionary, "Learning");
  EXPECT_TRUE(history.hasUnsavedChanges());
  history.undo(*dictionary);
  EXPECT_FALSE(history.hasUnsavedChanges());  // back where it was saved
  // A save does not clear the history.
  EXPECT_TRUE(history.canUndo());
  history.undo(*dictionary);
  EXPECT_TRUE(history.hasUnsavedChanges());
  // A new change after an undo is never the saved state.
  learnSentence(*dictionary, "one");
  history.record(*dictionary, "Learning");
  EXPECT_TRUE(history.hasUnsavedChanges());
}

}  // namespace
}  // namespace qwell
