// SPDX-License-Identifier: MIT

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "files/file_system.h"
#include "files/path_parts.h"

namespace qwell {

namespace {

// Linux follows at most 40 links in one path.
constexpr int MAX_LINK_STEPS = 40;

FileKind kindOf(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return FileKind::Regular;
  return S_ISDIR(info.st_mode) ? FileKind::Folder : FileKind::Other;
}

class PosixReadableFile final : public ReadableFile {
 public:
  explicit PosixReadableFile(int fd) : fd_(fd) {}
  ~PosixReadableFile() override { ::close(fd_); }

  std::ptrdiff_t read(std::span<char> into) override {
    for (;;) {
      ssize_t got = ::read(fd_, into.data(), into.size());
      if (got >= 0) return got;
      if (errno != EINTR) return -1;
    }
  }

  std::optional<std::uint64_t> size() override {
    struct stat info;
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return std::uint64_t(info.st_size);
  }

  FileKind kind() override {
    struct stat info;
    if (::fstat(fd_, &info) != 0) return FileKind::Other;
    return kindOf(info);
  }

 private:
  int fd_;
};

class PosixWritableFile final : public WritableFile {
 public:
  explicit PosixWritableFile(int fd) : fd_(fd) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool write(std::span<const char> bytes) override {
    while (!bytes.empty()) {
      ssize_t put = ::write(fd_, bytes.data(), bytes.size());
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      bytes = bytes.subspan(std::size_t(put));
    }
    return true;
  }
  bool setPermissionBits(unsigned mode) override { return ::fchmod(fd_, mode_t(mode)) == 0; }
  void takeOwnership(unsigned owner, unsigned group) override {
    // Only a privileged user may give a file away; any user may pass it to
    // one of their own groups.
    if (::fchown(fd_, uid_t(owner), gid_t(group)) != 0)
      (void)!::fchown(fd_, uid_t(-1), gid_t(group));
  }
  bool flushToDisk() override { return ::fsync(fd_) == 0; }
  bool close() override {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Makes a rename in `folder` last through a power cut; a folder that cannot
// be synced leaves the rename done all the same.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A temporary file is named ".<hint>.<process id>.XXXXXX", so that a later
// save can tell one whose maker no longer runs (killed in the middle of a
// save) from one that a running QWELL is still writing.
std::string temporaryPrefix(const std::string& nameHint) {
  // Kept short so that a long file name still leaves room in the folder entry.
  return "." + nameHint.substr(0, 200) + ".";
}

// The process that made a temporary file of that prefix, if `name` is one.
std::optional<pid_t> makerOf(std::string_view name, std::string_view prefix) {
  constexpr std::size_t UNIQUE_PART = 6;
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  std::size_t dot = name.find('.');
  if (dot == 0 || dot == std::string_view::npos || name.size() - dot - 1 != UNIQUE_PART ||
      name.substr(dot + 1).find('.') != std::string_view::npos)
    return std::nullopt;
  pid_t pid = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + dot, pid);
  if (error != std::errc() || end != name.data() + dot || pid <= 0) return std::nullopt;
  return pid;
}

bool processRuns(pid_t pid) {
  // EPERM: it runs, under another user.
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Removes the temporary files of `prefix` in `folder` whose makers are gone.
void removeStaleTemporaries(const std::string& folder, const std::string& prefix) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  int saved = errno;
  while (const dirent* entry = ::readdir(listing)) {
    std::optional<pid_t> maker = makerOf(entry->d_name, prefix);
    if (!maker || *maker == ::getpid() || processRuns(*maker)) continue;
    struct stat info;
    if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode))
      ::unlinkat(::dirfd(listing), entry->d_name, 0);
  }
  ::closedir(listing);
  errno = saved;
}

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<ReadableFile> openForReading(const std::string& path) override {
    // Without O_NONBLOCK a FIFO with no writer would hold the open for ever.
    // The flag changes nothing for a regular file, the only kind read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixReadableFile>(fd);
  }

  bool exists(const std::string& path) override {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
  }

  bool isWriteProtected(const std::string& path) override {
    return exists(path) && ::access(path.c_str(), W_OK) != 0;
  }

  std::unique_ptr<WritableFile> createTemporary(const std::string& folder,
                                                const std::string& nameHint,
                                                std::string& path) override {
    std::string prefix = temporaryPrefix(nameHint);
    removeStaleTemporaries(folder, prefix);
    std::string pattern = folder + "/" + prefix + std::to_string(::getpid()) + ".XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    path = pattern;
    return std::make_unique<PosixWritableFile>(fd);
  }

  bool renameOver(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    syncFolder(folderOf(to));
    return true;
  }

  bool remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }

  FileFacts factsOf(const std::string& path) override {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return {};
    return {kindOf(info), unsigned(info.st_mode & 07777), unsigned(info.st_uid),
            unsigned(info.st_gid)};
  }

  unsigned newFilePermissionBits() override {
    // umask can only be read by setting it; put it straight back.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~unsigned(mask);
  }

  std::optional<std::string> resolveLinks(const std::string& path) override {
    // Link by link, so that a dangling one still gives the name it points
    // to; as many steps as the system itself would take.
    std::string at = path;
    for (int step = 0; step <= MAX_LINK_STEPS; ++step) {
      struct stat info;
      if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
      char target[PATH_MAX];
      ssize_t length = ::readlink(at.c_str(), target, sizeof target);
      if (length < 0) return std::nullopt;
      if (length == 0 || std::size_t(length) == sizeof target) {
        errno = length == 0 ? ENOENT : ENAMETOOLONG;
        return std::nullopt;
      }
      std::string next(target, std::size_t(length));
      // A relative link is read from the folder that holds it.
      at = next.front() == '/' ? next : folderOf(at) + "/" + next;
    }
    errno = ELOOP;
    return std::nullopt;
  }

  std::vector<FolderEntry> regularFilesIn(const std::string& folder) override {
    std::vector<FolderEntry> found;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return found;
    while (const dirent* entry = ::readdir(listing)) {
      struct stat info;
      if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISREG(info.st_mode))
        found.push_back({entry->d_name, std::int64_t(info.st_mtime)});
    }
    ::closedir(listing);
    return found;
  }
};

}  // namespace

FileSystem& systemFileSystem() {
  static PosixFileSystem fileSystem;
  return fileSystem;
}

}  // namespace qwell
