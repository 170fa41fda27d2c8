// SPDX-License-Identifier: MIT
// The largest dictionary file there can be: 1501 texts of 50 characters,
// every word with 200 links counted 255 times, successors up to the word
// count. It is accepted at every limit at once, through the load's reader,
// also with megabytes of trailing bytes after it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/invariants.h"
#include "files/dictionary_format.h"
#include "files/dictionary_load.h"
#include "files/tests/test_files.h"

namespace qwell {
namespace {

std::unique_ptr<Dictionary> everyLimitAtOnce() {
  auto dictionary = Dictionary::create();
  dictionary->setWordCount(MAX_WORD_INDEX);
  for (int slot = 0; slot <= MAX_WORD_INDEX; ++slot) {
    // Word 0 too: a file may give the boundary word any text.
    std::string text = std::to_string(slot);
    text = std::string(std::size_t(MAX_WORD_LENGTH) - text.size(), '\xFF') + text;
    dictionary->setWordText(slot, text);
    LinkTable& table = dictionary->links(slot);
    table.setLinkCount(MAX_LINKS);
    for (int j = 1; j <= MAX_LINKS; ++j) {
      table.setSuccessor(j, unsigned((slot + j * 7) % (MAX_WORD_INDEX + 1)));
      table.setCount(j, MAX_LINK_COUNT);
    }
    table.setTotal(MAX_TOTAL);
  }
  return dictionary;
}

TEST(DictionaryLimits, LargestFileLoadsWholeEvenWithTrailingBytes) {
  auto largest = everyLimitAtOnce();
  ASSERT_EQ(checkInvariants(*largest, Strictness::AcceptLoadedFile), std::nullopt);
  std::string bytes = testing::asString(encodeDictionary(*largest));
  ASSERT_EQ(bytes.size(), MAX_DICTIONARY_FILE_SIZE);

  for (std::size_t trailing : {std::size_t(0), std::size_t(1), std::size_t(5) << 20}) {
    SCOPED_TRACE(trailing);
    auto dictionary = Dictionary::create();
    // Small pieces, so the reader's own limit is met inside a read.
    testing::MemoryFile file(bytes + std::string(trailing, '\x01'), 4093);
    EXPECT_EQ(loadOpenedDictionary(file, *dictionary), LoadOutcome{LoadEnd::Loaded});
    EXPECT_EQ(testing::asString(encodeDictionary(*dictionary)), bytes);
    EXPECT_EQ(checkInvariants(*dictionary, Strictness::AcceptLoadedFile), std::nullopt);
  }
}

TEST(DictionaryLimits, OneStepPastTheLargestFileIsRefused) {
  std::string bytes = testing::asString(encodeDictionary(*everyLimitAtOnce()));
  // The first record's last count one lower: its total no longer matches.
  std::string pastTotal = bytes;
  std::size_t firstRecordEnd =
      8 + 2 + 1 + std::size_t(MAX_WORD_LENGTH) + 3 + 3 * std::size_t(MAX_LINKS);
  pastTotal[firstRecordEnd - 1] = '\xFE';
  // A word count of 65535, the field's largest.
  std::string pastCount = bytes;
  pastCount[8] = pastCount[9] = '\xFF';
  for (const std::string& file : {pastTotal, pastCount}) {
    auto dictionary = Dictionary::create();
    testing::MemoryFile reader(file);
    EXPECT_EQ(loadOpenedDictionary(reader, *dictionary), LoadOutcome{LoadEnd::NotADictionary});
    EXPECT_EQ(dictionary->wordCount(), 0);
    EXPECT_EQ(checkInvariants(*dictionary), std::nullopt);
  }
}

}  // namespace
}  // namespace qwell
