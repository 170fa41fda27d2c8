#pragma once
// SPDX-License-Identifier: MIT
// Temporary folders and in-memory files for the tests of the file layer.

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "files/file_system.h"

namespace qwell::testing {

// A fresh folder under the system's temporary folder, removed with its
// files (not subfolders) at the end of the test.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/qwell-files-XXXXXX";
    path_ = ::mkdtemp(pattern.data()) ? pattern : "";
  }
  ~TemporaryFolder() {
    for (const std::string& name : names()) ::unlink((path_ + "/" + name).c_str());
    ::rmdir(path_.c_str());
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  // The names in the folder, sorted, without "." and "..".
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    if (DIR* dir = ::opendir(path_.c_str())) {
      while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") found.push_back(name);
      }
      ::closedir(dir);
    }
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  std::string path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string asString(const std::vector<char>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// Bytes served from memory in reads of at most `piece` bytes, failing once
// `failAt` bytes have been served when that is given.
class MemoryFile final : public ReadableFile {
 public:
  explicit MemoryFile(std::string bytes, std::size_t piece = 1 << 16,
                      std::size_t failAt = std::string::npos)
      : bytes_(std::move(bytes)), piece_(piece), failAt_(failAt) {}

  std::ptrdiff_t read(std::span<char> into) override {
    if (at_ >= failAt_) {
      errno = EIO;
      return -1;
    }
    std::size_t n = std::min({into.size(), piece_, bytes_.size() - at_, failAt_ - at_});
    std::copy_n(bytes_.data() + at_, n, into.data());
    at_ += n;
    return std::ptrdiff_t(n);
  }

 private:
  std::string bytes_;
  std::size_t piece_;
  std::size_t failAt_;
  std::size_t at_ = 0;
};

}  // namespace qwell::testing
