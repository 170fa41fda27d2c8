#pragma once
// SPDX-License-Identifier: MIT
// Where the help engine looks for a help file named without a folder:
// beside the program file, in the data folder of the prefix the program is
// installed under (bin/../share/qwell) and in the data folder the build was
// configured for, in this order; never in the current folder.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace qwell::platform {

std::vector<std::filesystem::path> defaultHelpFolders();

// The first file of that name in the folders. A name with a folder in it
// is taken as it stands.
std::optional<std::filesystem::path> findHelpFile(
    std::string_view name, const std::vector<std::filesystem::path>& folders);

}  // namespace qwell::platform
