#pragma once
// SPDX-License-Identifier: MIT
// The temporary file of the save under way, kept where a signal handler can
// find it: a signal that ends the program mid-save removes it, so that no
// half-written file is left beside the dictionary.

#include <csignal>
#include <string_view>

namespace qwell {

// Notes the temporary file that a save is writing; a path too long to note
// is not noted.
void notePendingTemporary(std::string_view path);
// The save has renamed or removed its temporary file.
void forgetPendingTemporary();
// Removes the noted file, if any, and forgets it. Safe in a signal handler.
void removePendingTemporary();

// Holds every signal back while it lives, so that a file is made and noted
// in one step that no signal can come between.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// For a program that handles no signals itself: each catchable signal that
// would end the program removes the pending temporary file first, then
// takes its course. Signals that are ignored or handled stay so. SIGXFSZ is
// ignored, so that a write past the file-size limit fails with EFBIG.
void removePendingTemporaryOnSignals();

}  // namespace qwell
