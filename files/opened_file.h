#pragma once
// SPDX-License-Identifier: MIT

#include <memory>
#include <string>

#include "files/file_reason.h"
#include "files/file_system.h"

namespace qwell {

// A file opened for a command, or why it could not be opened: nothing of
// that name is there (ENOENT), it cannot be opened, or it is no regular file
// (EISDIR, REASON_NOT_REGULAR). A failure ends the command.
struct OpenedFile {
  std::unique_ptr<ReadableFile> file;
  // REASON_NONE when the file is open.
  FileReason failure = REASON_NONE;
};

OpenedFile openFileToRead(FileSystem& fileSystem, const std::string& path);

}  // namespace qwell
