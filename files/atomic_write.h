#pragma once
// SPDX-License-Identifier: MIT

#include <span>
#include <string>

#include "files/file_system.h"

namespace qwell {

// Writes the bytes to a temporary file beside `path`, flushes it to disk and
// renames it over `path`, so that `path` holds either its old contents or
// all the new bytes. An existing file keeps its permission bits (a new one
// gets the usual ones), and a symbolic link is followed, not replaced. On
// any failure the temporary file is removed and false returned; a
// write-protected file is not replaced.
// The bytes go out in pieces, each reported to `progress`.
bool writeFileAtomically(FileSystem& fileSystem, const std::string& path,
                         std::span<const char> bytes, const ProgressReport& progress = {});

}  // namespace qwell
