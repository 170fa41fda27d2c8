#pragma once
// SPDX-License-Identifier: MIT
// A file system that passes every call to another one: the base of those
// that change a few of the calls (a step after each save, faults for tests).

#include "files/file_system.h"

namespace qwell {

class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& real) : real_(real) {}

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
  bool renameOver(const std::string& from, const std::string& to) override {
    return real_.renameOver(from, to);
  }
  bool remove(const std::string& path) override { return real_.remove(path); }
  FileFacts factsOf(const std::string& path) override { return real_.factsOf(path); }
  unsigned newFilePermissionBits() override { return real_.newFilePermissionBits(); }
  std::optional<std::string> resolveLinks(const std::string& path) override {
    return real_.resolveLinks(path);
  }
  std::vector<FolderEntry> regularFilesIn(const std::string& folder) override {
    return real_.regularFilesIn(folder);
  }

 protected:
  FileSystem& real() { return real_; }

 private:
  FileSystem& real_;
};

}  // namespace qwell
