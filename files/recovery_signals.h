#pragma once
// SPDX-License-Identifier: MIT
// The signals that end QWELL without its window (SIGHUP, SIGTERM, SIGINT,
// SIGQUIT) keep the unsaved Dictionary first, as a recovery file, and say so
// in one line on standard error; then they take their course. A second
// signal ends the program at once. While the Dictionary is being changed a
// signal waits for the change to finish, so that the file holds a whole one.

#include <string_view>

namespace qwell {

void keepUnsavedChangesOnSignals();

// Around a change to the Dictionary (a line learned, a file loaded): a
// signal in between waits for the end.
void beginDictionaryChange();
void endDictionaryChange();
// Whether a change is under way: a handler must not write the Dictionary
// now. Safe in a signal handler.
bool dictionaryChangeUnderWay();

class RecoveryHold {
 public:
  RecoveryHold() { beginDictionaryChange(); }
  ~RecoveryHold() { endDictionaryChange(); }
  RecoveryHold(const RecoveryHold&) = delete;
  RecoveryHold& operator=(const RecoveryHold&) = delete;
};

// A moment inside a long change (an import between two pieces) where the
// Dictionary is whole: a signal that waited is acted on here.
void recoverySteadyPoint();
// Whether an ending signal waits for such a moment.
bool recoverySignalWaiting();

// What the line on standard error says before the recovery file's path,
// and when it could not be written.
inline constexpr std::string_view RECOVERY_KEPT = "the unsaved changes were kept in ";
inline constexpr std::string_view RECOVERY_LOST =
    "the unsaved changes could not be kept in the state folder";

// Writes the recovery file when that is not done yet, then says on `fd`
// where it went ("qwell: " and RECOVERY_KEPT with the path), or that it
// could not be written; nothing when none was needed. Safe in a signal
// handler.
void sayWhereRecoveryWent(int fd);

}  // namespace qwell
