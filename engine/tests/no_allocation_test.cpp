// SPDX-License-Identifier: MIT
// The store allocates nothing after start-up: learning, normalising and
// replying are counted against every global operator new of this binary.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/conversation.h"
#include "engine/learner.h"
#include "engine/normaliser.h"
#include "engine/reply_generator.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace qwell {
namespace {

TEST(NoAllocation, LearningAndReplyingAllocateNothing) {
  auto dictionary = Dictionary::create();
  SeededRandom random(11);
  // Digits would be dropped, so the words are numbers written in letters.
  auto word = [](int n) {
    std::string text = "w";
    for (; n > 0; n /= 26) text += char('a' + n % 26);
    return text;
  };
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) {
    lines.push_back("Line " + word(i % 1700) + " says " + word(i * 7 % 2000) + ". And then, " +
                    word(i % 300) + " again!");
  }
  std::string longWord(120, 'k');
  lines.push_back(longWord + " " + longWord);

  long before = allocations.load();
  std::size_t replyCharacters = 0;
  for (const std::string& line : lines) {
    learnLine(*dictionary, line);
    replyCharacters += generateReply(*dictionary, random).size();
  }
  learnSentence(*dictionary, "direct sentence");
  replyCharacters += normaliseInput(lines[5]).size();
  long during = allocations.load() - before;

  EXPECT_EQ(during, 0);
  EXPECT_EQ(dictionary->wordCount(), MAX_WORD_INDEX);  // the full store is on the path too
  EXPECT_GT(replyCharacters, 0u);
}

}  // namespace
}  // namespace qwell
