#pragma once
// SPDX-License-Identifier: MIT
// The recovery files at the next start: the folder is tidied (files older
// than 30 days go, and no more than the 10 newest stay), and the newest
// file not offered yet is offered, once. The record of what was offered is
// the file "offered" in the folder, one name a line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/file_system.h"

namespace qwell {

inline constexpr std::int64_t RECOVERY_KEPT_SECONDS = 30 * 24 * 60 * 60;
inline constexpr std::size_t RECOVERY_FILES_KEPT = 10;
inline constexpr std::string_view RECOVERY_RECORD = "offered";

// Removes the recovery files of `folder` older than 30 days as of `now`
// (seconds since 1970), and those beyond the newest 10; gives the rest,
// the newest first.
std::vector<FolderEntry> tidyRecoveryFolder(FileSystem& fileSystem, const std::string& folder,
                                            std::int64_t now);

// Tidies `folder` and gives the path of the newest recovery file that was
// never offered, noting it as offered; nothing when there is none.
std::optional<std::string> takeRecoveryToOffer(FileSystem& fileSystem, const std::string& folder,
                                               std::int64_t now);

}  // namespace qwell
