#pragma once
// SPDX-License-Identifier: MIT
// The full list's transfer record. One lives for the whole run, so the
// highlighted line is kept from one full list to the next.

#include <cstdint>

#include "engine/dictionary.h"
#include "maintenance/word_list.h"

namespace qwell {

struct FullListData {
  char countText[6] = "";
  WordList* links = nullptr;
  std::int16_t highlighted = 0;
  WordList* words = nullptr;
  char currentWord[WORD_TEXT_SIZE] = "";
};

}  // namespace qwell
