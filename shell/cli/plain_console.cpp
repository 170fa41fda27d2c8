// SPDX-License-Identifier: MIT

#include "shell/cli/plain_console.h"

#include <algorithm>
#include <climits>

#include "platform/charset/shown_text.h"

namespace qwell {

namespace {

constexpr std::size_t INPUT_CHUNK = 64 * 1024;
// Far more than any writer of the program asks for; it keeps a stray
// cursor move from making a huge row.
constexpr int WIDEST_ROW = 4096;
// Output is written in pieces of about this size, and before each wait.
constexpr std::size_t OUTPUT_CHUNK = 64 * 1024;

}  // namespace

void PlainConsole::writeText(std::string_view text) {
  for (char ch : text) {
    if (ch == '\r') {
      column_ = 0;
    } else if (ch == '\n') {
      endRow();
    } else {
      put(ch);
    }
  }
  if (pendingOutput_.size() >= OUTPUT_CHUNK) flush();
}

void PlainConsole::writeWords(std::string_view text) {
  for (char ch : text) put(ch);
}

void PlainConsole::put(char ch) {
  if (column_ < rowText_.size()) {
    rowText_[column_] = ch;
  } else {
    rowText_.resize(column_, ' ');
    rowText_.push_back(ch);
  }
  ++column_;
}

void PlainConsole::showRow() {
  if (rowShown_ < rowText_.size()) {
    platform::appendShownProgramText(pendingOutput_, std::string_view(rowText_).substr(rowShown_),
                                     streams_.utf8);
  }
  rowShown_ = std::max(rowShown_, rowText_.size());
}

void PlainConsole::endRow() {
  showRow();
  pendingOutput_.push_back('\n');
  startNextRow();
}

void PlainConsole::startNextRow() {
  rowText_.clear();
  rowShown_ = 0;
  column_ = 0;
  if (row_ < INT_MAX) ++row_;
}

void PlainConsole::setCursor(int column, int) {
  column_ = std::size_t(std::clamp(column, 1, WIDEST_ROW) - 1);
}

bool PlainConsole::flush() {
  if (!pendingOutput_.empty() && !outputFailed_) {
    if (!streams_.write(pendingOutput_)) outputFailed_ = true;
  }
  pendingOutput_.clear();
  return !outputFailed_;
}

int PlainConsole::nextByte() {
  if (inputPosition_ == input_.size()) {
    if (inputOver_) return -1;
    // Whoever feeds the input may wait for the reply to the last line.
    if (streams_.showsRowBeforeReading) showRow();
    flush();
    input_.resize(INPUT_CHUNK);
    std::ptrdiff_t got = streams_.read({input_.data(), input_.size()});
    if (got <= 0) {
      inputOver_ = true;
      inputFailed_ = got < 0;
      input_.clear();
      inputPosition_ = 0;
      return -1;
    }
    input_.resize(std::size_t(got));
    inputPosition_ = 0;
  }
  return std::uint8_t(input_[inputPosition_++]);
}

std::size_t PlainConsole::readLine(char* buffer, std::size_t capacity) {
  if (capacity < LINE_END.size()) return 0;
  const std::size_t room = capacity - LINE_END.size();
  std::size_t typed = 0;
  bool any = false;
  decoder_.reset();
  for (int byte = nextByte(); byte >= 0; byte = nextByte()) {
    if (byte == '\n' && skipLineFeed_) {
      skipLineFeed_ = false;
      continue;
    }
    skipLineFeed_ = byte == '\r';
    any = true;
    if (byte == '\r' || byte == '\n') break;
    std::optional<std::uint8_t> character =
        streams_.utf8 ? decoder_.take(std::uint8_t(byte)) : std::optional(std::uint8_t(byte));
    if (character && typed < room) buffer[typed++] = char(*character);
  }
  if (!any) return 0;
  if (streams_.inputEchoed) {
    // The terminal has shown the line and moved to the next row.
    startNextRow();
  } else {
    writeText({buffer, typed});
    writeText(LINE_END);
  }
  std::copy(LINE_END.begin(), LINE_END.end(), buffer + typed);
  return typed + LINE_END.size();
}

std::string PlainConsole::asTyped(std::string_view bytes) const {
  if (!streams_.utf8) return std::string(bytes);
  Utf8ToCp1252 decoder;
  std::string text;
  for (char byte : bytes)
    if (auto taken = decoder.take(std::uint8_t(byte))) text += char(*taken);
  return text;
}

}  // namespace qwell
