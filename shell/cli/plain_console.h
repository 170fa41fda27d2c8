#pragma once
// SPDX-License-Identifier: MIT
// The conversation on plain streams, for when standard input or output is no
// terminal: what the window would show, as finished text lines, and typed
// lines read from the input.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/conversation.h"
#include "shell/cli/plain_text_codec.h"

namespace qwell {

struct PlainStreams {
  // Reads up to into.size() bytes: how many, 0 at the end, -1 on an error.
  std::function<std::ptrdiff_t(std::span<char>)> read;
  // Writes all the bytes; false on an error.
  std::function<bool(std::string_view)> write;
  // Whether the output is shown through UTF-8 (and the input is UTF-8).
  bool utf8 = false;
  // A person watches the output (a terminal): the row being written, the
  // prompt, is shown before each wait for input.
  bool showsRowBeforeReading = false;
  // The terminal itself echoes each typed line and its line end, so the
  // line read is not written again.
  bool inputEchoed = false;
};

class PlainConsole final : public Console {
 public:
  explicit PlainConsole(PlainStreams streams) : streams_(std::move(streams)) {}

  // A carriage return goes back to column 1 and a line feed ends the row;
  // only an ended row is written out.
  void writeText(std::string_view text) override;
  // Every byte goes into the row as a character, CR and LF too.
  void writeWords(std::string_view text) override;
  // One input line, ended by LF, CR or CR LF (or by the end of the input),
  // of which the first capacity - 2 characters are taken; echoed after
  // whatever the row holds, unless the terminal echoes it. 0 once the input
  // is over.
  std::size_t readLine(char* buffer, std::size_t capacity) override;
  // The row is the one being written; earlier rows are gone by now.
  void setCursor(int column, int row) override;
  int cursorRow() override { return row_; }

  // Text given on the command line, as typed input would be taken:
  // Windows-1252, read through UTF-8 when the input is.
  std::string asTyped(std::string_view bytes) const;

  // Writes out what is waiting; false if any write failed.
  bool flush();
  bool outputFailed() const { return outputFailed_; }
  bool inputFailed() const { return inputFailed_; }

 private:
  // Whether input bytes wait to be read, reading the next block when none
  // do; false at the end (or on an error).
  bool inputWaiting();
  void endRow();
  // Puts the characters into the row from the column on, over what it
  // holds there.
  void put(std::string_view characters);
  // Puts the part of the row not yet shown into the output; what is
  // written over a shown part later is not shown again.
  void showRow();
  void startNextRow();

  PlainStreams streams_;
  std::string rowText_;       // Windows-1252 bytes of the row being written
  std::size_t rowShown_ = 0;  // how many of them are in the output already
  std::size_t column_ = 0;
  int row_ = 1;
  std::string pendingOutput_;

  std::string input_;
  std::size_t inputPosition_ = 0;
  bool inputOver_ = false;
  bool inputFailed_ = false;
  bool outputFailed_ = false;
  bool skipLineFeed_ = false;  // a CR ended the last line
  Utf8ToCp1252 decoder_;
};

}  // namespace qwell
