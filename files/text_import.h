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
//
// All of it is done in one pass over the bytes: each byte is looked at once
// to end its line, end the line's text at a NUL, be normalised onto the
// running buffer and, as a kept blank or full stop, mark where a word or a
// sentence ends; the learner then takes each sentence as its words, and
// the steps of their chains are counted on a thread of their own.

#include <cstddef>
#include <span>

#include "engine/dictionary.h"
#include "engine/learning_tally.h"
#include "engine/link_counting.h"
#include "engine/normalising_buffer.h"
#include "files/file_reason.h"
#include "files/file_system.h"
#include "files/opened_file.h"

namespace qwell {

class TextImport {
 public:
  // With a tally, the lines read and what was learned and left out are
  // counted in it. The plan says how the links are counted.
  explicit TextImport(Dictionary& dictionary, LearningTally* tally = nullptr,
                      LinkCounting::Plan plan = LinkCounting::planForThisMachine());

  // Takes the next bytes of the text, in pieces of any size. Returns false
  // once a Ctrl-Z has ended the text; later bytes are ignored. The
  // Dictionary is whole again only once settled.
  bool take(std::span<const char> bytes);
  // Every sentence learned so far is in the Dictionary, whole, and in the
  // tally.
  void settle() { counting_.settle(); }
  // At the end of the text: the last line, then the rest of the buffer;
  // and settled.
  void finish();

 private:
  // Reads the bytes of the current line from `at` until its end, or until
  // `end` when the line goes on in the next bytes; returns where it stopped.
  const char* readLine(const char* at, const char* end);
  // The front trim of a line into an empty buffer, or one short of full:
  // its bytes up to the first word character are dropped. That character
  // drops a buffer one short of full, and the line goes on into the empty
  // one from there.
  const char* skipToWord(const char* at, const char* last);
  // Makes ready for a line: how many of its bytes count, where its first
  // character goes, and the joining blank when the buffer holds text.
  void startLine();
  // The line is read: the end trim, then every sentence before a full stop
  // is learned and what follows the last waits for the next line.
  void endLine();
  void dropRunningBuffer();

  LearningTally* tally_;
  // Ended after the buffer, which hands it steps up to its end.
  LinkCounting counting_;
  // What followed the last full stop, already normalised, and then the
  // current line normalised onto it as it is read.
  NormalisingBuffer buffer_;
  // The current line: bytes looked at, how many may count, whether it has
  // any byte, whether the rest is skipped (past its count or a NUL), and
  // whether it is still before its first word character, in the front
  // trim.
  std::size_t lineTaken_ = 0;
  std::size_t lineRoom_ = 0;
  bool lineHasBytes_ = false;
  bool lineCut_ = false;
  bool atFront_ = false;
  bool afterCarriageReturn_ = false;
  bool ended_ = false;
};

// The most importOpenedText reads at once: a piece.
inline constexpr std::size_t IMPORT_PIECE_SIZE = 64 * 1024;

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
// Between two pieces read, an ending signal that waits for the Dictionary
// to be whole (under a RecoveryHold) is acted on, the import settled first.
// The progress is reported after each piece, while the links of what was
// read may still be being counted: the report leaves the Dictionary alone.
// A read that fails part-way ends the import and keeps what was learned. A
// progress report that stops the import learns what was read up to there,
// the text waiting for its full stop too. With a tally, what was learned and
// what the Dictionary's limits left out are counted in it.
ImportOutcome importOpenedText(ReadableFile& file, Dictionary& dictionary,
                               const ProgressReport& progress = {}, LearningTally* tally = nullptr);

}  // namespace qwell
