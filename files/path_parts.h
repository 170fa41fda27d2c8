#pragma once
// SPDX-License-Identifier: MIT
// Splitting a path into its folder and its file name.

#include <string>
#include <string_view>

namespace qwell {

// Where the file-name part of a path starts: after its last "/".
inline std::size_t fileNameStart(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// The folder that holds the file a path names: "." for a bare name.
inline std::string folderOf(std::string_view path) {
  std::size_t start = fileNameStart(path);
  if (start == 0) return ".";
  if (start == 1) return "/";
  return std::string(path.substr(0, start - 1));
}

}  // namespace qwell
