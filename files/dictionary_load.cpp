// SPDX-License-Identifier: MIT

#include "files/dictionary_load.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "files/dictionary_format.h"
#include "files/file_reason.h"

namespace qwell {

namespace {

const UserMessage NOT_A_DICTIONARY{"This is not a QWELL v1.0 dictionary file.", "Cannot Load File!",
                                   STYLE_STOP};
const UserMessage CANNOT_FIND{"Cannot find file.", "Cannot Load File!", STYLE_STOP};
const UserMessage CANNOT_READ{"Cannot read the file.", "Cannot Load File!", STYLE_STOP};
constexpr std::size_t PIECE_SIZE = 64 * 1024;

const UserMessage LOADED{"Dictionary loaded successfully.", "LOADED OKAY", STYLE_INFORMATION};

}  // namespace

OpenedFile openFileToRead(FileSystem& fileSystem, const std::string& path) {
  auto file = fileSystem.openForReading(path);
  if (!file) {
    FileReason reason = systemReason();
    // The sentence itself says that nothing is there.
    if (reason == ENOENT) return {nullptr, CANNOT_FIND};
    return {nullptr, withReason(CANNOT_FIND, reason, FileAction::Read)};
  }
  switch (file->kind()) {
    case FileKind::Regular:
      return {std::move(file), std::nullopt};
    case FileKind::Folder:
      return {nullptr, withReason(CANNOT_FIND, EISDIR, FileAction::Read)};
    default:
      return {nullptr, withReason(CANNOT_FIND, REASON_NOT_REGULAR, FileAction::Read)};
  }
}

bool loadAsksConfirmation(const Dictionary& dictionary) {
  return dictionary.wordCount() != 0;
}

UserMessage replaceDictionaryQuestion() {
  return {"Are you sure you wish to overwrite the current dectionary?",
          "REPLACE CURRENT DICTIONARY?", STYLE_QUESTION};
}

UserMessage loadOpenedDictionary(ReadableFile& file, Dictionary& dictionary,
                                 const ProgressReport& progress) {
  // No dictionary is longer than this; what follows is trailing and unread.
  // Left unset: every byte is written before it is read (the web page's
  // library has no make_unique_for_overwrite).
  std::unique_ptr<char[]> buffer(new char[MAX_DICTIONARY_FILE_SIZE]);
  std::optional<std::uint64_t> total = progress ? file.size() : std::nullopt;
  std::size_t size = 0;
  while (size < MAX_DICTIONARY_FILE_SIZE) {
    // In pieces, so that progress can be shown.
    std::size_t piece = std::min(PIECE_SIZE, MAX_DICTIONARY_FILE_SIZE - size);
    std::ptrdiff_t got = file.read({buffer.get() + size, piece});
    if (got < 0) return withReason(CANNOT_READ, systemReason(), FileAction::Read);
    if (got == 0) break;
    size += std::size_t(got);
    if (progress && !progress(size, total))
      return withReason(CANNOT_READ, REASON_STOPPED, FileAction::Read);
  }
  if (!readDictionaryFile({buffer.get(), size}, dictionary).accepted()) return NOT_A_DICTIONARY;
  return LOADED;
}

UserMessage loadDictionaryFile(FileSystem& fileSystem, const std::string& path,
                               Dictionary& dictionary) {
  OpenedFile opened = openFileToRead(fileSystem, path);
  if (opened.failure) return *opened.failure;
  return loadOpenedDictionary(*opened.file, dictionary);
}

}  // namespace qwell
