// SPDX-License-Identifier: MIT

#include "files/tests/faulty_file_system.h"

#include <algorithm>
#include <cerrno>

namespace qwell {

namespace {

// Wraps a real file system so that chosen steps fail as a system call would, with errno set and a
// failure value returned. FaultyFileSystem hands out wrapped files, and each checks the plan
// before or after passing a call on to the real file. Byte faults count what has gone through so
// far, so they strike at the same offset however the caller cuts its reads and writes.
template <typename Result>
Result failWith(int error, Result result) {
  errno = error;
  return result;
}

class FaultyReadableFile final : public ReadableFile {
 public:
  FaultyReadableFile(std::unique_ptr<ReadableFile> real, std::optional<std::size_t> failAt)
      : real_(std::move(real)), failAt_(failAt) {}

  std::ptrdiff_t read(std::span<char> into) override {
    if (failAt_) {
      if (delivered_ >= *failAt_) return failWith(EIO, -1);
      // The read is cut to end at the fault: with the fault at 30, a first read of 4096 gives at
      // most 30 bytes and the next one fails.
      into = into.first(std::min(into.size(), *failAt_ - delivered_));
    }
    std::ptrdiff_t got = real_->read(into);
    if (got > 0) delivered_ += std::size_t(got);
    return got;
  }
  std::optional<std::uint64_t> size() override { return real_->size(); }
  FileKind kind() override { return real_->kind(); }

 private:
  std::unique_ptr<ReadableFile> real_;
  std::optional<std::size_t> failAt_;
  std::size_t delivered_ = 0;
};

class FaultyWritableFile final : public WritableFile {
 public:
  FaultyWritableFile(std::unique_ptr<WritableFile> real, const FaultPlan& plan)
      : real_(std::move(real)), plan_(plan) {}

  bool write(std::span<const char> bytes) override {
    if (plan_.failWriteAtByte && written_ + bytes.size() > *plan_.failWriteAtByte) {
      // The part before the fault still reaches the disk, as when a disk fills up. With 7 bytes
      // written and the fault at 10, a write of 7 puts down 3 and then fails.
      std::size_t room = *plan_.failWriteAtByte - std::min(written_, *plan_.failWriteAtByte);
      real_->write(bytes.first(room));
      written_ += room;
      return failWith(ENOSPC, false);
    }
    written_ += bytes.size();
    return real_->write(bytes);
  }
  bool setPermissionBits(unsigned mode) override {
    if (plan_.failPermissions) return failWith(EPERM, false);
    return real_->setPermissionBits(mode);
  }
  void takeOwnership(unsigned owner, unsigned group) override {
    real_->takeOwnership(owner, group);
  }
  bool flushToDisk() override {
    if (plan_.failFlush) return failWith(EIO, false);
    return real_->flushToDisk();
  }
  bool close() override {
    // The real file is closed even when failure is to be reported, so the descriptor is not
    // leaked.
    bool closed = real_->close();
    if (plan_.failClose) return failWith(EIO, false);
    return closed;
  }

 private:
  std::unique_ptr<WritableFile> real_;
  // Held by reference, so the plan must outlive the file.
  const FaultPlan& plan_;
  std::size_t written_ = 0;
};

}  // namespace

std::unique_ptr<ReadableFile> FaultyFileSystem::openForReading(const std::string& path) {
  auto file = real().openForReading(path);
  if (!file) return nullptr;
  return std::make_unique<FaultyReadableFile>(std::move(file), plan_.failReadAtByte);
}

std::unique_ptr<WritableFile> FaultyFileSystem::createTemporary(const std::string& folder,
                                                                const std::string& nameHint,
                                                                std::string& path) {
  // Fails before the real call, so no file is created and path stays as it was.
  if (plan_.failCreate) return failWith(EACCES, nullptr);
  auto file = real().createTemporary(folder, nameHint, path);
  if (!file) return nullptr;
  return std::make_unique<FaultyWritableFile>(std::move(file), plan_);
}

bool FaultyFileSystem::renameOver(const std::string& from, const std::string& to) {
  // The real rename is not made, so the temporary file is still there for the caller to remove.
  if (plan_.failRename) return failWith(EIO, false);
  return real().renameOver(from, to);
}

}  // namespace qwell
