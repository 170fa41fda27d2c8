// SPDX-License-Identifier: MIT

#include "files/kept_file_system.h"

#include <cerrno>

namespace qwell {

// Reports a failed keeping step as a failed rename, though `to` is already replaced by then.
bool KeptFileSystem::renameOver(const std::string& from, const std::string& to) {
  if (!real().renameOver(from, to)) return false;
  // An empty `keep_` counts as success.
  int reason = keep_ ? keep_(to) : 0;
  if (reason == 0) return true;
  errno = reason;
  return false;
}

}  // namespace qwell
