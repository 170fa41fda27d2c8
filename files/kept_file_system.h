#pragma once
// SPDX-License-Identifier: MIT
// A file system whose replaced files are then made to last by a step of its
// own: the web page's folder lives in memory and is written through to the
// browser's storage after each save. A failure of that step is the save's
// failure, with its reason.

#include <functional>

#include "files/file_system.h"

namespace qwell {

class KeptFileSystem final : public FileSystem {
 public:
  // `keep` writes what changed to where it lasts; 0, or the system error
  // number that says why it could not.
  KeptFileSystem(FileSystem& real, std::function<int()> keep)
      : real_(real), keep_(std::move(keep)) {}

  std::unique_ptr<ReadableFile> openForReading(const std::string& path) override {
    return real_.openForReading(path);
  }
  bool exists(const std::string& path) override { return real_.exists(path); }
  bool isWriteProtected(const std::string& path) override { return real_.isWriteProtected(path); }
  std::unique_ptr<WritableFile> createTemporary(const std::string& folder,
                                                const std::string& nameHint,
                                                std::string& path) override {
    return real_.createTemporary(folder, nameHint, path);
  }
  // The rename, then the step that keeps it; errno tells why either failed.
  bool renameOver(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override { return real_.remove(path); }
  FileFacts factsOf(const std::string& path) override { return real_.factsOf(path); }
  unsigned newFilePermissionBits() override { return real_.newFilePermissionBits(); }
  std::optional<std::string> resolveLinks(const std::string& path) override {
    return real_.resolveLinks(path);
  }

 private:
  FileSystem& real_;
  std::function<int()> keep_;
};

}  // namespace qwell
