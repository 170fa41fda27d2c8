#pragma once
// SPDX-License-Identifier: MIT

#include <span>
#include <string>

#include "files/file_reason.h"
#include "files/file_system.h"

namespace qwell {

// Why writeFileAtomically would refuse `path` before writing a byte (a
// target that is no regular file or is write-protected, links that cannot
// be followed), so that a command can say so before it asks anything;
// REASON_NONE when the write may go ahead.
FileReason refusalToReplace(FileSystem& fileSystem, const std::string& path);

// Writes the bytes to a temporary file beside `path`, flushes it to disk and
// renames it over `path`, so that `path` holds either its old contents or
// all the new bytes. An existing file keeps its permission bits, its group
// and, where the system lets us, its owner (a new one gets the usual bits).
// A symbolic link is followed, a dangling one too, and stays a link. Only a
// regular file is replaced: a folder, a device, a FIFO or a socket is left
// alone, and so is a write-protected file.
// The bytes go out in pieces, each reported to `progress`, which may stop
// the write. Returns REASON_NONE, or why nothing was written; on any
// failure the temporary file is removed.
FileReason writeFileAtomically(FileSystem& fileSystem, const std::string& path,
                               std::span<const char> bytes, const ProgressReport& progress = {});

// The same for a file that only its owner may read or write: it ends with
// the bits 0600, whatever bits a file it replaces had.
FileReason writePrivateFileAtomically(FileSystem& fileSystem, const std::string& path,
                                      std::span<const char> bytes);

}  // namespace qwell
