// SPDX-License-Identifier: MIT

#include "engine/invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/learner.h"

namespace qwell {
namespace {

// Checks that checkInvariants accepts a sound store and names the rule that a damaged one breaks.
// The tests start from this small store, whose words are the, cat, sat and dog in slots 1 to 4,
// with slot 0 as the boundary, and then damage it through the raw setters. The slot numbers and
// totals expected further down follow from these two sentences and their order.
std::unique_ptr<Dictionary> learned() {
  auto dictionary = Dictionary::create();
  learnSentence(*dictionary, "the cat sat");
  learnSentence(*dictionary, "the dog sat");
  return dictionary;
}

TEST(Invariants, HoldForEmptyAndLearnedStores) {
  EXPECT_EQ(checkInvariants(*Dictionary::create()), std::nullopt);
  EXPECT_EQ(checkInvariants(*learned()), std::nullopt);
}

struct Breakage {
  const char* name;
  std::function<void(Dictionary&)> breakIt;
  const char* expectedStart;
};

TEST(Invariants, EachBrokenInvariantIsNamed) {
  // With four words stored, 5 is the first successor out of range and slot 9 lies above the count.
  const Breakage breakages[] = {
      {"word count", [](Dictionary& d) { d.setWordCount(1501); }, "word count 1501"},
      {"boundary text", [](Dictionary& d) { d.setWordText(0, "x"); }, "word 0 reads"},
      {"total", [](Dictionary& d) { d.links(1).setTotal(5); }, "slot 1 total 5"},
      {"count zero",
       [](Dictionary& d) {
         // The one link of slot 3 goes to the boundary with count 2. Its total is cleared as well,
         // so that the zero count is the only thing wrong.
         d.links(3).setCount(1, 0);
         d.links(3).setTotal(0);
       },
       "slot 3 link 1 has count 0"},
      {"successor", [](Dictionary& d) { d.links(2).setSuccessor(1, 5); },
       "slot 2 link 1 points to 5"},
      {"too many links", [](Dictionary& d) { d.links(4).setLinkCount(201); },
       "slot 4 has 201 links"},
      {"links above count", [](Dictionary& d) { d.links(9).setTotal(1); }, "slot 9 above"},
      {"text above count", [](Dictionary& d) { d.setWordText(9, "ghost"); }, "slot 9 above"},
      {"repeated text", [](Dictionary& d) { d.setWordText(4, "cat"); }, "slot 4 repeats"},
  };
  for (const Breakage& breakage : breakages) {
    auto dictionary = learned();
    breakage.breakIt(*dictionary);
    auto broken = checkInvariants(*dictionary);
    ASSERT_TRUE(broken) << breakage.name;
    // Searching backward from position 0 can match only there, so this tests how the message
    // starts.
    EXPECT_EQ(broken->rfind(breakage.expectedStart, 0), 0u) << breakage.name << ": " << *broken;
  }
}

TEST(Invariants, LoadedFileMayKeepItsOwnBoundaryTextAndRepeats) {
  auto dictionary = learned();
  dictionary->setWordText(0, "start");
  dictionary->setWordText(4, "cat");
  EXPECT_TRUE(checkInvariants(*dictionary));
  EXPECT_EQ(checkInvariants(*dictionary, Strictness::AcceptLoadedFile), std::nullopt);
  // The counts of slot 1 add up to 2, and a wrong total is refused even for a loaded file.
  dictionary->links(1).setTotal(9);
  EXPECT_TRUE(checkInvariants(*dictionary, Strictness::AcceptLoadedFile));
}

}  // namespace
}  // namespace qwell
