#pragma once
// SPDX-License-Identifier: MIT
// A file system whose replaced files are then made to last by a step of its
// own: the web page's folder lives in memory and is written through to the
// browser's storage after each save. A failure of that step is the save's
// failure, with its reason.

#include <functional>

#include "files/forwarding_file_system.h"

namespace qwell {

class KeptFileSystem final : public ForwardingFileSystem {
 public:
  // `keep` writes the file at the path it is given to where it lasts; 0,
  // or the system error number that says why it could not.
  KeptFileSystem(FileSystem& real, std::function<int(const std::string& path)> keep)
      : ForwardingFileSystem(real), keep_(std::move(keep)) {}

  // The rename, then the step that keeps it; errno tells why either failed.
  bool renameOver(const std::string& from, const std::string& to) override;

 private:
  std::function<int(const std::string& path)> keep_;
};

}  // namespace qwell
