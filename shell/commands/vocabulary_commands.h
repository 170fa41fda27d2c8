#pragma once
// SPDX-License-Identifier: MIT
// The Delete word and Correct Spelling Mistake commands: the dialog, the
// question and the outcome.

#include <cstdint>

#include "engine/dictionary.h"
#include "maintenance/word_list.h"
#include "shell/commands/command_context.h"

namespace qwell {

inline constexpr std::int32_t DELETE_HELP_CONTEXT = 4105;
inline constexpr std::int32_t CORRECT_HELP_CONTEXT = 4106;
inline constexpr int WORD_FIELD_ID = 102;
inline constexpr int SPELLING_FIELD_ID = 103;

struct DeleteWordData {
  WordList* words = nullptr;
  char selection[WORD_TEXT_SIZE] = "";
};

struct CorrectSpellingData {
  WordList* words = nullptr;
  char selection[WORD_TEXT_SIZE] = "";
  char spelling[WORD_TEXT_SIZE] = "";
};

void deleteWord(CommandContext& context);
void correctSpelling(CommandContext& context);

}  // namespace qwell
