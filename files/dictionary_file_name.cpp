// SPDX-License-Identifier: MIT

#include "files/dictionary_file_name.h"

#include "files/path_parts.h"

namespace qwell {

// Finds where the kept part of the file name ends, rejects an empty or lone-dot remainder, and
// appends the extension to the path up to there.
std::optional<std::string> dictionaryFileName(std::string_view chosenPath) {
  std::size_t start = fileNameStart(chosenPath);
  std::size_t cut = chosenPath.find('.', start + 1);
  if (start == chosenPath.size() || chosenPath[start] != '.') cut = chosenPath.find('.', start);
  // Without a dot cut is npos, and both substr calls run to the end: "sub/brain" gives
  // "sub/brain.dic".
  std::string_view kept = chosenPath.substr(start, cut - start);
  if (kept.empty() || kept == ".") return std::nullopt;
  std::string name(chosenPath.substr(0, cut));
  name += ".dic";
  return name;
}

}  // namespace qwell
