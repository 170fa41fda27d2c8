// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes in arbitrary pieces with arbitrary pauses: the
// decoder must not crash, must keep its state small, and every event it
// gives must be one a terminal could mean.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "platform/input_decoder/input_decoder.h"

using qwell::platform::InputDecoder;
using namespace qwell::platform;

namespace {

// Runs the decoder through whole sessions of random reads and pauses and aborts on the first
// broken rule. The fuzz entry point feeds a piece, sometimes lets time pass, checks the held
// state, then drains the queue through checkEvent(). A last long pause must leave the decoder with
// nothing pending.
void check(bool ok) {
  if (!ok) std::abort();
}

bool validScalar(char32_t ch) {
  return ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
}

void checkEvent(const InputEvent& event) {
  if (auto* key = std::get_if<KeyEvent>(&event)) {
    if (key->key == Key::Char) {
      check(validScalar(key->ch));
      // DEL must have become Backspace and C1 codes must have been dropped; other control codes
      // are allowed with ctrl set, such as 3 for Ctrl+C.
      check(key->ch != 0x7F && (key->ch < 0x80 || key->ch >= 0xA0));
      if (key->ch < 0x20) check(key->ctrl);
    } else {
      check(key->ch == 0);
    }
  } else if (auto* mouse = std::get_if<MouseEvent>(&event)) {
    check(mouse->x >= 0 && mouse->x < 100000 && mouse->y >= 0 && mouse->y < 100000);
    bool wheel = mouse->button == MouseButton::WheelUp || mouse->button == MouseButton::WheelDown;
    if (wheel) check(mouse->action == MouseAction::Press);
  } else if (auto* paste = std::get_if<PasteEvent>(&event)) {
    check(!paste->text.empty() && paste->text.size() <= InputDecoder::MAX_PASTE_LENGTH);
    for (char32_t ch : paste->text) check(validScalar(ch));
  } else {
    check(false);  // resizes and close requests never come from bytes
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  InputDecoder decoder;
  while (input.remaining_bytes() > 0) {
    std::string piece = input.ConsumeRandomLengthString(64);
    decoder.feed(piece);
    if (input.ConsumeBool()) {
      auto wait = decoder.wakeAfter();
      int pause = input.ConsumeIntegralInRange(0, 1200);
      decoder.elapse(std::chrono::milliseconds(pause));
      // The wait is read before elapse() changes it. A pause that reaches it has to settle
      // whatever was held, so no further wait may remain.
      if (wait && std::chrono::milliseconds(pause) >= *wait) check(!decoder.wakeAfter());
    }
    check(decoder.pendingBytes() <= InputDecoder::MAX_SEQUENCE_LENGTH + 8);
    check(decoder.pendingPaste() <= InputDecoder::MAX_PASTE_LENGTH);
    while (auto event = decoder.nextEvent()) checkEvent(*event);
  }
  // This limit is longer than ESCAPE_WAIT, so one call ends either an open paste or an unfinished
  // key.
  decoder.elapse(InputDecoder::PASTE_IDLE_LIMIT);
  while (auto event = decoder.nextEvent()) checkEvent(*event);
  check(decoder.pendingBytes() == 0 && decoder.wakeAfter() == std::nullopt);
  return 0;
}
