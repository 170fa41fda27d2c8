#pragma once
// SPDX-License-Identifier: MIT

#include <optional>
#include <string>
#include <string_view>

namespace qwell {

// The name a dictionary is saved under: within the file-name part of the
// chosen path (a "." in a folder name is no cut), the text before its first
// "." and then ".dic". A leading "." belongs to the name, so "/a/.brain"
// gives "/a/.brain.dic". nullopt when that leaves no name before ".dic":
// the file-name part is empty ("sub/"), "." or "..", or its text before the
// cut is "." ("...", "..x"), which would name the file "..dic".
std::optional<std::string> dictionaryFileName(std::string_view chosenPath);

}  // namespace qwell
