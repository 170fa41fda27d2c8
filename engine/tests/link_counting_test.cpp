// SPDX-License-Identifier: MIT
// The link counting of an import, on a worker or not, in batches of any
// size: the tables, the marks of the slots written and the tally come out
// as counting each step as it comes makes them, the limits of 200 links
// and counts of 255 included, and the links the tables held before.

#include "engine/link_counting.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/count_step.h"
#include "engine/dictionary.h"
#include "engine/learner.h"
#include "engine/tests/link_tables.h"

namespace qwell {
namespace {

constexpr int WORDS = 400;

// A Dictionary of 400 words with a few links learned already, one table
// linking to a word twice (the first of the two is the one counted), and
// nothing marked written.
std::unique_ptr<Dictionary> wordsAndAFewLinks() {
  auto dictionary = Dictionary::create();
  for (int slot = 1; slot <= WORDS; ++slot) dictionary->appendWord("w" + std::to_string(slot));
  for (auto [from, to] : {std::pair{0, 1}, {1, 2}, {2, 0}, {1, 1}}) addLink(*dictionary, from, to);
  testing::setLinks(*dictionary, 3, {{4, 1}, {5, 2}, {4, 3}});
  dictionary->forgetTouched();
  return dictionary;
}

// Steps as chains of sentences give them, most from a few words (whose
// tables fill to 200 and whose counts reach 255), some from the others.
std::vector<std::pair<int, int>> madeUpSteps(std::size_t count) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> common(1, 12), any(1, WORDS), length(1, 12);
  std::vector<std::pair<int, int>> steps = {{3, 4}, {3, 5}};
  while (steps.size() < count) {
    int previous = BOUNDARY_WORD;
    for (int word = length(random); word > 0; --word) {
      const int next = random() % 3 == 0 ? any(random) : common(random);
      steps.emplace_back(previous, next);
      previous = next;
    }
    steps.emplace_back(previous, BOUNDARY_WORD);
  }
  return steps;
}

std::vector<int> touchedSlots(const Dictionary& dictionary) {
  std::vector<int> slots;
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    if (dictionary.touched(slot)) slots.push_back(slot);
  }
  return slots;
}

TEST(LinkCounting, CountsAsOneByOneWhateverTheWorkerAndTheBatches) {
  const std::vector<std::pair<int, int>> steps = madeUpSteps(200000);
  auto oneByOne = wordsAndAFewLinks();
  LearningTally expectedTally;
  for (auto [from, to] : steps) countLeftOut(&expectedTally, addLink(*oneByOne, from, to));
  ASSERT_GT(expectedTally.countsHeld, 0u);
  ASSERT_GT(expectedTally.linksLeftOut, 0u);

  const LinkCounting::Plan plans[] = {{false, 1}, {false, 7}, {false, 16384},
                                      {true, 3},  {true, 64}, {true, 16384}};
  for (const LinkCounting::Plan& plan : plans) {
    SCOPED_TRACE(std::string(plan.worker ? "a worker" : "no worker") + ", batches of " +
                 std::to_string(plan.batchSteps));
    auto counted = wordsAndAFewLinks();
    LearningTally tally;
    {
      LinkCounting counting(*counted, &tally, plan);
      for (std::size_t i = 0; i < steps.size(); ++i) {
        counting.add(steps[i].first, steps[i].second);
        // Settled in the middle too, as an import is between two pieces.
        if (i == steps.size() / 3) counting.settle();
      }
      counting.settle();
    }
    EXPECT_EQ(touchedSlots(*counted), touchedSlots(*oneByOne));
    for (int slot = 0; slot <= WORDS; ++slot) {
      ASSERT_EQ(std::as_const(*counted).links(slot).bytes,
                std::as_const(*oneByOne).links(slot).bytes)
          << "slot " << slot;
    }
    EXPECT_EQ(tally, expectedTally);
  }
}

TEST(LinkCounting, WhatIsLeftWhenItEndsIsCountedAndMarked) {
  auto dictionary = wordsAndAFewLinks();
  const std::uint64_t before = dictionary->changes();
  LearningTally tally;
  {
    LinkCounting counting(*dictionary, &tally, {true, 2});
    for (int i = 0; i < 5; ++i) counting.add(7, 8);
  }
  EXPECT_EQ(touchedSlots(*dictionary), std::vector<int>{7});
  const LinkTable& table = std::as_const(*dictionary).links(7);
  EXPECT_EQ(table.linkCount(), 1);
  EXPECT_EQ(table.count(1), 5);
  EXPECT_NE(dictionary->changes(), before);
}

}  // namespace
}  // namespace qwell
