// SPDX-License-Identifier: MIT

#include "maintenance/word_list.h"

#include <algorithm>

namespace qwell {

// Keeps a sorted vector free of duplicates by binary search: insert finds the first entry not
// below the text and either stops there or places the text at that point. buildWordList fills such
// a list from the Dictionary, while findWordIndex searches the Dictionary directly.
bool WordList::insert(std::string_view text) {
  // std::string_view compares through char_traits<char>, which orders bytes
  // as unsigned values, so 0xE9 sorts after 'z'.
  auto at = std::lower_bound(entries_.begin(), entries_.end(), text,
                             [](const std::string& a, std::string_view b) { return a < b; });
  // A text above every entry gives end(), so that test must come before *at is read.
  if (at != entries_.end() && *at == text) return false;
  entries_.emplace(at, text);
  return true;
}

WordList buildWordList(const Dictionary& dictionary) {
  WordList list(std::size_t(dictionary.wordCount()));
  for (int slot = 1; slot <= dictionary.wordCount(); ++slot) {
    std::string_view text = dictionary.wordText(slot);
    if (!text.empty()) list.insert(text);
  }
  return list;
}

void lowerCaseAsciiLetters(std::string& text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
}

int findWordIndex(const Dictionary& dictionary, std::string& text) {
  // The caller's string stays lower-cased even when the result is 0.
  lowerCaseAsciiLetters(text);
  return dictionary.findWord(text);
}

}  // namespace qwell
