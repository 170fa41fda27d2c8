// SPDX-License-Identifier: MIT

#include "files/file_reason.h"

#include <cerrno>
#include <cstring>

namespace qwell {

// Must be called right after the failed call, since a library call in between may change errno.
// The result is above 0, so it is never mistaken for REASON_NONE or for one of the negative
// reasons.
FileReason systemReason() {
  return errno > 0 ? errno : EIO;
}

// System numbers and QWELL's own reasons share one switch, which works because the own ones are
// negative. The action matters only for EACCES and ENOENT, where a failed write is put down to the
// folder and a failed read to the file.
std::string reasonSentence(FileReason reason, FileAction action) {
  bool reading = action == FileAction::Read;
  switch (reason) {
    case REASON_NOT_REGULAR:
    case ENXIO:  // a socket, or a device without its hardware
    case ENODEV:
      return "This is not a regular file.";
    case REASON_STOPPED:
      return "Stopped.";
    case REASON_WRITE_PROTECTED:
      return "The file is write-protected.";
    case REASON_NO_FILE_NAME:
      return "The name has no file name in it.";
    case REASON_NO_NEW_FILE_HERE:
      return std::string("The folder takes no new file: ") + std::strerror(ENOENT) + ".";
    case EACCES:
      return reading ? "The file may not be read." : "The folder is not writable.";
    case EPERM:
      return "The system does not allow it.";
    case EROFS:
      return "The disk is read-only.";
    case ENOSPC:
    case EDQUOT:
      return "The disk is full.";
    case EFBIG:
      return "The file is larger than this system allows.";
    case EISDIR:
      return "The file is a folder.";
    case ENOENT:
      return reading ? "The file does not exist." : "The folder does not exist.";
    case ENOTDIR:
      return "A part of the path is not a folder.";
    case ENAMETOOLONG:
      return "The name is too long.";
    case ELOOP:
      return "The name leads through too many links.";
    case EMFILE:
    case ENFILE:
      return "Too many files are open.";
    case ENOMEM:
      return "There is not enough memory.";
    case EBUSY:
    case ETXTBSY:
      return "The file is in use.";
    case EIO:
      return "The disk could not be read or written.";
    case EINTR:
    case ECANCELED:
      return "Stopped.";
    // REASON_NONE lands here too and would give "error number 0", so ask only after a failure.
    default:
      return "The system gave error number " + std::to_string(reason) + ".";
  }
}

}  // namespace qwell
