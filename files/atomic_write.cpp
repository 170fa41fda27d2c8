// SPDX-License-Identifier: MIT

#include "files/atomic_write.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include "files/path_parts.h"
#include "files/pending_temporary.h"

namespace qwell {

namespace {

// Replaces a file by building its successor beside it and renaming that into place.
// writeFileAtomically first follows links and gathers the target's facts, so that refusalOf can
// turn the request down before anything is created. fill then writes, flushes and closes the
// temporary file, and the rename happens only when all of that succeeded. The first failure met on
// the way is the one returned. refusalToReplace runs the same early checks alone.
constexpr std::size_t PIECE_SIZE = 64 * 1024;

FileReason writeInPieces(WritableFile& file, std::span<const char> bytes,
                         const ProgressReport& progress) {
  // Empty input skips the loop, so nothing is written and progress is not called. 150000 bytes go
  // out as 65536, 65536 and 18928.
  for (std::size_t done = 0; done < bytes.size();) {
    std::size_t piece = std::min(PIECE_SIZE, bytes.size() - done);
    if (!file.write(bytes.subspan(done, piece))) return systemReason();
    done += piece;
    // Asked after the last piece too, so a stop there still gives up the complete temporary file.
    if (progress && !progress(done, bytes.size())) return REASON_STOPPED;
  }
  return REASON_NONE;
}

// Why the file at `target` may not be replaced, or REASON_NONE.
FileReason refusalOf(FileSystem& fileSystem, const std::string& target, const FileFacts& facts) {
  if (facts.kind == FileKind::Folder) return EISDIR;
  if (facts.kind == FileKind::Other) return REASON_NOT_REGULAR;
  if (facts.kind == FileKind::Regular && fileSystem.isWriteProtected(target))
    return REASON_WRITE_PROTECTED;
  return REASON_NONE;
}

// Fills the new file, flushed to disk and closed; why not when it fails.
FileReason fill(WritableFile& file, const FileFacts& facts, unsigned mode,
                std::span<const char> bytes, const ProgressReport& progress) {
  // The result is not looked at: a refused change of owner does not fail the write. It comes
  // before the permission bits because changing a file's owner can clear some of them.
  if (facts.kind == FileKind::Regular) file.takeOwnership(facts.owner, facts.group);
  FileReason reason = REASON_NONE;
  if (!file.setPermissionBits(mode)) reason = systemReason();
  if (!reason) reason = writeInPieces(file, bytes, progress);
  if (!reason && !file.flushToDisk()) reason = systemReason();
  // Closes even after an earlier failure, but its own error counts only when there was none.
  if (!file.close() && !reason) reason = systemReason();
  return reason;
}

// Why the temporary file could not be made in `folder`. A folder that is
// there but answers that nothing is (a file system like /proc) is not
// called missing.
FileReason creationFailure(FileSystem& fileSystem, const std::string& folder) {
  FileReason reason = systemReason();
  if (reason == ENOENT && fileSystem.factsOf(folder).kind == FileKind::Folder)
    return REASON_NO_NEW_FILE_HERE;
  return reason;
}

}  // namespace

FileReason refusalToReplace(FileSystem& fileSystem, const std::string& path) {
  std::optional<std::string> target = fileSystem.resolveLinks(path);
  if (!target) return systemReason();
  return refusalOf(fileSystem, *target, fileSystem.factsOf(*target));
}

namespace {

constexpr unsigned OWNER_ONLY_BITS = 0600;

// Writes and renames as writeFileAtomically says; the new file gets `bits`
// when given, else the bits of the file it replaces or a new file's.
FileReason writeAtomically(FileSystem& fileSystem, const std::string& path,
                           std::span<const char> bytes, const ProgressReport& progress,
                           std::optional<unsigned> bits) {
  std::optional<std::string> resolved = fileSystem.resolveLinks(path);
  if (!resolved) return systemReason();
  const std::string& target = *resolved;
  FileFacts facts = fileSystem.factsOf(target);
  if (FileReason refused = refusalOf(fileSystem, target, facts)) return refused;
  unsigned mode = bits.value_or(
      facts.kind == FileKind::Regular ? facts.permissionBits : fileSystem.newFilePermissionBits());

  std::string temporaryPath;
  std::unique_ptr<WritableFile> file;
  {
    SignalsHeld held;
    file = fileSystem.createTemporary(folderOf(target), target.substr(fileNameStart(target)),
                                      temporaryPath);
    if (!file) return creationFailure(fileSystem, folderOf(target));
    notePendingTemporary(temporaryPath);
  }
  FileReason reason = fill(*file, facts, mode, bytes, progress);
  file.reset();
  if (!reason && !fileSystem.renameOver(temporaryPath, target)) reason = systemReason();
  if (reason) fileSystem.remove(temporaryPath);
  forgetPendingTemporary();
  return reason;
}

}  // namespace

FileReason writeFileAtomically(FileSystem& fileSystem, const std::string& path,
                               std::span<const char> bytes, const ProgressReport& progress) {
  return writeAtomically(fileSystem, path, bytes, progress, std::nullopt);
}

FileReason writePrivateFileAtomically(FileSystem& fileSystem, const std::string& path,
                                      std::span<const char> bytes) {
  return writeAtomically(fileSystem, path, bytes, {}, OWNER_ONLY_BITS);
}

}  // namespace qwell
