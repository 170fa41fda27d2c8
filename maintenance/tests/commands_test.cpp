// SPDX-License-Identifier: MIT

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/invariants.h"
#include "engine/undo_history.h"
#include "maintenance/correct_spelling.h"
#include "maintenance/delete_word.h"
#include "maintenance/tests/table_builder.h"

namespace qwell {
namespace {

using ::testing::ElementsAre;
using testing::learned;
using testing::linksOf;
using ::testing::Pair;

// Checks deleting a word and correcting its spelling on small vocabularies learned from a few
// sentences. A command has two halves: choosing looks the selection up and returns a WordChoice,
// and the change then takes the chosen word's number. Words are numbered in the order they first
// appear in the sentences, with 0 for the boundary word, and the expected slots and links rest on
// that.
TEST(DeleteWordCommand, EmptyVocabularyIsRefusedBeforeTheDialog) {
  auto emptied = Dictionary::create();
  const Dictionary& empty = *emptied;
  EXPECT_TRUE(vocabularyIsEmpty(empty));
  EXPECT_FALSE(vocabularyIsEmpty(*learned({"hi"})));
}

TEST(DeleteWordCommand, UnknownWordEndsWithANotice) {
  auto d = learned({"hello world"});
  std::string selection = "Nobody";
  WordChoice choice = chooseWordToDelete(*d, selection);
  EXPECT_FALSE(choice.asksConfirmation());
  EXPECT_EQ(choice, (WordChoice{0, ChoiceEnd::UnknownWord}));
  // The caller's string is lower-cased in place even though no word matches.
  EXPECT_EQ(selection, "nobody");
}

TEST(DeleteWordCommand, KnownWordIsConfirmedInLowerCaseThenDeleted) {
  auto d = learned({"hello world"});
  std::string selection = "HeLLo";
  WordChoice choice = chooseWordToDelete(*d, selection);
  ASSERT_TRUE(choice.asksConfirmation());
  EXPECT_EQ(choice, (WordChoice{1, ChoiceEnd::Chosen}));
  EXPECT_EQ(selection, "hello");
  EXPECT_EQ(deleteChosenWord(*d, choice.word), WordChange::Deleted);
  // "world" was word 2 and moves down into the freed slot 1.
  EXPECT_EQ(d->wordCount(), 1);
  EXPECT_EQ(d->wordText(1), "world");
}

// A deletion or a correction that changes a word leaves changes that no
// file holds; a correction to the same spelling changes nothing.
TEST(VocabularyCommands, ChangesAreMarkedUnsaved) {
  // Each change works on word 1, "hello", with "world" as word 2, so one spelling is new, one is
  // taken and one is the word's own. `unsaved` is expected both from record and from
  // hasUnsavedChanges.
  struct Case {
    const char* name;
    WordChange (*change)(Dictionary&);
    WordChange said;
    bool unsaved;
  };
  const Case cases[] = {
      {"delete", [](Dictionary& d) { return deleteChosenWord(d, 1); }, WordChange::Deleted, true},
      {"rename", [](Dictionary& d) { return applySpellingCorrection(d, 1, "hullo"); },
       WordChange::Renamed, true},
      {"merge", [](Dictionary& d) { return applySpellingCorrection(d, 1, "world"); },
       WordChange::Merged, true},
      {"same spelling", [](Dictionary& d) { return applySpellingCorrection(d, 1, "hello"); },
       WordChange::Unchanged, false},
  };
  for (const Case& c : cases) {
    auto d = learned({"hello world"});
    UndoHistory history;
    // Has to come before the change, since record measures against the state given here.
    history.start(*d);
    EXPECT_EQ(c.change(*d), c.said) << c.name;
    EXPECT_EQ(history.record(*d, c.name), c.unsaved) << c.name;
    EXPECT_EQ(history.hasUnsavedChanges(), c.unsaved) << c.name;
  }
}

TEST(CorrectSpellingCommand, EmptySpellingIsRefusedBeforeTheLookup) {
  auto d = learned({"hello"});
  // A known, an unknown and an empty selection all end the same way. Were the word looked up
  // first, "Unknown" would end in UnknownWord instead.
  for (std::string selection : {"Hello", "Unknown", ""}) {
    std::string spelling;
    WordChoice choice = chooseCorrection(*d, selection, spelling);
    EXPECT_FALSE(choice.asksConfirmation());
    EXPECT_EQ(choice, (WordChoice{0, ChoiceEnd::NoSpelling})) << selection;
  }
}

TEST(CorrectSpellingCommand, UnknownWordEndsWithANotice) {
  auto d = learned({"hello"});
  std::string selection = "Helo";
  std::string spelling = "Hello";
  WordChoice choice = chooseCorrection(*d, selection, spelling);
  EXPECT_FALSE(choice.asksConfirmation());
  EXPECT_EQ(choice, (WordChoice{0, ChoiceEnd::UnknownWord}));
  EXPECT_EQ(selection, "helo");
}

TEST(CorrectSpellingCommand, ConfirmationShowsBothTextsLowerCased) {
  auto d = learned({"helo there"});
  std::string selection = "HELO";
  // The hex escape ends at the "r", which is no hex digit. The byte 0xC9 comes through unchanged
  // while H and T are lowered.
  std::string spelling = "Hello Th\xC9re.";
  WordChoice choice = chooseCorrection(*d, selection, spelling);
  ASSERT_TRUE(choice.asksConfirmation());
  EXPECT_EQ(choice, (WordChoice{1, ChoiceEnd::Chosen}));
  EXPECT_EQ(selection, "helo");
  EXPECT_EQ(spelling, "hello th\xC9re.");
}

TEST(CorrectSpellingCommand, NewTextReplacesTheWordInPlace) {
  auto d = learned({"the cta sat"});
  // A copy of the links of "cta", taken before the change: a new spelling must leave them as they
  // are.
  auto before = linksOf(*d, 2);
  EXPECT_EQ(applySpellingCorrection(*d, 2, "cat"), WordChange::Renamed);
  EXPECT_EQ(d->wordCount(), 3);
  EXPECT_EQ(d->wordText(2), "cat");
  EXPECT_EQ(d->findWord("cat"), 2);
  EXPECT_EQ(d->findWord("cta"), 0);
  EXPECT_EQ(linksOf(*d, 2), before);
}

TEST(CorrectSpellingCommand, MergesIntoAHigherWord) {
  // 1 teh, 2 cat, 3 the, 4 dog
  auto d = learned({"teh cat", "the dog", "the cat", "teh dog"});
  applySpellingCorrection(*d, 1, "the");
  EXPECT_EQ(d->wordCount(), 3);
  EXPECT_EQ(d->wordText(2), "the");
  // Kept word (was 3, now 2): its own dog, cat, then teh's cat added and dog added.
  EXPECT_THAT(linksOf(*d, 2), ElementsAre(Pair(3u, 2), Pair(1u, 2)));
  // The kept word's own two links and the two merged in, each of count 1.
  EXPECT_EQ(d->links(2).total(), 4u);
  // The boundary had teh and the: both now lead to the kept word, as two entries.
  EXPECT_THAT(linksOf(*d, 0), ElementsAre(Pair(2u, 2), Pair(2u, 2)));
  EXPECT_EQ(checkInvariants(*d), std::nullopt);
}

TEST(CorrectSpellingCommand, MergesIntoALowerWord) {
  // 1 cat, 2 sat, 3 cta
  auto d = learned({"cat sat", "cta sat"});
  applySpellingCorrection(*d, 3, "cat");
  EXPECT_EQ(d->wordCount(), 2);
  // "cat" and "cta" each led to "sat" once, so the merge adds 1 + 1 in one entry. The kept word
  // lies below the removed one and keeps its number.
  EXPECT_THAT(linksOf(*d, 1), ElementsAre(Pair(2u, 2)));
  // Repointing does not combine entries, so the boundary word now holds "cat" twice with count 1
  // each.
  EXPECT_THAT(linksOf(*d, 0), ElementsAre(Pair(1u, 1), Pair(1u, 1)));
  EXPECT_EQ(checkInvariants(*d), std::nullopt);
}

TEST(CorrectSpellingCommand, TheWordsOwnTextChangesNothing) {
  auto d = learned({"hello world", "world hello"});
  // A whole copy, so that the raw bytes of the boundary slot and both words can be compared, not
  // just their texts and counts.
  auto before = std::make_unique<Dictionary>(*d);
  EXPECT_EQ(applySpellingCorrection(*d, 2, "world"), WordChange::Unchanged);
  EXPECT_EQ(d->wordCount(), before->wordCount());
  for (int slot = 0; slot <= 2; ++slot) {
    EXPECT_EQ(d->word(slot).bytes, before->word(slot).bytes);
    EXPECT_EQ(d->links(slot).bytes, before->links(slot).bytes);
  }
}

TEST(CorrectSpellingCommand, OverlongSpellingMergesWithTheWordItWouldBecome) {
  std::string fifty(50, 'x');
  auto d = learned({"short", fifty.c_str()});
  // The 52 characters are cut to 50 before the comparison, which makes them equal to word 2.
  // Compared uncut, they would pass as a new spelling and leave two words.
  applySpellingCorrection(*d, 1, fifty + "yz");
  EXPECT_EQ(d->wordCount(), 1);
  EXPECT_EQ(d->wordText(1), fifty);
  EXPECT_EQ(checkInvariants(*d), std::nullopt);
}

}  // namespace
}  // namespace qwell
