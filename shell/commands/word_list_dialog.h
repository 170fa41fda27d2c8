#pragma once
// SPDX-License-Identifier: MIT
// How the four commands over the vocabulary (Brief List, Full list, Delete
// word, Correct Spelling Mistake) open their dialog: one refusal of an empty
// vocabulary, one sorted word list, one modal run.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "maintenance/word_list.h"
#include "shell/commands/command_context.h"
#include "shell/commands/help_dialog.h"

namespace qwell {

// The dialog `resource`, whose Help button opens `helpContext` in the
// program's help file.
std::unique_ptr<HelpDialog> commandDialog(CommandContext& context, std::string_view resource,
                                          std::int32_t helpContext);

// Makes a dialog over the words, which live until the dialog has run.
using WordListDialogMaker = std::function<std::unique_ptr<platform::Dialog>(WordList& words)>;

// An empty vocabulary is refused with its message, nothing opens, and the
// result is nothing. Else the dialog that `make` builds over the sorted
// words runs modally, and its result (ID_OK, ID_CANCEL) is returned.
std::optional<int> runWordListDialog(CommandContext& context, const WordListDialogMaker& make);

}  // namespace qwell
