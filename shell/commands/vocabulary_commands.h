#pragma once
// SPDX-License-Identifier: MIT
// The Delete word and Correct Spelling Mistake commands: the dialog, the
// question and the outcome. Each returns what it did to the Dictionary.

#include <cstdint>

#include "engine/dictionary.h"
#include "maintenance/word_list.h"
#include "resources/qwell_ids.h"
#include "shell/commands/command_context.h"

namespace qwell {

struct DeleteWordData {
  WordList* words = nullptr;
  char selection[WORD_TEXT_SIZE] = "";
};

struct CorrectSpellingData {
  WordList* words = nullptr;
  char selection[WORD_TEXT_SIZE] = "";
  char spelling[WORD_TEXT_SIZE] = "";
};

DictionaryEffect deleteWord(CommandContext& context);
DictionaryEffect correctSpelling(CommandContext& context);

}  // namespace qwell
