// SPDX-License-Identifier: MIT

#include "files/atomic_write.h"

#include <algorithm>

#include "files/path_parts.h"

namespace qwell {

namespace {

constexpr std::size_t PIECE_SIZE = 64 * 1024;

bool writeInPieces(WritableFile& file, std::span<const char> bytes,
                   const ProgressReport& progress) {
  for (std::size_t done = 0; done < bytes.size();) {
    std::size_t piece = std::min(PIECE_SIZE, bytes.size() - done);
    if (!file.write(bytes.subspan(done, piece))) return false;
    done += piece;
    if (progress) progress(done, bytes.size());
  }
  return true;
}

}  // namespace

bool writeFileAtomically(FileSystem& fileSystem, const std::string& path,
                         std::span<const char> bytes, const ProgressReport& progress) {
  std::string target = fileSystem.resolveLinks(path);
  if (fileSystem.isWriteProtected(target)) return false;
  unsigned mode = fileSystem.permissionBits(target).value_or(fileSystem.newFilePermissionBits());

  std::string temporaryPath;
  auto file = fileSystem.createTemporary(folderOf(target), target.substr(fileNameStart(target)),
                                         temporaryPath);
  if (!file) return false;
  bool written =
      file->setPermissionBits(mode) && writeInPieces(*file, bytes, progress) && file->flushToDisk();
  bool closed = file->close();
  file.reset();
  if (written && closed && fileSystem.renameOver(temporaryPath, target)) return true;
  fileSystem.remove(temporaryPath);
  return false;
}

}  // namespace qwell
