// SPDX-License-Identifier: MIT

#include "files/recovery_folder.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "files/atomic_write.h"
#include "files/recovery_file.h"

namespace qwell {

namespace {

// The record is a few hundred bytes; a longer one is read as far as this.
constexpr std::size_t MAX_RECORD_SIZE = 64 * 1024;

std::vector<std::string> readRecord(FileSystem& fileSystem, const std::string& path) {
  std::vector<std::string> names;
  std::unique_ptr<ReadableFile> file = fileSystem.openForReading(path);
  if (!file || file->kind() != FileKind::Regular) return names;
  std::string text;
  std::array<char, 4096> piece;
  while (text.size() < MAX_RECORD_SIZE) {
    std::ptrdiff_t got = file->read(piece);
    if (got <= 0) break;
    text.append(piece.data(), std::size_t(got));
  }
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    names.push_back(text.substr(start, end - start));
  return names;
}

}  // namespace

std::vector<FolderEntry> tidyRecoveryFolder(FileSystem& fileSystem, const std::string& folder,
                                            std::int64_t now) {
  std::vector<FolderEntry> files;
  for (FolderEntry& entry : fileSystem.regularFilesIn(folder)) {
    if (!entry.name.ends_with(RECOVERY_SUFFIX) || entry.name.front() == '.') continue;
    if (now - entry.modified > RECOVERY_KEPT_SECONDS)
      fileSystem.remove(folder + "/" + entry.name);
    else
      files.push_back(std::move(entry));
  }
  // Newest first; the name decides between files of the same second.
  std::sort(files.begin(), files.end(), [](const FolderEntry& a, const FolderEntry& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.name > b.name;
  });
  while (files.size() > RECOVERY_FILES_KEPT) {
    fileSystem.remove(folder + "/" + files.back().name);
    files.pop_back();
  }
  return files;
}

std::optional<std::string> takeRecoveryToOffer(FileSystem& fileSystem, const std::string& folder,
                                               std::int64_t now) {
  std::vector<FolderEntry> files = tidyRecoveryFolder(fileSystem, folder, now);
  if (files.empty()) return std::nullopt;
  std::string recordPath = folder + "/" + std::string(RECOVERY_RECORD);
  std::vector<std::string> offered = readRecord(fileSystem, recordPath);
  auto wasOffered = [&offered](const std::string& name) {
    return std::find(offered.begin(), offered.end(), name) != offered.end();
  };
  auto next = std::find_if(files.begin(), files.end(),
                           [&](const FolderEntry& entry) { return !wasOffered(entry.name); });
  if (next == files.end()) return std::nullopt;

  // The record names the files still there, so that it never grows.
  std::string record;
  for (const FolderEntry& entry : files)
    if (wasOffered(entry.name) || &entry == &*next) record += entry.name + "\n";
  // A record that cannot be written offers the file again next time. Its
  // names are as private as the files.
  (void)writePrivateFileAtomically(fileSystem, recordPath, record);
  return folder + "/" + next->name;
}

}  // namespace qwell
