// SPDX-License-Identifier: MIT
// Text files no one would import on purpose: random bytes, NUL bytes, one
// endless line, every kind of line end, words longer than a word can be,
// and a text far larger than the Dictionary. The import finishes, says so,
// and leaves a Dictionary that keeps every invariant and holds only
// normalised words.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/invariants.h"
#include "engine/normaliser.h"
#include "files/dictionary_format.h"
#include "files/tests/test_files.h"
#include "files/text_import.h"
#include "tests/proof/generated_text.h"

namespace qwell::proof {
namespace {

constexpr std::uint64_t MEGABYTE = 1 << 20;

struct Imported {
  std::unique_ptr<Dictionary> dictionary = Dictionary::create();
  ImportOutcome outcome{ImportEnd::ReadFailed};
};

Imported import(ReadableFile&& file) {
  Imported result;
  result.outcome = importOpenedText(file, *result.dictionary);
  return result;
}

Imported import(TextKind kind, std::uint64_t size, std::uint64_t sentences = UINT64_MAX) {
  return import(GeneratedText(kind, size, sentences));
}

// What every import must leave behind, whatever the text.
void expectSound(const Imported& imported) {
  EXPECT_EQ(imported.outcome, ImportOutcome{ImportEnd::Imported});
  const Dictionary& d = *imported.dictionary;
  EXPECT_EQ(checkInvariants(d), std::nullopt);
  for (int slot = 1; slot <= d.wordCount(); ++slot) {
    std::string_view text = d.wordText(slot);
    EXPECT_FALSE(text.empty()) << slot;
    EXPECT_EQ(std::string_view(normaliseInput(text)), text) << "slot " << slot;
    EXPECT_EQ(text.find_first_of(" ."), std::string_view::npos) << "slot " << slot;
  }
}

std::string bytesOf(const Imported& imported) {
  std::vector<char> bytes = encodeDictionary(*imported.dictionary);
  return {bytes.begin(), bytes.end()};
}

// Served whole, in reads as large as the import asks for.
testing::MemoryFile inMemory(std::string text) {
  return testing::MemoryFile(std::move(text), std::string::npos);
}

TEST(HostileText, RandomBytesLeaveOnlyNormalisedWords) {
  Imported imported = import(TextKind::Binary, 8 * MEGABYTE);
  expectSound(imported);
  EXPECT_GT(imported.dictionary->wordCount(), 0) << "random bytes hold letters";
}

TEST(HostileText, NulBytesLearnNothing) {
  Imported imported = import(TextKind::Nul, 8 * MEGABYTE);
  expectSound(imported);
  EXPECT_EQ(imported.dictionary->wordCount(), 0);
  // A NUL ends the text the normaliser is given: the rest of that line
  // is gone, and the next line goes on from what came before the NUL.
  Imported inside = import(inMemory(std::string("he\0llo world\r\nnext line. more", 30)));
  expectSound(inside);
  EXPECT_EQ(inside.dictionary->wordCount(), 4);
  for (const char* word : {"he", "next", "line", "more"})
    EXPECT_GT(inside.dictionary->findWord(word), 0) << word;
}

TEST(HostileText, EndlessLineCountsWithItsFirst255Characters) {
  GeneratedText head(TextKind::EndlessLine, 255);
  std::string first(255, '\0');
  ASSERT_EQ(head.read(first), 255);
  Imported endless = import(TextKind::EndlessLine, 16 * MEGABYTE);
  expectSound(endless);
  EXPECT_EQ(bytesOf(endless), bytesOf(import(inMemory(first))));
}

TEST(HostileText, MixedLineEndsReadAsCarriageReturnLineFeeds) {
  constexpr std::uint64_t sentences = 200000;
  Imported mixed = import(TextKind::MixedLineEnds, UINT64_MAX, sentences);
  Imported crLf = import(TextKind::SameLinesCrLf, UINT64_MAX, sentences);
  expectSound(mixed);
  EXPECT_EQ(bytesOf(mixed), bytesOf(crLf));
  EXPECT_GT(mixed.dictionary->links(0).linkCount(), 5);
}

TEST(HostileText, WordsOfEveryLengthUpTo255) {
  std::string text;
  for (std::size_t length = 1; length <= 255; ++length)
    text += std::string(length, char('a' + length % 26)) + " x.y\r\n";
  Imported imported = import(inMemory(text));
  expectSound(imported);
  // Lengths 50, 76, 102, ... of "y" are one word, cut to 50 characters.
  EXPECT_GT(imported.dictionary->findWord(std::string(50, 'y')), 0);
  EXPECT_GT(imported.dictionary->findWord(std::string(49, 'x')), 0) << "kept whole";
  // A line of more than 255 characters counts with its first 255.
  Imported overlong = import(inMemory("go. " + std::string(300, 'q') + " home\r\n"));
  expectSound(overlong);
  EXPECT_EQ(overlong.dictionary->findWord("home"), 0);
  EXPECT_EQ(overlong.dictionary->findWord("go"), 1);
}

// Hundreds of megabytes by default (fewer under the sanitizers, which make
// every byte slow); QWELL_PROOF_IMPORT_MB sets the size.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint64_t HUGE_TEXT_MB = 32;
#else
constexpr std::uint64_t HUGE_TEXT_MB = 256;
#endif

TEST(HostileText, HugeTextStaysWithinTheDictionary) {
  const char* setting = std::getenv("QWELL_PROOF_IMPORT_MB");
  std::uint64_t megabytes = setting ? std::strtoull(setting, nullptr, 10) : HUGE_TEXT_MB;
  Imported imported = import(TextKind::Prose, megabytes * MEGABYTE);
  expectSound(imported);
  const Dictionary& d = *imported.dictionary;
  // Every word starts sentences, and every count has met its ceiling.
  const LinkTable& starts = d.links(BOUNDARY_WORD);
  EXPECT_EQ(starts.linkCount(), d.wordCount());
  for (int j = 1; j <= starts.linkCount(); ++j) EXPECT_EQ(starts.count(j), MAX_LINK_COUNT) << j;
}

}  // namespace
}  // namespace qwell::proof
