// SPDX-License-Identifier: MIT

#include "files/dictionary_save.h"

#include <cerrno>

#include "files/atomic_write.h"
#include "files/dictionary_file_name.h"
#include "files/dictionary_format.h"

namespace qwell {

namespace {

// Saves in two steps around the overwrite question. planDictionarySave settles the file name and
// whether to ask, or refuses at once; saveDictionaryFile then encodes the Dictionary and writes it
// under that name. Failures of both steps get their wording here.
UserMessage saveFailure(FileReason reason) {
  return withReason({"The dictionary could not be saved.", "Cannot Save File!", STYLE_STOP}, reason,
                    FileAction::Write);
}

}  // namespace

SavePlan planDictionarySave(FileSystem& fileSystem, std::string_view chosenPath) {
  std::optional<std::string> fileName = dictionaryFileName(chosenPath);
  if (!fileName) return {{}, false, saveFailure(REASON_NO_FILE_NAME)};
  // A folder or a device is never replaced, so no question is asked about it.
  FileReason kind = refusalToReplace(fileSystem, *fileName);
  // Only these two reasons end the plan; with any other the save goes on to the question.
  if (kind == EISDIR || kind == REASON_NOT_REGULAR) return {{}, false, saveFailure(kind)};
  // Looked up before the return moves the name away.
  bool there = fileSystem.exists(*fileName);
  return {std::move(*fileName), there, std::nullopt};
}

UserMessage overwriteFileQuestion() {
  return {"File already exists.  Do you wish to overwrite it?", "OVERWITE FILE?", STYLE_QUESTION};
}

UserMessage saveDictionaryFile(FileSystem& fileSystem, const std::string& fileName,
                               const Dictionary& dictionary, const ProgressReport& progress) {
  std::vector<char> bytes;
  encodeDictionary(dictionary, bytes);
  // Zero is success; QWELL's own negative reasons count as failures just as errno values do.
  if (FileReason reason = writeFileAtomically(fileSystem, fileName, bytes, progress))
    return saveFailure(reason);
  return {"Dictionary saved successfully.", "SAVED OKAY", STYLE_INFORMATION};
}

}  // namespace qwell
