#pragma once
// SPDX-License-Identifier: MIT
// The Open Dictionary command below its dialogs and message boxes:
//   OpenedFile opened = openFileToRead(fs, path);
//   if (opened.failure) say why and end;
//   if (loadAsksConfirmation(d)) ask, unless Yes end;
//   progress note "Loading Dictionary";
//   LoadOutcome done = loadOpenedDictionary(*opened.file, d); close the note;
//   say how it ended.

#include <string>

#include "engine/dictionary.h"
#include "files/file_reason.h"
#include "files/file_system.h"
#include "files/opened_file.h"

namespace qwell {

// How a load ended; only Loaded replaced the Dictionary, every other end
// left it as it was.
enum class LoadEnd {
  Loaded,
  // The file could not be opened, or is no regular file.
  CannotOpen,
  // The file was read whole and is no dictionary file QWELL can load.
  NotADictionary,
  ReadFailed,
  // The progress report stopped the load.
  Stopped,
};

struct LoadOutcome {
  LoadEnd end;
  // Why the file could not be opened or read (REASON_STOPPED once
  // stopped); REASON_NONE otherwise.
  FileReason reason = REASON_NONE;

  bool loaded() const { return end == LoadEnd::Loaded; }
  friend bool operator==(const LoadOutcome&, const LoadOutcome&) = default;
};

// Whether loading asks before replacing: only when words are known.
bool loadAsksConfirmation(const Dictionary& dictionary);

// Reads the whole file and replaces the Dictionary when the file is a whole,
// valid dictionary file; otherwise leaves it as it was. A progress report
// that stops the load leaves the Dictionary as it was.
LoadOutcome loadOpenedDictionary(ReadableFile& file, Dictionary& dictionary,
                                 const ProgressReport& progress = {});

// Open and load without the question, as when a file is named at start-up.
LoadOutcome loadDictionaryFile(FileSystem& fileSystem, const std::string& path,
                               Dictionary& dictionary);

}  // namespace qwell
