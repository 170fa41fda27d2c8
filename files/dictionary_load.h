#pragma once
// SPDX-License-Identifier: MIT
// The Open Dictionary command between its dialogs and message boxes:
//   OpenedFile opened = openFileToRead(fs, path);
//   if (opened.failure) show it and end;
//   if (loadAsksConfirmation(d)) show replaceDictionaryQuestion(), unless Yes end;
//   progress note "Loading Dictionary";
//   UserMessage done = loadOpenedDictionary(*opened.file, d); close the note;
//   show done.

#include <string>

#include "engine/dictionary.h"
#include "engine/user_message.h"
#include "files/file_system.h"
#include "files/opened_file.h"

namespace qwell {

// Whether loading asks before replacing: only when words are known.
bool loadAsksConfirmation(const Dictionary& dictionary);
UserMessage replaceDictionaryQuestion();

// Reads the whole file and replaces the Dictionary when the file is a whole,
// valid dictionary file; otherwise leaves it as it was. Returns the success
// notice, the refusal (every refused file: not a dictionary file QWELL can
// load) or the read failure, with its reason; a progress report that stops
// the load leaves the Dictionary as it was.
UserMessage loadOpenedDictionary(ReadableFile& file, Dictionary& dictionary,
                                 const ProgressReport& progress = {});

// Open and load without the question, as when a file is named at start-up.
UserMessage loadDictionaryFile(FileSystem& fileSystem, const std::string& path,
                               Dictionary& dictionary);

}  // namespace qwell
