#pragma once
// SPDX-License-Identifier: MIT
// The dictionary file: the magic "QDICT1.0", the word count N (16 bits,
// big-endian), then for each slot 0..N its text length, its text and the
// first 3 + 3n bytes of its link table as they lie in memory.
//
// Reading is staged: the whole file is checked first and the Dictionary is
// touched only when it is whole and within every limit, so a refused file
// leaves it as it was. Bytes after the last record are ignored.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/dictionary.h"

namespace qwell {

inline constexpr std::string_view DICTIONARY_MAGIC = "QDICT1.0";
// The longest file that can hold a Dictionary: the magic, the count and
// 1501 records of 50 characters and 200 links. Nothing after that is read.
inline constexpr std::size_t MAX_DICTIONARY_FILE_SIZE =
    DICTIONARY_MAGIC.size() + 2 +
    std::size_t(SLOT_COUNT) * (1 + MAX_WORD_LENGTH + 3 + 3 * MAX_LINKS);

enum class Refusal {
  EndsEarly,
  WrongMagic,
  TooManyWords,         // a word count above 1500
  TextTooLong,          // a text length above 50
  TextHoldsNul,         // a text that a WordText could not hold as it is
  TooManyLinks,         // more than 200 links
  SuccessorOutOfRange,  // a successor above the word count
  ZeroCount,            // a link counted 0 times
  WrongTotal,           // a total that is not the sum of the counts
};

std::string_view describe(Refusal refusal);

struct FileCheck {
  std::optional<Refusal> refusal;
  // Where the check stopped: the length of the records when the file is
  // accepted, the offset of the fault when it is refused.
  std::size_t length = 0;

  bool accepted() const { return !refusal; }
};

// Checks every field without touching any Dictionary.
FileCheck checkDictionaryFile(std::span<const char> bytes);

// Replaces the Dictionary with the file's slots 0..N; the slots above N are
// left empty. Only for bytes that checkDictionaryFile accepted.
void applyDictionaryFile(std::span<const char> bytes, Dictionary& dictionary);

// Check, then apply when accepted.
FileCheck readDictionaryFile(std::span<const char> bytes, Dictionary& dictionary);

// The file's bytes, appended to `out` after clearing it.
void encodeDictionary(const Dictionary& dictionary, std::vector<char>& out);
std::vector<char> encodeDictionary(const Dictionary& dictionary);

}  // namespace qwell
