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
    auto dictionary = Dictionary::create();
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

// Changes, undos and redos in any order, against the states kept whole:
// each undo and each redo gives back, byte for byte, the state it names,
// and a change after an undo leaves nothing to redo.
TEST(UndoHistory, RedoTakesBackEachUndoUntilTheNextChange) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    auto dictionary = Dictionary::create();
    for (int i = 0; i < 30; ++i) learnSentence(*dictionary, someSentence(random));
    UndoHistory history;
    history.start(*dictionary);
    // states[at] is the Dictionary now; names[i] took states[i] to states[i + 1].
    std::vector<std::unique_ptr<Dictionary>> states;
    states.push_back(copyOf(*dictionary));
    std::vector<std::string> names;
    std::size_t at = 0;
    for (int move = 0; move < 80; ++move) {
      int kind = int(random() % 4);
      if (kind == 0 && at > 0) {
        ASSERT_EQ(history.nextName(), names[at - 1]) << "seed " << seed << " move " << move;
        ASSERT_TRUE(history.undo(*dictionary));
        --at;
      } else if (kind == 1 && at + 1 < states.size()) {
        ASSERT_EQ(history.nextRedoName(), names[at]) << "seed " << seed << " move " << move;
        ASSERT_TRUE(history.redo(*dictionary));
        ++at;
      } else if (kind >= 2) {
        std::string name = changeSomething(*dictionary, random);
        if (!history.record(*dictionary, name)) continue;
        states.resize(at + 1);
        names.resize(at);
        states.push_back(copyOf(*dictionary));
        names.push_back(name);
        ++at;
        // Only the last sixteen changes are kept.
        if (states.size() > UndoHistory::MAX_STEPS + 1) {
          states.erase(states.begin());
          names.erase(names.begin());
          --at;
        }
      } else {
        continue;
      }
      expectSameBytes(*dictionary, *states[at], move);
      ASSERT_EQ(history.canUndo(), at > 0) << "seed " << seed << " move " << move;
      ASSERT_EQ(history.canRedo(), at + 1 < states.size()) << "seed " << seed << " move " << move;
    }
  }
}

TEST(UndoHistory, NothingChangedKeepsNoStep) {
  auto dictionary = Dictionary::create();
  UndoHistory history;
  history.start(*dictionary);
  EXPECT_FALSE(history.record(*dictionary, "New Dictionary"));
  EXPECT_FALSE(history.canUndo());
  EXPECT_EQ(history.nextName(), "");
}

TEST(UndoHistory, TheOldestOfMoreThanSixteenChangesIsLetGo) {
  auto dictionary = Dictionary::create();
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
  auto dictionary = Dictionary::create();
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
  // Redo follows too: forward to the saved state and past it.
  ASSERT_TRUE(history.redo(*dictionary));
  EXPECT_FALSE(history.hasUnsavedChanges());
  ASSERT_TRUE(history.redo(*dictionary));
  EXPECT_TRUE(history.hasUnsavedChanges());
  EXPECT_FALSE(history.redo(*dictionary));
  history.undo(*dictionary);
  history.undo(*dictionary);
  // A new change after an undo is never the saved state, and leaves nothing
  // to redo.
  learnSentence(*dictionary, "one");
  history.record(*dictionary, "Learning");
  EXPECT_TRUE(history.hasUnsavedChanges());
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.nextRedoName(), "");
}

}  // namespace
}  // namespace qwell
