#pragma once
// SPDX-License-Identifier: MIT
// Learning from a plain text file. A line ends at a carriage return (a line
// feed right after it belongs to it) or at a lone line feed; a Ctrl-Z ends
// the text. A line counts with its first 255 characters. Each line is added
// to a running buffer, after a blank, and the buffer is normalised; every
// piece before a "." is learned as a sentence, and what follows the last "."
// waits for the next line. A buffer that fills up without a "." is dropped
// unlearned (at 255 characters, or at 254 once a line with words can no
// longer join it). The rest is learned at the end of the text.

#include <span>

#include "engine/dictionary.h"
#include "engine/learning_tally.h"
#include "engine/short_string.h"
#include "files/file_reason.h"
#include "files/file_system.h"
#include "files/opened_file.h"

namespace qwell {

class TextImport {
 public:
  // With a tally, the lines read and what was learned and left out are
  // counted in it.
  explicit TextImport(Dictionary& dictionary, LearningTally* tally = nullptr)
      : dictionary_(dictionary), tally_(tally) {}

  // Takes the next bytes of the text, in pieces of any size. Returns false
  // once a Ctrl-Z has ended the text; later bytes are ignored.
  bool take(std::span<const char> bytes);
  // At the end of the text: the last line, then the rest of the buffer.
  void finish();

 private:
  // A line of at most 255 characters joins the running buffer.
  void endLine(std::string_view line);

  void dropRunningBuffer();

  Dictionary& dictionary_;
  LearningTally* tally_;
  ShortString line_;
  ShortString running_;
  bool afterCarriageReturn_ = false;
  bool ended_ = false;
};

// How an import ended. Whatever the end, what was read was learned.
enum class ImportEnd {
  Imported,
  // A read failed part-way.
  ReadFailed,
  // The progress report stopped the import.
  Stopped,
};

struct ImportOutcome {
  ImportEnd end;
  // Why the file was not read to its end (REASON_STOPPED once stopped);
  // REASON_NONE otherwise.
  FileReason reason = REASON_NONE;

  friend bool operator==(const ImportOutcome&, const ImportOutcome&) = default;
};

// The Import Text File command below its dialog and its message boxes:
//   OpenedFile opened = openFileToRead(fs, path);
//   if (opened.failure) say why and end;
//   progress note "Importing Text";
//   ImportOutcome done = importOpenedText(*opened.file, d, report, &tally);
//   close the note; say how it ended, then what the tally left out.
// A read that fails part-way ends the import and keeps what was learned. A
// progress report that stops the import learns what was read up to there,
// the text waiting for its full stop too. With a tally, what was learned and
// what the Dictionary's limits left out are counted in it.
ImportOutcome importOpenedText(ReadableFile& file, Dictionary& dictionary,
                               const ProgressReport& progress = {}, LearningTally* tally = nullptr);

}  // namespace qwell
