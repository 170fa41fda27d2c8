// SPDX-License-Identifier: MIT

#include "files/dictionary_load.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "files/dictionary_format.h"

namespace qwell {

namespace {

constexpr std::size_t PIECE_SIZE = 64 * 1024;

}  // namespace

OpenedFile openFileToRead(FileSystem& fileSystem, const std::string& path) {
  auto file = fileSystem.openForReading(path);
  if (!file) return {nullptr, systemReason()};
  switch (file->kind()) {
    case FileKind::Regular:
      return {std::move(file), REASON_NONE};
    case FileKind::Folder:
      return {nullptr, EISDIR};
    default:
      return {nullptr, REASON_NOT_REGULAR};
  }
}

bool loadAsksConfirmation(const Dictionary& dictionary) {
  return dictionary.wordCount() != 0;
}

LoadOutcome loadOpenedDictionary(ReadableFile& file, Dictionary& dictionary,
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
    if (got < 0) return {LoadEnd::ReadFailed, systemReason()};
    if (got == 0) break;
    size += std::size_t(got);
    if (progress && !progress(size, total)) return {LoadEnd::Stopped, REASON_STOPPED};
  }
  if (!readDictionaryFile({buffer.get(), size}, dictionary).accepted())
    return {LoadEnd::NotADictionary};
  return {LoadEnd::Loaded};
}

LoadOutcome loadDictionaryFile(FileSystem& fileSystem, const std::string& path,
                               Dictionary& dictionary) {
  OpenedFile opened = openFileToRead(fileSystem, path);
  if (opened.failure) return {LoadEnd::CannotOpen, opened.failure};
  return loadOpenedDictionary(*opened.file, dictionary);
}

}  // namespace qwell
