#pragma once
// SPDX-License-Identifier: MIT
// The Save Dictionary command between its dialogs and message boxes:
//   SavePlan plan = planDictionarySave(fs, chosenPath);
//   if (plan.asksConfirmation) show overwriteFileQuestion(), unless Yes end;
//   progress note "Saving Dictionary";
//   UserMessage done = saveDictionaryFile(fs, plan.fileName, d); close the note;
//   show done.

#include <optional>
#include <string>
#include <string_view>

#include "engine/dictionary.h"
#include "engine/user_message.h"
#include "files/file_system.h"

namespace qwell {

struct SavePlan {
  std::string fileName;   // dictionaryFileName of the chosen path
  bool asksConfirmation;  // a file of that name is there already
  // Set when the chosen path names no file (see dictionaryFileName), or
  // names a folder or a device: the save is refused with this, before any
  // question.
  std::optional<UserMessage> refusal;
};

SavePlan planDictionarySave(FileSystem& fileSystem, std::string_view chosenPath);
UserMessage overwriteFileQuestion();

// Writes the Dictionary atomically (the old file stays whole on any
// failure) and returns the success notice or the failure. The Dictionary is
// not changed.
UserMessage saveDictionaryFile(FileSystem& fileSystem, const std::string& fileName,
                               const Dictionary& dictionary, const ProgressReport& progress = {});

}  // namespace qwell
