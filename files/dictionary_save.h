#pragma once
// SPDX-License-Identifier: MIT
// The Save Dictionary command below its dialogs and message boxes:
//   SavePlan plan = planDictionarySave(fs, chosenPath);
//   if (plan.refusal) say why and end;
//   if (plan.asksConfirmation) ask, unless Yes end;
//   progress note "Saving Dictionary";
//   SaveOutcome done = saveDictionaryFile(fs, plan.fileName, d); close the note;
//   say how it ended.

#include <optional>
#include <string>
#include <string_view>

#include "engine/dictionary.h"
#include "files/file_reason.h"
#include "files/file_system.h"

namespace qwell {

// How a save ended; only Saved wrote the file, every other end left the old
// file (or none) where it was.
enum class SaveEnd {
  Saved,
  // Refused before any question: the chosen path names no file, or names a
  // folder or a device.
  Refused,
  Failed,
  // The progress report stopped the write.
  Stopped,
};

struct SaveOutcome {
  SaveEnd end;
  // Why nothing was written (REASON_STOPPED once stopped); REASON_NONE
  // after a save.
  FileReason reason = REASON_NONE;

  bool saved() const { return end == SaveEnd::Saved; }
  friend bool operator==(const SaveOutcome&, const SaveOutcome&) = default;
};

struct SavePlan {
  std::string fileName;   // dictionaryFileName of the chosen path
  bool asksConfirmation;  // a file of that name is there already
  // Set when the save is Refused, with the reason.
  std::optional<SaveOutcome> refusal;
};

SavePlan planDictionarySave(FileSystem& fileSystem, std::string_view chosenPath);

// Writes the Dictionary atomically (the old file stays whole on any
// failure). The Dictionary is not changed.
SaveOutcome saveDictionaryFile(FileSystem& fileSystem, const std::string& fileName,
                               const Dictionary& dictionary, const ProgressReport& progress = {});

}  // namespace qwell
