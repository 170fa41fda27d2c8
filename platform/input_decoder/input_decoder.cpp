// SPDX-License-Identifier: MIT

#include "platform/input_decoder/input_decoder.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qwell::platform {

namespace {

// Cuts a terminal's byte stream into keys, mouse reports and pastes. New bytes join a pending
// buffer, from which decodePending() takes one item at a time and queues its event for
// nextEvent(). The parsers are const and see a view of the buffer; each answers with a Step saying
// done, garbage or need more, and how many bytes to take. After a paste start, bytes go to
// feedPaste() instead, until the end marker or the idle limit. An unfinished sequence stays
// pending until feed() completes it or elapse() decides it as final.
constexpr char ESC = '\x1b';
// A partly matched marker is kept as a count, and its bytes are replayed from this text when they
// turn out to be pasted content.
constexpr std::string_view PASTE_END = "\x1b[201~";

KeyEvent key(Key k) {
  KeyEvent e;
  e.key = k;
  return e;
}

KeyEvent character(char32_t ch, bool ctrl = false) {
  KeyEvent e;
  e.ch = ch;
  e.ctrl = ctrl;
  return e;
}

// xterm's modifier parameter: 1 + (shift 1, alt 2, ctrl 4, meta 8).
void applyModifier(KeyEvent& e, int parameter) {
  // 1 stands for no modifier, and the callers pass 1 when the parameter is missing. For 5, bits is
  // 4, which is ctrl.
  if (parameter < 2) return;
  int bits = parameter - 1;
  // The flags are or-ed in, so a modifier the caller already took from the final letter, such as
  // shift for ESC [ Z, is kept.
  e.shift = e.shift || (bits & 1) != 0;
  e.alt = e.alt || (bits & 2) != 0 || (bits & 8) != 0;
  e.ctrl = e.ctrl || (bits & 4) != 0;
}

// Surrogates are refused along with values past the end of Unicode.
bool isValidScalar(char32_t ch) {
  return ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
}

// The key of a byte below 0x80 that is not Escape.
KeyEvent controlOrAscii(std::uint8_t b) {
  switch (b) {
    case '\r':
    case '\n':
      return key(Key::Enter);
    case '\t':
      return key(Key::Tab);
    case 0x7f:
    case 0x08:
      return key(Key::Backspace);
    default:
      // Other control bytes keep their raw value with ctrl set: 0x03 becomes ch 3 with ctrl, and
      // NUL becomes ch 0 with ctrl.
      return b < 0x20 ? character(b, true) : character(b);
  }
}

// Parameters of a sequence: numbers split at ';', a missing one as -1.
// Numbers are capped, so a long run of digits cannot overflow.
std::vector<int> numbersOf(std::string_view parameters) {
  std::vector<int> numbers;
  // -1 means no digit seen yet, which keeps a missing number apart from a 0: "1;;5" gives 1, -1,
  // 5.
  int value = -1;
  for (char c : parameters) {
    if (c == ';') {
      numbers.push_back(value);
      value = -1;
    } else if (c >= '0' && c <= '9') {
      // Capping at every digit keeps the product small: at most 99999 * 10 + 9 before the next
      // cap.
      value = std::min((value < 0 ? 0 : value) * 10 + (c - '0'), 99999);
    } else {
      // An empty result marks malformed text. Empty text is different: it gives a single -1.
      return {};
    }
  }
  numbers.push_back(value);
  return numbers;
}

// The fallback serves both a number left out between semicolons and an index past the end.
int numberAt(const std::vector<int>& numbers, std::size_t i, int fallback) {
  return i < numbers.size() && numbers[i] >= 0 ? numbers[i] : fallback;
}

// The final letters shared by CSI and SS3 sequences.
std::optional<Key> letterKey(char final) {
  switch (final) {
    case 'A':
      return Key::Up;
    case 'B':
      return Key::Down;
    case 'C':
      return Key::Right;
    case 'D':
      return Key::Left;
    case 'H':
      return Key::Home;
    case 'F':
      return Key::End;
    case 'P':
      return Key::F1;
    case 'Q':
      return Key::F2;
    case 'R':
      return Key::F3;
    case 'S':
      return Key::F4;
    default:
      return std::nullopt;
  }
}

// The number of a "CSI n ~" key (with the rxvt and linux console variants).
std::optional<Key> tildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return Key::Home;
    case 2:
      return Key::Insert;
    case 3:
      return Key::Delete;
    case 4:
    case 8:
      return Key::End;
    case 5:
      return Key::PageUp;
    case 6:
      return Key::PageDown;
    case 11:
      return Key::F1;
    case 12:
      return Key::F2;
    case 13:
      return Key::F3;
    case 14:
      return Key::F4;
    case 15:
      return Key::F5;
    case 17:
      return Key::F6;
    case 18:
      return Key::F7;
    case 19:
      return Key::F8;
    case 20:
      return Key::F9;
    case 21:
      return Key::F10;
    case 23:
      return Key::F11;
    case 24:
      return Key::F12;
    default:
      return std::nullopt;
  }
}

// Mouse button code as xterm sends it: low bits the button, then shift 4,
// meta 8, ctrl 16, motion 32, wheel 64; 128 and up are extra buttons.
std::optional<MouseEvent> mouseFromCode(int code, int x, int y, bool release) {
  MouseEvent m;
  // Callers have already subtracted the 1-based origin, so a reported 0 arrives as -1 and is
  // clamped to the first cell.
  m.x = std::max(0, x);
  m.y = std::max(0, y);
  m.shift = (code & 4) != 0;
  m.alt = (code & 8) != 0;
  m.ctrl = (code & 16) != 0;
  int low = code & 3;
  if (code & 128) return std::nullopt;
  // Wheel codes reuse the low bits for direction: 64 is up, 65 is down. 89 is 64 + 16 + 8 + 1, a
  // downward turn with ctrl and alt.
  if (code & 64) {
    if (release || low > 1) return std::nullopt;  // no wheel release; no sideways wheel
    m.button = low == 0 ? MouseButton::WheelUp : MouseButton::WheelDown;
    m.action = MouseAction::Press;
    return m;
  }
  constexpr std::array<MouseButton, 4> BUTTONS{MouseButton::Left, MouseButton::Middle,
                                               MouseButton::Right, MouseButton::None};
  m.button = BUTTONS[std::size_t(low)];
  // Motion is tested before release because low bits of 3 mean "no button" in both: 35 is a move
  // with no button, 3 is a release.
  if (code & 32)
    m.action = MouseAction::Move;
  else
    m.action = release || low == 3 ? MouseAction::Release : MouseAction::Press;
  return m;
}

}  // namespace

void InputDecoder::feed(std::string_view bytes) {
  // Any read restarts the wait, for a paste as well as for a key.
  idle_ = std::chrono::milliseconds(0);
  // Appending before decoding lets a sequence split over several reads be parsed as one run of
  // bytes.
  pending_.append(bytes);
  decodePending(false);
}

void InputDecoder::elapse(std::chrono::milliseconds idle) {
  // Idle time adds up over calls until feed() resets it; a negative value counts as zero.
  idle_ += std::max(idle, std::chrono::milliseconds(0));
  if (inPaste_) {
    if (idle_ >= PASTE_IDLE_LIMIT) {
      // Marker bytes matched so far were held back from the text. Since the marker will not be
      // completed, they are pasted content and go in before the paste is closed.
      std::size_t held = pasteMarkerMatched_;
      pasteMarkerMatched_ = 0;
      for (char c : PASTE_END.substr(0, held)) pasteByte(std::uint8_t(c));
      endPaste();
      idle_ = std::chrono::milliseconds(0);
    }
    // decodePending() consumes every byte while a paste is open, so there is no pending key to
    // decide here.
    return;
  }
  if (!pending_.empty() && idle_ >= ESCAPE_WAIT) decodePending(true);
}

std::optional<std::chrono::milliseconds> InputDecoder::wakeAfter() const {
  std::chrono::milliseconds limit;
  if (inPaste_)
    limit = PASTE_IDLE_LIMIT;
  else if (!pending_.empty())
    limit = ESCAPE_WAIT;
  else
    return std::nullopt;
  // Clamped to zero so an overdue wait asks for an immediate elapse() rather than giving a
  // negative time.
  return std::max(limit - idle_, std::chrono::milliseconds(0));
}

std::optional<InputEvent> InputDecoder::nextEvent() {
  if (events_.empty()) return std::nullopt;
  InputEvent e = std::move(events_.front());
  events_.pop_front();
  return e;
}

// `final`: no more bytes are coming for what is pending (the wait ran out),
// so an unfinished sequence is decided as it stands.
void InputDecoder::decodePending(bool final) {
  // pos walks over finished items and the buffer is cut once at the end. For "a" then Escape, "a"
  // is queued, Escape needs more, and one byte stays pending.
  std::size_t pos = 0;
  while (pos < pending_.size()) {
    // Checked for each byte, since a paste can begin or end in the middle of one read.
    if (inPaste_) {
      feedPaste(std::uint8_t(pending_[pos++]));
      continue;
    }
    Step step = parseOne(std::string_view(pending_).substr(pos), final);
    // The unfinished item is left whole and parsed again from its first byte when more arrives.
    // With `final` set the parsers do not answer NeedMore, so the buffer empties.
    if (step.parse == Parse::NeedMore) break;
    if (step.event) events_.push_back(std::move(*step.event));
    if (step.startsPaste) {
      inPaste_ = true;
      paste_.clear();
      pasteMarkerMatched_ = 0;
      pasteContinuations_ = 0;
    }
    // Taking at least one byte guarantees that the loop moves on.
    pos += std::max<std::size_t>(step.length, 1);
  }
  pending_.erase(0, pos);
}

void InputDecoder::useSingleByteCharacters(const std::array<char32_t, 128>& characters) {
  // From here on both typed and pasted bytes from 0x80 up go through this table instead of the
  // UTF-8 decoders.
  singleByte_ = characters;
}

InputDecoder::Step InputDecoder::parseOne(std::string_view bytes, bool final) const {
  // The view must not be empty; decodePending() and parseEscape() both make sure of that before
  // calling.
  auto b = std::uint8_t(bytes[0]);
  if (b == std::uint8_t(ESC)) return parseEscape(bytes, final);
  if (b < 0x80) return {Parse::Done, 1, controlOrAscii(b)};
  if (singleByte_) {
    // A byte with the eighth bit set is a typed character of the locale, even
    // where a Meta key set that bit: which key it was cannot be known.
    char32_t ch = (*singleByte_)[b - 0x80];
    // The same test drops a table entry of 0, a byte the locale has no character for.
    if (ch < 0xA0) return {Parse::Garbage, 1};  // C1 controls are no keys
    return {Parse::Done, 1, character(ch)};
  }
  return parseUtf8(bytes, final);
}

InputDecoder::Step InputDecoder::parseUtf8(std::string_view bytes, bool final) const {
  auto b = std::uint8_t(bytes[0]);
  std::size_t length;
  char32_t ch;
  // The smallest code point that needs this many bytes. It exposes overlong forms: C0 AF decodes
  // to 0x2F, below 0x80, and both bytes are dropped.
  char32_t minimum;
  if ((b & 0xE0) == 0xC0) {
    length = 2, ch = b & 0x1F, minimum = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    length = 3, ch = b & 0x0F, minimum = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    length = 4, ch = b & 0x07, minimum = 0x10000;
  } else {
    // A stray continuation byte or an impossible lead byte; one byte is dropped and decoding
    // resumes at the next.
    return {Parse::Garbage, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {final ? Parse::Garbage : Parse::NeedMore, i};
    auto c = std::uint8_t(bytes[i]);
    // The length leaves out the offending byte, which is then read on its own: E2 82 followed by
    // "a" loses two bytes and still gives "a".
    if ((c & 0xC0) != 0x80) return {Parse::Garbage, i};
    // Each continuation adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    ch = (ch << 6) | (c & 0x3F);
  }
  if (ch < minimum || !isValidScalar(ch)) return {Parse::Garbage, length};
  if (ch < 0xA0) return {Parse::Garbage, length};  // C1 controls are no keys
  return {Parse::Done, length, character(ch)};
}

InputDecoder::Step InputDecoder::parseEscape(std::string_view bytes, bool final) const {
  // A lone Escape may be the key or the start of a sequence, and only the end of the wait decides
  // for the key.
  if (bytes.size() < 2)
    return final ? Step{Parse::Done, 1, key(Key::Escape)} : Step{Parse::NeedMore};
  char second = bytes[1];
  if (second == '[' || second == 'O') {
    // Escape then '[' or 'O' with nothing after it in time is Alt with that key.
    if (final && bytes.size() == 2) {
      KeyEvent alt = character(char32_t(second));
      alt.alt = true;
      return {Parse::Done, 2, alt};
    }
    return second == '[' ? parseCsi(bytes, final) : parseSs3(bytes, final);
  }
  if (second == ESC) {
    // rxvt sends Alt with a function key as Escape before the key's sequence.
    if (bytes.size() == 2 && !final) return {Parse::NeedMore};
    if (bytes.size() > 2 && (bytes[2] == '[' || bytes[2] == 'O')) {
      // The inner bytes start with Escape and '[' or 'O', so the recursion goes just one level
      // deeper.
      Step inner = parseEscape(bytes.substr(1), final);
      if (inner.parse == Parse::NeedMore) return inner;
      if (inner.parse == Parse::Done) {
        // Alt can be put on keys only. If the inner sequence is a mouse report, a paste start or
        // unknown, the first Escape becomes a key of its own below and the rest is parsed afresh.
        if (auto* k = inner.event ? std::get_if<KeyEvent>(&*inner.event) : nullptr) {
          k->alt = true;
          return {Parse::Done, inner.length + 1, *k};
        }
      }
    }
    // Only the first Escape is taken; the second may itself begin a sequence.
    return {Parse::Done, 1, key(Key::Escape)};
  }
  // Alt with a key: Escape, then the key.
  Step inner = parseOne(bytes.substr(1), final);
  // A character of several bytes after Escape may be incomplete, so the Escape waits along with
  // it.
  if (inner.parse == Parse::NeedMore) return inner;
  if (inner.parse == Parse::Done && inner.event) {
    if (auto* k = std::get_if<KeyEvent>(&*inner.event)) {
      k->alt = true;
      return {Parse::Done, inner.length + 1, *k};
    }
  }
  // What follows is no key, as in ESC FF. Escape is reported alone and the bad byte is dropped on
  // the next round.
  return {Parse::Done, 1, key(Key::Escape)};
}

InputDecoder::Step InputDecoder::parseCsi(std::string_view bytes, bool final) const {
  // bytes: ESC '[' ...
  if (bytes.size() < 3) return {final ? Parse::Garbage : Parse::NeedMore, 2};
  if (bytes[2] == '[') {  // linux console F1..F5: ESC [ [ A..E
    if (bytes.size() < 4) return {final ? Parse::Garbage : Parse::NeedMore, 3};
    char c = bytes[3];
    // Relies on F1 to F5 having consecutive values in Key.
    if (c >= 'A' && c <= 'E') return {Parse::Done, 4, key(Key(int(Key::F1) + (c - 'A')))};
    return {Parse::Garbage, 3};
  }
  // An 'M' directly after the bracket is the old mouse form; the SGR form has '<' and its numbers
  // before the 'M'.
  if (bytes[2] == 'M') return parseX10Mouse(bytes, final);

  // Scanning stops at the limit even when more bytes are there, which bounds both the work and the
  // bytes held.
  std::size_t end = std::min(bytes.size(), MAX_SEQUENCE_LENGTH);
  std::size_t i = 2;
  while (i < end && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
  std::size_t parametersEnd = i;
  // '$' ends rxvt's shifted keys; other intermediates are skipped.
  while (i < end && bytes[i] >= 0x20 && bytes[i] <= 0x2F && bytes[i] != '$') ++i;
  // Must come before the test for running out of bytes. When exactly 64 bytes are held both are
  // true, and waiting for more would let the buffer grow without end.
  if (i >= MAX_SEQUENCE_LENGTH) return {Parse::Garbage, i};
  if (i >= bytes.size()) return {final ? Parse::Garbage : Parse::NeedMore, i};
  char last = bytes[i];
  bool isFinal = (last >= 0x40 && last <= 0x7E) || last == '$';
  if (!isFinal) return {Parse::Garbage, i};  // a broken sequence; the odd byte is read anew
  std::size_t length = i + 1;
  bool hasIntermediates = i != parametersEnd;

  std::string_view parameters = bytes.substr(2, parametersEnd - 2);
  // Done without an event: a well-formed sequence with no meaning here is swallowed whole, so its
  // letters are not taken for typing.
  Step done{Parse::Done, length};
  if (!parameters.empty() && parameters[0] == '<') {
    if (last != 'M' && last != 'm') return done;
    std::vector<int> n = numbersOf(parameters.substr(1));
    if (n.size() != 3 || n[0] < 0 || n[1] < 0 || n[2] < 0) return done;
    // Reports count cells from 1 and events from 0. The final 'm' is the release, which this form
    // can report for a named button.
    if (auto m = mouseFromCode(n[0], n[1] - 1, n[2] - 1, last == 'm')) done.event = *m;
    return done;
  }
  // The range up to ';' still lets ':' through; numbersOf() then refuses it, and the sequence is
  // dropped.
  if (hasIntermediates || (!parameters.empty() && (parameters[0] < '0' || parameters[0] > ';')))
    return done;  // private replies and reports are no keys
  std::vector<int> n = numbersOf(parameters);
  if (n.empty()) return done;

  if (auto k = letterKey(last)) {
    KeyEvent e = key(*k);
    // ESC [ 1;5C gives the numbers 1 and 5, so Right with ctrl. A bare ESC [ C has no second
    // number and falls back to 1, no modifier.
    applyModifier(e, numberAt(n, 1, 1));
    done.event = e;
  } else if (last == 'Z') {
    KeyEvent e = key(Key::Tab);
    e.shift = true;
    applyModifier(e, numberAt(n, 1, 1));
    done.event = e;
  } else if (last >= 'a' && last <= 'd') {  // rxvt's Shift with an arrow
    constexpr std::array<Key, 4> ARROWS{Key::Up, Key::Down, Key::Right, Key::Left};
    KeyEvent e = key(ARROWS[std::size_t(last - 'a')]);
    e.shift = true;
    done.event = e;
  } else if (last == '~' || last == '^' || last == '$' || last == '@') {
    int number = numberAt(n, 0, -1);
    // Only the flag is set here because the parser is const; decodePending() opens the paste. A
    // stray 201 matches no key and vanishes.
    if (last == '~' && number == 200) {
      done.startsPaste = true;
      return done;
    }
    if (auto k = tildeKey(number)) {
      KeyEvent e = key(*k);
      // With rxvt's other finals the modifier is the final itself: '^' is ctrl, '$' shift and '@'
      // both.
      if (last == '~') applyModifier(e, numberAt(n, 1, 1));
      e.ctrl = e.ctrl || last == '^' || last == '@';
      e.shift = e.shift || last == '$' || last == '@';
      done.event = e;
    }
  }
  return done;
}

InputDecoder::Step InputDecoder::parseSs3(std::string_view bytes, bool final) const {
  // bytes: ESC 'O' [digits ;] final
  std::size_t end = std::min(bytes.size(), MAX_SEQUENCE_LENGTH);
  std::size_t i = 2;
  while (i < end && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
  if (i >= MAX_SEQUENCE_LENGTH) return {Parse::Garbage, i};
  if (i >= bytes.size()) return {final ? Parse::Garbage : Parse::NeedMore, i};
  char last = bytes[i];
  if (last < 0x40 || last > 0x7E) return {Parse::Garbage, i};
  Step done{Parse::Done, i + 1};
  std::vector<int> n = numbersOf(bytes.substr(2, i - 2));
  // The modifier is the last number, whether the terminal sends ESC O 5 C or ESC O 1;5 C.
  int modifier = n.empty() ? 1 : numberAt(n, n.size() - 1, 1);

  std::optional<KeyEvent> e;
  if (auto k = letterKey(last)) {
    e = key(*k);
  } else if (last == 'M') {
    e = key(Key::Enter);
  } else if (last >= 'a' && last <= 'd') {  // rxvt's Ctrl with an arrow
    constexpr std::array<Key, 4> ARROWS{Key::Up, Key::Down, Key::Right, Key::Left};
    e = key(ARROWS[std::size_t(last - 'a')]);
    e->ctrl = true;
  } else if (last >= 'j' && last <= 'y') {  // the keypad in application mode
    // One character for each letter from 'j' to 'y', sixteen in all: 'q' is 7 after 'j' and gives
    // "1".
    constexpr std::string_view KEYPAD = "*+,-./0123456789";
    e = character(char32_t(KEYPAD[std::size_t(last - 'j')]));
  } else if (last == 'X') {
    e = character(U'=');
  }
  if (e) {
    applyModifier(*e, modifier);
    done.event = *e;
  }
  return done;
}

// The old mouse report, ESC [ M and three bytes, from terminals that cannot
// send the SGR form.
InputDecoder::Step InputDecoder::parseX10Mouse(std::string_view bytes, bool final) const {
  // With the wait over, the whole fragment is dropped, so its raw bytes are not read as keys.
  if (bytes.size() < 6) return {final ? Parse::Garbage : Parse::NeedMore, bytes.size()};
  // The code is sent with 32 added, and the coordinates with 32 on top of a 1-based cell: '!' is
  // 33, cell 0.
  int code = int(std::uint8_t(bytes[3])) - 32;
  int x = int(std::uint8_t(bytes[4])) - 33;
  int y = int(std::uint8_t(bytes[5])) - 33;
  Step done{Parse::Done, 6};
  // The six bytes are still taken, though the code is out of range.
  if (code < 0) return done;
  // This form has no separate release final; low bits of 3 mark the release inside
  // mouseFromCode().
  if (auto m = mouseFromCode(code, x, y, false)) done.event = *m;
  return done;
}

void InputDecoder::feedPaste(std::uint8_t byte) {
  // The index stays inside the marker, because a full match resets the count at once.
  if (byte == std::uint8_t(PASTE_END[pasteMarkerMatched_])) {
    if (++pasteMarkerMatched_ == PASTE_END.size()) {
      pasteMarkerMatched_ = 0;
      endPaste();
    }
    return;
  }
  if (pasteMarkerMatched_ > 0) {
    std::size_t held = pasteMarkerMatched_;
    // Cleared before the byte is tried again, so the recursive call cannot come back here. Nothing
    // is lost by starting over: Escape occurs only at the marker's start, so no later held byte
    // could begin another match.
    pasteMarkerMatched_ = 0;
    for (char c : PASTE_END.substr(0, held)) pasteByte(std::uint8_t(c));
    feedPaste(byte);  // it may begin the marker again
    return;
  }
  pasteByte(byte);
}

// UTF-8 of the paste, decoded a byte at a time; broken sequences are dropped.
void InputDecoder::pasteByte(std::uint8_t b) {
  if (pasteContinuations_ > 0) {
    if ((b & 0xC0) == 0x80) {
      pasteCodePoint_ = (pasteCodePoint_ << 6) | (b & 0x3F);
      // Overlong forms and surrogates are consumed without giving a character, as with typed keys.
      if (--pasteContinuations_ == 0 && pasteCodePoint_ >= pasteMinimum_ &&
          isValidScalar(pasteCodePoint_))
        pasteCharacter(pasteCodePoint_);
      return;
    }
    // The character was cut short; its bytes are forgotten and b is read anew, so C3 followed by
    // "b" still gives "b".
    pasteContinuations_ = 0;
  }
  if (b < 0x80) {
    // Control bytes are kept as text here, so line ends and escapes inside a paste do not act as
    // keys.
    pasteCharacter(b);
  } else if (singleByte_) {
    if (char32_t ch = (*singleByte_)[b - 0x80]; ch >= 0xA0) pasteCharacter(ch);
  } else if ((b & 0xE0) == 0xC0) {
    pasteCodePoint_ = b & 0x1F, pasteContinuations_ = 1, pasteMinimum_ = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    pasteCodePoint_ = b & 0x0F, pasteContinuations_ = 2, pasteMinimum_ = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    pasteCodePoint_ = b & 0x07, pasteContinuations_ = 3, pasteMinimum_ = 0x10000;
  }
}

void InputDecoder::pasteCharacter(char32_t ch) {
  // The limit counts characters, not bytes. Decoding goes on past it, so the end marker is still
  // found.
  if (paste_.size() < MAX_PASTE_LENGTH) paste_.push_back(ch);
}

void InputDecoder::endPaste() {
  inPaste_ = false;
  pasteContinuations_ = 0;
  // An empty paste gives no event, so receivers can count on some text.
  if (!paste_.empty()) events_.push_back(PasteEvent{std::move(paste_)});
  // A moved-from string has no guaranteed content, and pendingPaste() reports its size.
  paste_.clear();
}

}  // namespace qwell::platform
