#pragma once
// SPDX-License-Identifier: MIT
// What QWELL says on a standard stream outside the conversation: every
// byte shown safely in the locale's character set.

#include <cstdio>
#include <string_view>

namespace qwell {

// Whether the locale's character set (LC_CTYPE from the environment) is
// UTF-8.
bool localeUsesUtf8();

// "qwell: " and the text as one line: names, options and system messages
// in it are shown safely, and a line end inside it ends no line.
void writeErrorLine(std::FILE* errors, std::string_view text);

// Each line of the text (ended by "\n") shown safely, with its line end.
void writeLines(std::FILE* stream, std::string_view text);

}  // namespace qwell
