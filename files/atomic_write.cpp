#include "files/atomic_write.h"

#include "files/path_parts.h"

namespace qwell {

bool writeFileAtomically(FileSystem& fileSystem, const std::string& path,
                         std::span<const char> bytes) {
  std::string target = fileSystem.resolveLinks(path);
  if (fileSystem.isWriteProtected(target)) return false;
  unsigned mode = fileSystem.permissionBits(target).value_or(fileSystem.newFilePermissionBits());

  std::string temporaryPath;
  auto file = fileSystem.createTemporary(folderOf(target), target.substr(fileNameStart(target)),
                                         temporaryPath);
  if (!file) return false;
  bool written = file->setPermissionBits(mode) && file->write(bytes) && file->flushToDisk();
  bool closed = file->close();
  file.reset();
  if (written && closed && fileSystem.renameOver(temporaryPath, target)) return true;
  fileSystem.remove(temporaryPath);
  return false;
}

}  // namespace qwell
