#pragma once
// SPDX-License-Identifier: MIT
// The Open Dictionary, Save Dictionary and Import Text File commands: the
// file-name dialog, the questions, the progress note and the outcome.

#include <string>

#include "shell/commands/command_context.h"

namespace qwell {

inline constexpr std::string_view DICTIONARY_MASK = "*.dic";
inline constexpr std::string_view TEXT_MASK = "*.txt";

void loadDictionary(CommandContext& context);
// True when a file now holds the Dictionary: false when a dialog or a
// question was declined or the save failed.
bool saveDictionary(CommandContext& context);
// Keeps the import's counts in the context's learning record, and follows
// its message with "Not Everything Fitted" when the limits left text out.
void importTextFile(CommandContext& context);

// Opens a dictionary file named without the dialog (the file given on the
// command line): the checks, the note and the messages of Open Dictionary,
// but no question, since the Dictionary is still empty then.
void openDictionaryFile(CommandContext& context, const std::string& path);

}  // namespace qwell
