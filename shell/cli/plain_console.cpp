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
// Output is written in pieces of about this size, and before each wait:
// small enough that the buffer stays on a few pages, where a bigger one
// costs a page fault for each fresh page it grows onto.
constexpr std::size_t OUTPUT_CHUNK = 16 * 1024;

// The first carriage return or line feed of the text, or npos: a plain
// loop, where find_first_of asks after each character in turn.
std::size_t findLineControl(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' || text[at] == '\n') return at;
  }
  return std::string_view::npos;
}

}  // namespace

void PlainConsole::writeText(std::string_view text) {
  for (;;) {
    std::size_t end = findLineControl(text);
    put(text.substr(0, end));
    if (end == std::string_view::npos) break;
    if (text[end] == '\r') {
      column_ = 0;
    } else {
      endRow();
    }
    text.remove_prefix(end + 1);
  }
  if (pendingOutput_.size() >= OUTPUT_CHUNK) flush();
}

void PlainConsole::writeWords(std::string_view text) {
  put(text);
}

void PlainConsole::put(std::string_view characters) {
  if (characters.empty()) return;
  if (column_ > rowText_.size()) rowText_.resize(column_, ' ');
  // Over what the row holds from the column on, and the rest after it.
  rowText_.replace(column_, std::min(characters.size(), rowText_.size() - column_), characters);
  column_ += characters.size();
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

bool PlainConsole::inputWaiting() {
  if (inputPosition_ < input_.size()) return true;
  if (inputOver_) return false;
  // Whoever feeds the input may wait for the reply to the last line.
  if (streams_.showsRowBeforeReading) showRow();
  flush();
  input_.resize(INPUT_CHUNK);
  std::ptrdiff_t got = streams_.read({input_.data(), input_.size()});
  inputPosition_ = 0;
  if (got <= 0) {
    inputOver_ = true;
    inputFailed_ = got < 0;
    input_.clear();
    return false;
  }
  input_.resize(std::size_t(got));
  return true;
}

std::size_t PlainConsole::readLine(char* buffer, std::size_t capacity) {
  if (capacity < LINE_END.size()) return 0;
  const std::size_t room = capacity - LINE_END.size();
  std::size_t typed = 0;
  bool any = false;
  decoder_.reset();
  // The line's bytes are taken from the input a block at a time, as far as
  // its end or the end of the block.
  while (inputWaiting()) {
    std::string_view rest = std::string_view(input_).substr(inputPosition_);
    if (skipLineFeed_) {
      skipLineFeed_ = false;
      if (rest[0] == '\n') {
        ++inputPosition_;
        continue;
      }
    }
    any = true;
    std::size_t end = findLineControl(rest);
    for (char byte : rest.substr(0, end)) {
      std::optional<std::uint8_t> character = std::uint8_t(byte);
      // ASCII is itself in UTF-8 too, and only breaks off a sequence.
      if (streams_.utf8 && std::uint8_t(byte) >= 0x80) {
        character = decoder_.take(std::uint8_t(byte));
      } else if (streams_.utf8) {
        decoder_.reset();
      }
      if (character && typed < room) buffer[typed++] = char(*character);
    }
    if (end == std::string_view::npos) {
      inputPosition_ = input_.size();
      continue;
    }
    skipLineFeed_ = rest[end] == '\r';
    inputPosition_ += end + 1;
    break;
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
