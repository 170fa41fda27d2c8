#pragma once
// SPDX-License-Identifier: MIT
// The few file operations QWELL needs, behind an interface so that tests can
// make any of them fail. A call that fails leaves errno telling why.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qwell {

enum class FileKind { Missing, Regular, Folder, Other };

class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // Reads up to into.size() bytes and returns how many; 0 at the end of the
  // file, -1 when the system could not read.
  virtual std::ptrdiff_t read(std::span<char> into) = 0;
  // The size of the file when it is known, for showing how far reading got.
  virtual std::optional<std::uint64_t> size() { return std::nullopt; }
  // What was opened: only a regular file is read, since a device, a FIFO
  // or a socket may never end or never deliver.
  virtual FileKind kind() { return FileKind::Regular; }
};

// Told how many bytes of a long read or write are done, after each piece;
// false stops the work there.
using ProgressReport = std::function<bool(std::uint64_t done, std::optional<std::uint64_t> total)>;

// What a save keeps of the file it replaces.
struct FileFacts {
  FileKind kind = FileKind::Missing;
  unsigned permissionBits = 0;
  unsigned owner = 0;
  unsigned group = 0;
};

// A regular file of a folder, and when it was last written (seconds since
// 1970).
struct FolderEntry {
  std::string name;
  std::int64_t modified = 0;
};

class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // Each returns false on failure. A write puts all the bytes or fails.
  virtual bool write(std::span<const char> bytes) = 0;
  virtual bool setPermissionBits(unsigned mode) = 0;
  // Gives the file this owner and group where the system allows it, or at
  // least the group; a refusal is no failure.
  virtual void takeOwnership(unsigned owner, unsigned group) = 0;
  virtual bool flushToDisk() = 0;
  virtual bool close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // nullptr when the file cannot be opened for reading. Opening never waits
  // (a FIFO without a writer, a device).
  virtual std::unique_ptr<ReadableFile> openForReading(const std::string& path) = 0;
  // Whether a file (or anything else) of that name is there.
  virtual bool exists(const std::string& path) = 0;
  // Whether an existing file refuses to be written by this user.
  virtual bool isWriteProtected(const std::string& path) = 0;
  // A new, empty file in `folder` that no other file shares a name with;
  // its path is put in `path`. nullptr when it cannot be made. The files
  // of the same hint that earlier saves left there, by processes that no
  // longer run, are removed first.
  virtual std::unique_ptr<WritableFile> createTemporary(const std::string& folder,
                                                        const std::string& nameHint,
                                                        std::string& path) = 0;
  // Puts `from` in the place of `to` in one step, replacing what was there.
  virtual bool renameOver(const std::string& from, const std::string& to) = 0;
  virtual bool remove(const std::string& path) = 0;
  // What a path names, links followed: Missing when nothing is there.
  virtual FileFacts factsOf(const std::string& path) = 0;
  // The bits a newly created file gets (the usual creation mode less the
  // process's mask).
  virtual unsigned newFilePermissionBits() = 0;
  // The file a path names once symbolic links are followed, so that a save
  // replaces the file and not the link; a dangling link gives the name it
  // points to. The path itself when it is no link; nothing when the links
  // cannot be followed (a loop, an unreadable link).
  virtual std::optional<std::string> resolveLinks(const std::string& path) = 0;
  // The regular files in a folder (links are not followed), in no order;
  // none when the folder cannot be read.
  virtual std::vector<FolderEntry> regularFilesIn(const std::string& folder) = 0;
};

// The file system of the machine.
FileSystem& systemFileSystem();

}  // namespace qwell
