// SPDX-License-Identifier: MIT

#include "platform/help/help_locator.h"

#include <system_error>

namespace qwell::platform {

namespace fs = std::filesystem;

std::vector<fs::path> defaultHelpFolders() {
  std::vector<fs::path> folders;
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error && program.has_parent_path()) {
    folders.push_back(program.parent_path());
#ifdef QWELL_RELATIVE_DATA_DIR
    // Installed under any prefix: bin/qwell finds share/qwell beside bin.
    folders.push_back(
        (program.parent_path().parent_path() / QWELL_RELATIVE_DATA_DIR).lexically_normal());
#endif
  }
#ifdef QWELL_DATA_DIR
  folders.emplace_back(QWELL_DATA_DIR);
#endif
  // Not the current folder: whatever lies where QWELL is started from is
  // not its help.
  return folders;
}

std::optional<fs::path> findHelpFile(std::string_view name, const std::vector<fs::path>& folders) {
  if (name.empty()) return std::nullopt;
  fs::path given(name);
  std::error_code error;
  if (given.has_parent_path() || given.is_absolute()) {
    if (fs::is_regular_file(given, error)) return given;
    return std::nullopt;
  }
  for (const fs::path& folder : folders) {
    fs::path candidate = folder / given;
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

}  // namespace qwell::platform
