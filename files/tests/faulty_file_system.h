#pragma once
// SPDX-License-Identifier: MIT
// A file system for tests that passes every call to another one and fails
// exactly where it is told to: at a byte of writing or reading, at setting
// the permission bits, at the flush, the close or the rename, or at making
// the temporary file. Each fault leaves errno as the system would: a full
// disk for a write, an input/output error for the rest.

#include <cstddef>
#include <optional>

#include "files/forwarding_file_system.h"

namespace qwell {

struct FaultPlan {
  // The write that would carry the byte at this position puts the bytes
  // before it and fails (a full disk).
  std::optional<std::size_t> failWriteAtByte;
  // The read that would deliver the byte at this position fails.
  std::optional<std::size_t> failReadAtByte;
  bool failCreate = false;
  bool failPermissions = false;
  bool failFlush = false;
  bool failClose = false;
  bool failRename = false;
};

class FaultyFileSystem final : public ForwardingFileSystem {
 public:
  FaultyFileSystem(FileSystem& real, FaultPlan plan) : ForwardingFileSystem(real), plan_(plan) {}

  std::unique_ptr<ReadableFile> openForReading(const std::string& path) override;
  std::unique_ptr<WritableFile> createTemporary(const std::string& folder,
                                                const std::string& nameHint,
                                                std::string& path) override;
  bool renameOver(const std::string& from, const std::string& to) override;

 private:
  FaultPlan plan_;
};

}  // namespace qwell
