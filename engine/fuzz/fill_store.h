#pragma once
// SPDX-License-Identifier: MIT
// For fuzz targets that reach the full store quickly: words with no links
// yet up to the last slot. They are cheap, and the walk never reaches them.

#include <string>

#include "engine/dictionary.h"

namespace qwell::fuzzing {

inline void fillStore(Dictionary& dictionary) {
  for (int i = dictionary.wordCount(); i < MAX_WORD_INDEX; ++i) {
    std::string word = "fill";
    for (int n = i; n > 0; n /= 26) word += char('a' + n % 26);
    if (dictionary.findWord(word) == 0) dictionary.appendWord(word);
  }
}

}  // namespace qwell::fuzzing
