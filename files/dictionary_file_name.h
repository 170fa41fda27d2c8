#pragma once
// SPDX-License-Identifier: MIT

#include <string>
#include <string_view>

namespace qwell {

// The name a dictionary is saved under: within the file-name part of the
// chosen path (a "." in a folder name is no cut), the text before its first
// "." and then ".dic". A leading "." belongs to the name, so "/a/.brain"
// gives "/a/.brain.dic".
std::string dictionaryFileName(std::string_view chosenPath);

}  // namespace qwell
