// SPDX-License-Identifier: MIT

#include "files/dictionary_format.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/invariants.h"
#include "engine/learner.h"
#include "files/tests/test_files.h"

namespace qwell {
namespace {

using testing::asString;

// Pins the bytes of the dictionary format and what its reader takes or refuses. The expected files
// are spelled out by hand, so encodeDictionary is held to fixed bytes and not just to whatever
// readDictionaryFile understands. Tests of refusal encode the dictionary before a load and again
// afterwards; equal bytes show that a refused file changed nothing. A record is a text length, the
// text, a link count and a two-byte total, then a two-byte successor and a one-byte count for each
// link, high bytes first.
const std::string HELLO_WORLD_FILE = std::string("QDICT1.0") +
                                     std::string("\x00\x02", 2) +                       // 2 words
                                     std::string("\x01.\x01\x00\x01\x00\x01\x01", 8) +  // slot 0
                                     std::string("\x05hello\x01\x00\x01\x00\x02\x01", 12) +
                                     std::string("\x05world\x01\x00\x01\x00\x00\x01", 12);

// Slot 0 has a record even when there are no words: 8 + 2 + 5 = 15 bytes. The explicit length
// keeps the NUL bytes, at which a plain literal would end.
const std::string EMPTY_FILE =
    std::string("QDICT1.0") + std::string("\x00\x00\x01.\x00\x00\x00", 7);

std::unique_ptr<Dictionary> learned(std::initializer_list<const char*> sentences) {
  auto dictionary = Dictionary::create();
  for (const char* sentence : sentences) learnSentence(*dictionary, sentence);
  return dictionary;
}

// The span borrows the text, so the string must outlive the call that reads it; a temporary lasts
// to the end of its full expression, which is enough here.
std::span<const char> bytesOf(const std::string& text) {
  return {text.data(), text.size()};
}

TEST(DictionaryFormat, WorkedExampleIsFortyTwoBytes) {
  auto dictionary = learned({"hello world"});
  ASSERT_EQ(HELLO_WORLD_FILE.size(), 42u);
  EXPECT_EQ(asString(encodeDictionary(*dictionary)), HELLO_WORLD_FILE);
}

TEST(DictionaryFormat, EmptyDictionaryIsFifteenBytes) {
  EXPECT_EQ(asString(encodeDictionary(*Dictionary::create())), EMPTY_FILE);
}

TEST(DictionaryFormat, FullDictionaryRoundTrips) {
  auto dictionary = Dictionary::create();
  // The sentences offer 1507 different words, 1500 long ones and w0 to w6, so the dictionary is
  // pushed past its limit and must stop exactly there.
  for (int i = 1; i <= MAX_WORD_INDEX; ++i) {
    // Long texts, and 200 links for the boundary word.
    learnSentence(*dictionary,
                  "w" + std::to_string(i) + std::string(40, 'q') + " w" + std::to_string(i % 7));
  }
  ASSERT_EQ(dictionary->wordCount(), MAX_WORD_INDEX);
  std::vector<char> bytes = encodeDictionary(*dictionary);
  // The word count has its high byte first: 1500 is 0x05DC.
  EXPECT_EQ(std::uint8_t(bytes[8]), 0x05);
  EXPECT_EQ(std::uint8_t(bytes[9]), 0xDC);

  auto loaded = Dictionary::create();
  FileCheck check = readDictionaryFile(bytes, *loaded);
  ASSERT_TRUE(check.accepted()) << describe(*check.refusal);
  EXPECT_EQ(check.length, bytes.size());
  EXPECT_EQ(encodeDictionary(*loaded), bytes);
  EXPECT_EQ(checkInvariants(*loaded), std::nullopt);
  EXPECT_EQ(loaded->findWord("w1"), dictionary->findWord("w1"));
}

TEST(DictionaryFormat, LoadingReplacesEverySlotAndEmptiesTheRest) {
  auto dictionary = learned({"one two three four five"});
  // The dictionary starts with five words and the file holds two, so slots 3 to 5 have old
  // contents to clear. The reported length stops at 42, before the trailing bytes.
  FileCheck check = readDictionaryFile(bytesOf(HELLO_WORLD_FILE + "trailing bytes"), *dictionary);
  ASSERT_TRUE(check.accepted());
  EXPECT_EQ(check.length, 42u);
  EXPECT_EQ(dictionary->wordCount(), 2);
  EXPECT_EQ(dictionary->findWord("world"), 2);
  EXPECT_EQ(dictionary->findWord("three"), 0);
  for (int slot = 3; slot <= MAX_WORD_INDEX; ++slot) {
    EXPECT_TRUE(dictionary->links(slot).isEmpty()) << slot;
    EXPECT_EQ(dictionary->wordText(slot), "") << slot;
  }
  EXPECT_EQ(checkInvariants(*dictionary), std::nullopt);
}

TEST(DictionaryFormat, TakesWordZeroAndRepeatedTextsAsTheyStand) {
  // Slot 0 holds "!" and slots 1 and 2 both hold "a", none with links. The literal is split after
  // \x01 because "a" is a hex digit and would be read as part of the escape.
  std::string file = std::string("QDICT1.0\x00\x02", 10) + std::string("\x01!\x00\x00\x00", 5) +
                     std::string(
                         "\x01"
                         "a\x00\x00\x00",
                         5) +
                     std::string(
                         "\x01"
                         "a\x00\x00\x00",
                         5);
  auto dictionary = Dictionary::create();
  ASSERT_TRUE(readDictionaryFile(bytesOf(file), *dictionary).accepted());
  EXPECT_EQ(dictionary->wordText(0), "!");
  // Of two slots with the same text, the lookup gives the lower one.
  EXPECT_EQ(dictionary->findWord("a"), 1);
  EXPECT_EQ(checkInvariants(*dictionary, Strictness::AcceptLoadedFile), std::nullopt);
}

// The worked example with one field changed.
std::string patched(std::size_t offset, std::string bytes) {
  // As many bytes are overwritten as are put in, so the size stays 42 and the other offsets still
  // hold. The record of "hello" has its text at 19 to 23, link count at 24, total at 25, successor
  // at 27 and count at 29.
  std::string file = HELLO_WORLD_FILE;
  return file.replace(offset, bytes.size(), bytes);
}

TEST(DictionaryFormat, RefusesFilesThatBreakALimitAndLeavesTheDictionary) {
  // 0x05DD is 1501. No record follows, so the count must be refused before any record is read, or
  // the answer would be EndsEarly.
  std::string tooManyWords = std::string("QDICT1.0\x05\xDD", 10);
  std::string longText = std::string("QDICT1.0\x00\x00", 10) + "\x33" + std::string(51, 'a') +
                         std::string("\x00\x00\x00", 3);
  // 0xC9 is 201 links, one over the limit. Each names successor 0 with count 1, which are values
  // in range.
  std::string manyLinks = std::string("QDICT1.0\x00\x00\x01.\xC9", 13);
  for (int j = 0; j < 201; ++j) manyLinks += std::string("\x00\x00\x01", 3);
  struct Case {
    const char* name;
    std::string file;
    Refusal refusal;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"magic in other case", "qdict1.0" + HELLO_WORLD_FILE.substr(8), Refusal::WrongMagic},
           {"shorter than the magic", "QDICT", Refusal::EndsEarly},
           {"1501 words", tooManyWords, Refusal::TooManyWords},
           {"text of 51", longText, Refusal::TextTooLong},
           {"NUL in a text", patched(23, std::string("\0", 1)), Refusal::TextHoldsNul},
           {"201 links", manyLinks, Refusal::TooManyLinks},
           {"successor 3 of 2 words", patched(27, std::string("\x00\x03", 2)),
            Refusal::SuccessorOutOfRange},
           {"count 0", patched(29, std::string("\0", 1)), Refusal::ZeroCount},
           {"total 2 for a count of 1", patched(26, "\x02"), Refusal::WrongTotal},
       }) {
    auto dictionary = learned({"keep me as i am"});
    std::vector<char> before = encodeDictionary(*dictionary);
    FileCheck check = readDictionaryFile(bytesOf(c.file), *dictionary);
    ASSERT_FALSE(check.accepted()) << c.name;
    EXPECT_EQ(*check.refusal, c.refusal) << c.name << ": " << describe(*check.refusal);
    EXPECT_EQ(encodeDictionary(*dictionary), before) << c.name;
  }
}

TEST(DictionaryFormat, RefusesEveryTruncation) {
  auto dictionary = learned({"keep me"});
  std::vector<char> before = encodeDictionary(*dictionary);
  // Cuts at 0 to 41 bytes cover the magic, the word count and every field of all three records.
  // One dictionary goes through all the loads, so the single comparison at the end covers each of
  // them.
  for (std::size_t length = 0; length < HELLO_WORLD_FILE.size(); ++length) {
    FileCheck check = readDictionaryFile(bytesOf(HELLO_WORLD_FILE.substr(0, length)), *dictionary);
    ASSERT_FALSE(check.accepted()) << length;
    EXPECT_EQ(*check.refusal, Refusal::EndsEarly) << length;
  }
  EXPECT_EQ(encodeDictionary(*dictionary), before);
}

}  // namespace
}  // namespace qwell
