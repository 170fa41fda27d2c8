#pragma once
// SPDX-License-Identifier: MIT
// Why a file could not be read or written, in the plain words shown on the
// line under a failure message. The one place where system error numbers
// become sentences.

#include <string>
#include <string_view>

namespace qwell {

// A system error number (errno), or one of QWELL's own reasons below.
using FileReason = int;
inline constexpr FileReason REASON_NONE = 0;
// A device, a FIFO, a socket: nothing QWELL may read or write as a file.
inline constexpr FileReason REASON_NOT_REGULAR = -1;
// The user, or a request to close, stopped the work.
inline constexpr FileReason REASON_STOPPED = -2;
// The file is there and this user may not write it.
inline constexpr FileReason REASON_WRITE_PROTECTED = -3;
// A save name such as "sub/", "." or "..": no file name is left in it.
inline constexpr FileReason REASON_NO_FILE_NAME = -4;
// The folder is there, yet the system says that no file can be made in it
// (as in /proc, which answers "No such file or directory").
inline constexpr FileReason REASON_NO_NEW_FILE_HERE = -5;

// errno after a failed call; an input/output error when it says nothing.
FileReason systemReason();

enum class FileAction { Read, Write };

// The sentence for `reason` when a file was being read or written.
std::string reasonSentence(FileReason reason, FileAction action);

}  // namespace qwell
