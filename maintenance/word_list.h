#pragma once
// SPDX-License-Identifier: MIT
// The sorted word lists shown in the vocabulary dialogs, and the lookup of a
// word the user typed or picked.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dictionary.h"

namespace qwell {

// Texts in ascending order of their bytes read as unsigned values (a prefix
// sorts first); inserting a text already present adds nothing.
class WordList {
 public:
  WordList() = default;
  explicit WordList(std::size_t capacity) { entries_.reserve(capacity); }

  // Returns whether the text was added.
  bool insert(std::string_view text);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::string& operator[](std::size_t i) const { return entries_[i]; }
  const std::vector<std::string>& entries() const { return entries_; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<std::string> entries_;
};

// The distinct non-empty texts of words 1..wordCount.
WordList buildWordList(const Dictionary& dictionary);

// Lower-cases the letters A-Z of `text` in place (nothing else changes) and
// returns the lowest word 1..wordCount with exactly that text, or 0. The
// boundary word is never found.
int findWordIndex(const Dictionary& dictionary, std::string& text);

// Lower-cases the letters A-Z only; other bytes, accented letters among
// them, stay as they are.
void lowerCaseAsciiLetters(std::string& text);

}  // namespace qwell
