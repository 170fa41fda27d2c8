#pragma once
// SPDX-License-Identifier: MIT
// Turns the bytes a terminal sends into input events. Pure: the caller reads
// the bytes and keeps the clock, so every case can be tested with a table.
//
//   decoder.feed(bytes);                       // bytes just read
//   while (auto e = decoder.nextEvent()) ...;  // what they meant
//   decoder.wakeAfter();                       // call elapse() by then ...
//   decoder.elapse(waited);                    // ... with the time gone by
//
// A lone Escape cannot be told from the start of a sequence until a short
// wait has passed without more bytes; wakeAfter() says how long that wait
// still is, and elapse() ends it.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input_event.h"

namespace qwell::platform {

class InputDecoder {
 public:
  // How long an Escape waits for the rest of a sequence.
  static constexpr std::chrono::milliseconds ESCAPE_WAIT{30};
  // A paste whose end marker does not come within this time ends anyway.
  static constexpr std::chrono::milliseconds PASTE_IDLE_LIMIT{1000};
  // Characters kept of one paste; the rest of a longer paste is dropped.
  static constexpr std::size_t MAX_PASTE_LENGTH = 65536;
  // Bytes a sequence may take before it is dropped as garbage.
  static constexpr std::size_t MAX_SEQUENCE_LENGTH = 64;

  // The characters of the bytes 0x80..0xFF where the terminal sends one byte
  // a character (an 8-bit locale); 0 marks a byte that is no character.
  // Until this is called, bytes from 0x80 on are UTF-8.
  void useSingleByteCharacters(const std::array<char32_t, 128>& characters);
  // Bytes just read from the terminal. Restarts the wait for a lone Escape.
  void feed(std::string_view bytes);
  // Time that has gone by without bytes since the last feed() or elapse().
  void elapse(std::chrono::milliseconds idle);
  // How long the caller may wait for bytes before calling elapse(); nullopt
  // when nothing is pending and only new bytes can make an event.
  std::optional<std::chrono::milliseconds> wakeAfter() const;

  bool hasEvent() const { return !events_.empty(); }
  // Bytes held for an unfinished key or sequence (never more than a few
  // dozen), and characters of an unfinished paste.
  std::size_t pendingBytes() const { return pending_.size(); }
  std::size_t pendingPaste() const { return paste_.size(); }
  std::optional<InputEvent> nextEvent();

 private:
  enum class Parse { Done, NeedMore, Garbage };
  struct Step {
    Step(Parse p, std::size_t n = 0, std::optional<InputEvent> e = std::nullopt)
        : parse(p), length(n), event(std::move(e)) {}
    Parse parse = Parse::Garbage;
    std::size_t length = 0;  // bytes taken (for Done and Garbage)
    std::optional<InputEvent> event;
    bool startsPaste = false;
  };

  void decodePending(bool final);
  Step parseOne(std::string_view bytes, bool final) const;
  Step parseUtf8(std::string_view bytes, bool final) const;
  Step parseEscape(std::string_view bytes, bool final) const;
  Step parseCsi(std::string_view bytes, bool final) const;
  Step parseSs3(std::string_view bytes, bool final) const;
  Step parseX10Mouse(std::string_view bytes, bool final) const;
  void feedPaste(std::uint8_t byte);
  void pasteByte(std::uint8_t byte);
  void pasteCharacter(char32_t ch);
  void endPaste();

  std::optional<std::array<char32_t, 128>> singleByte_;
  std::string pending_;  // bytes of an unfinished key or sequence
  std::chrono::milliseconds idle_{0};
  std::deque<InputEvent> events_;

  bool inPaste_ = false;
  std::u32string paste_;
  std::size_t pasteMarkerMatched_ = 0;  // bytes of the end marker seen so far
  char32_t pasteCodePoint_ = 0;         // UTF-8 of the paste, decoded as it comes
  int pasteContinuations_ = 0;
  char32_t pasteMinimum_ = 0;
};

}  // namespace qwell::platform
