#pragma once
// SPDX-License-Identifier: MIT
// The unsaved Dictionary, kept when a signal ends QWELL (a hang-up, a
// shutdown): written as a new dictionary file of the state folder,
//   $XDG_STATE_HOME/qwell/talk.dic.2026-12-31T20-15-02.recovered.dic
// (~/.local/state/qwell/ without XDG_STATE_HOME; "untitled" for a
// Dictionary that came from no file), so that the next start can offer it.
//
//   prepareRecovery(dictionary);          // once the store is made
//   setRecoveryName("talk.dic");          // after each load or save
//   setRecoveryNeeded(unsaved);           // after each change, load or save
//   ...a signal handler: writeRecoveryFile();
//
// Everything a write needs is made beforehand: the write itself allocates
// nothing and takes no lock, so that a signal handler may run it.

#include <optional>
#include <string>
#include <string_view>

#include "engine/dictionary.h"

namespace qwell {

// The folder that recovery files go to, from XDG_STATE_HOME (when it is an
// absolute path) or HOME; nothing when neither says.
std::optional<std::string> recoveryFolder();

// A recovery file's name ends so.
inline constexpr std::string_view RECOVERY_SUFFIX = ".recovered.dic";

// Names the Dictionary that a signal is to keep, and where it goes (the
// folder above, when none is given). The folder is made when a file is
// written, not before.
void prepareRecovery(const Dictionary& dictionary,
                     std::optional<std::string> folder = recoveryFolder());
// The run no longer has that Dictionary (it is about to be released).
void forgetRecovery();

// The dictionary file that the Dictionary was last loaded from or saved
// to; its file name begins the recovery file's name. Empty: "untitled".
void setRecoveryName(std::string_view dictionaryPath);
// Whether the Dictionary holds changes that no file holds. A slot written
// since the Dictionary last forgot what it touched counts as a change too,
// so that a change not told yet (a line half way to its reply) is kept.
void setRecoveryNeeded(bool needed);

enum class RecoveryOutcome { NotNeeded, Written, Failed };

// Writes the Dictionary, when it holds unsaved changes, to a new recovery
// file: to a temporary file first, flushed to disk, then renamed to its
// name (folder 0700, file 0600). Once a run: later calls give what the
// first gave. Safe in a signal handler.
RecoveryOutcome writeRecoveryFile();
// The recovery file written, or an empty text.
const char* recoveryFilePath();
// Whether a write is under way right now (a handler that interrupted it
// must not start another).
bool recoveryUnderWay();
// Removes the temporary file of a write under way, which is then never
// finished: for a second signal that ends the program at once. Safe in a
// signal handler.
void abandonRecovery();

// The name a recovery file of `dictionaryName` (a file name, or empty)
// gets at `seconds` since 1970 in a zone `offset` seconds east of UTC.
std::string recoveryFileName(std::string_view dictionaryName, long long seconds, long offset);
// The dictionary file name a recovery file's name began with; "" for
// "untitled" and for a name that is no recovery file's.
std::string recoveredDictionaryName(std::string_view recoveryName);

}  // namespace qwell
