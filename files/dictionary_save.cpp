// SPDX-License-Identifier: MIT

#include "files/dictionary_save.h"

#include <cerrno>

#include "files/atomic_write.h"
#include "files/dictionary_file_name.h"
#include "files/dictionary_format.h"

namespace qwell {

// Settles the file name and turns down what cannot be replaced before anything is written. The
// plan's fileName, not the chosen path, is what saveDictionaryFile must get.
SavePlan planDictionarySave(FileSystem& fileSystem, std::string_view chosenPath) {
  std::optional<std::string> fileName = dictionaryFileName(chosenPath);
  if (!fileName) return {{}, false, SaveOutcome{SaveEnd::Refused, REASON_NO_FILE_NAME}};
  // A folder or a device is never replaced, so no question is asked about it.
  FileReason kind = refusalToReplace(fileSystem, *fileName);
  // Only these two reasons end the plan; another one does not stop it here.
  if (kind == EISDIR || kind == REASON_NOT_REGULAR)
    return {{}, false, SaveOutcome{SaveEnd::Refused, kind}};
  // Asked before the name is moved into the plan, which leaves *fileName unspecified.
  bool there = fileSystem.exists(*fileName);
  return {std::move(*fileName), there, std::nullopt};
}

SaveOutcome saveDictionaryFile(FileSystem& fileSystem, const std::string& fileName,
                               const Dictionary& dictionary, const ProgressReport& progress) {
  std::vector<char> bytes;
  encodeDictionary(dictionary, bytes);
  FileReason reason = writeFileAtomically(fileSystem, fileName, bytes, progress);
  if (reason == REASON_NONE) return {SaveEnd::Saved};
  // A stop is told apart from a failure, yet both carry their reason.
  return {reason == REASON_STOPPED ? SaveEnd::Stopped : SaveEnd::Failed, reason};
}

}  // namespace qwell
