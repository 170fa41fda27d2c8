#pragma once
// SPDX-License-Identifier: MIT
// The Open Dictionary, Save Dictionary and Import Text File commands: the
// file-name dialog, the questions, the progress note and the outcome. Each
// returns what it did to the Dictionary.

#include <string>

#include "shell/commands/command_context.h"

namespace qwell {

inline constexpr std::string_view DICTIONARY_MASK = "*.dic";
inline constexpr std::string_view TEXT_MASK = "*.txt";

// A load that replaced the Dictionary changed it and made it match the file.
DictionaryEffect loadDictionary(CommandContext& context);
// Matches the file only when the file now holds the Dictionary: not when a
// dialog or a question was declined, nor when the save was refused, failed
// or was stopped.
DictionaryEffect saveDictionary(CommandContext& context);
// Keeps the import's counts in the context's learning record, and follows
// its message with "Not Everything Fitted" when the limits left text out.
// Whatever its end, what was read has changed the Dictionary.
DictionaryEffect importTextFile(CommandContext& context);

// Opens a dictionary file named without the dialog (the file given on the
// command line): the checks, the note and the messages of Open Dictionary,
// but no question, since the Dictionary is still empty then.
DictionaryEffect openDictionaryFile(CommandContext& context, const std::string& path);

}  // namespace qwell
