#pragma once
// SPDX-License-Identifier: MIT
// The message boxes of the vocabulary commands (delete, correct, the lists).

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/user_message.h"

namespace qwell {

// Shown instead of a dialog while no word is known.
UserMessage emptyVocabularyMessage();

// "QWELL does not know the word "text"" with the command's caption.
UserMessage unknownWordMessage(std::string_view text, std::string_view caption);

// Talk About a Word's answer to a word it does not know.
inline constexpr std::string_view TALK_ABOUT_CAPTION = "Cannot Talk About the Word";

// Joins the parts as a short string: what would pass 255 characters is
// dropped.
std::string joinShort(std::initializer_list<std::string_view> parts);

}  // namespace qwell
