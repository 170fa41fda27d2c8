#pragma once
// SPDX-License-Identifier: MIT

#include <memory>
#include <optional>
#include <string>

#include "engine/user_message.h"
#include "files/file_system.h"

namespace qwell {

// A file opened for a command, or the "Cannot find file." failure that ends
// the command when it cannot be opened or is no regular file, with the
// reason on a line below (none when nothing of that name is there).
struct OpenedFile {
  std::unique_ptr<ReadableFile> file;
  std::optional<UserMessage> failure;
};

OpenedFile openFileToRead(FileSystem& fileSystem, const std::string& path);

}  // namespace qwell
