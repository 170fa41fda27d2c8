// SPDX-License-Identifier: MIT

#include "files/dictionary_save.h"

#include "files/atomic_write.h"
#include "files/dictionary_file_name.h"
#include "files/dictionary_format.h"

namespace qwell {

SavePlan planDictionarySave(FileSystem& fileSystem, std::string_view chosenPath) {
  std::optional<std::string> fileName = dictionaryFileName(chosenPath);
  if (!fileName) {
    return {{},
            false,
            UserMessage{"The dictionary could not be saved.\nThe name has no file name in it.",
                        "Cannot Save File!", STYLE_STOP}};
  }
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
  if (FileReason reason = writeFileAtomically(fileSystem, fileName, bytes, progress)) {
    return withReason({"The dictionary could not be saved.", "Cannot Save File!", STYLE_STOP},
                      reason, FileAction::Write);
  }
  return {"Dictionary saved successfully.", "SAVED OKAY", STYLE_INFORMATION};
}

}  // namespace qwell
