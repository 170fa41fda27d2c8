// SPDX-License-Identifier: MIT

#include "platform/input_decoder/input_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace qwell::platform {
namespace {

using namespace std::chrono_literals;

// Checks the decoder by comparing the events from given byte strings with expected lists. Most
// tests are tables run through expectCases(), which calls decode() to give each row a fresh
// decoder, one feed and a full Escape wait. Tests about split reads, timing and bounds drive a
// decoder by hand, since the order of feed() and elapse() is what they examine. drain() empties
// the queue, so a later drain on the same decoder sees just the newer events.
std::vector<InputEvent> drain(InputDecoder& decoder) {
  std::vector<InputEvent> events;
  while (auto e = decoder.nextEvent()) events.push_back(std::move(*e));
  return events;
}

// Feeds the bytes, then lets the Escape wait run out.
std::vector<InputEvent> decode(std::string_view bytes) {
  InputDecoder decoder;
  decoder.feed(bytes);
  // Without this, a lone Escape or a cut-off sequence would stay pending and its row would see no
  // event. It is too short to end an open paste.
  decoder.elapse(InputDecoder::ESCAPE_WAIT);
  return drain(decoder);
}

KeyEvent k(Key key, bool shift = false, bool ctrl = false, bool alt = false) {
  // The zero is the character, which named keys leave unset.
  return KeyEvent{key, 0, shift, ctrl, alt};
}
KeyEvent ch(char32_t c, bool ctrl = false, bool alt = false) {
  // Shift stays false because a typed capital arrives as its own character, not as a modifier.
  return KeyEvent{Key::Char, c, false, ctrl, alt};
}
MouseEvent mouse(int x, int y, MouseButton b, MouseAction a) {
  MouseEvent m;
  m.x = x, m.y = y, m.button = b, m.action = a;
  return m;
}

struct Case {
  const char* name;
  // A std::string rather than a C string, so that a row can hold a NUL byte.
  std::string bytes;
  std::vector<InputEvent> events;
};

void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // A failed row does not stop the others, and its name says which one it was.
    EXPECT_EQ(decode(c.bytes), c.events) << c.name;
  }
}

TEST(InputDecoder, PlainAndControlKeys) {
  // CR and LF each count as Enter, so the pair gives two. Ctrl rows expect the raw control code:
  // Ctrl+Z is 26.
  expectCases({
      {"letters", "aZ1 ~", {ch('a'), ch('Z'), ch('1'), ch(' '), ch('~')}},
      {"enter as CR or LF", "\r\n", {k(Key::Enter), k(Key::Enter)}},
      {"tab", "\t", {k(Key::Tab)}},
      {"backspace as DEL or BS", "\x7f\x08", {k(Key::Backspace), k(Key::Backspace)}},
      {"ctrl+c is ch 3", "\x03", {ch(3, true)}},
      {"ctrl+a and ctrl+z", "\x01\x1a", {ch(1, true), ch(26, true)}},
      {"ctrl+q and ctrl+s arrive (no flow control)", "\x11\x13", {ch(17, true), ch(19, true)}},
      {"NUL is ctrl+space", std::string(1, '\0'), {ch(0, true)}},
  });
}

TEST(InputDecoder, Utf8) {
  // Some literals are split because a hex escape in C++ takes every hex digit after it: "\x80b"
  // would be read as one escape. The trailing letter in the broken cases proves that decoding
  // recovers right after the bad bytes.
  expectCases({
      {"two bytes", "\xc3\xa9", {ch(U'\u00e9')}},
      {"three bytes", "\xe2\x82\xac", {ch(U'\u20ac')}},
      {"four bytes", "\xf0\x9f\x98\x80", {ch(U'\U0001F600')}},
      {"stray continuation dropped",
       "a\x80"
       "b",
       {ch('a'), ch('b')}},
      {"overlong dropped",
       "\xc0\xaf"
       "x",
       {ch('x')}},
      {"surrogate dropped",
       "\xed\xa0\x80"
       "x",
       {ch('x')}},
      {"past unicode dropped",
       "\xf4\x90\x80\x80"
       "x",
       {ch('x')}},
      {"cut short by ascii",
       "\xe2\x82"
       "a",
       {ch('a')}},
      {"C1 control is no key",
       "\xc2\x9b"
       "x",
       {ch('x')}},
      {"invalid lead bytes",
       "\xff\xfe"
       "x",
       {ch('x')}},
      {"unfinished at the end is dropped", "x\xe2\x82", {ch('x')}},
  });
}

// An 8-bit locale: one byte a character, here Latin-1. The byte a Meta key
// makes of "f" (0xE6) is the typed character, not Alt+F.
TEST(InputDecoder, SingleByteCharacters) {
  std::array<char32_t, 128> latin1{};
  // Latin-1 maps each byte to the same code point, so entry 0 is 0x80. This also fills in the C1
  // codes, which the decoder has to drop by itself.
  for (std::size_t i = 0; i < latin1.size(); ++i) latin1[i] = char32_t(0x80 + i);
  // Entry 0x24 of the table, used by the row with \xa4.
  latin1[0xA4 - 0x80] = 0;  // a byte the locale has no character for
  const std::vector<Case> cases{
      {"a Meta byte is typed text", "\xe6", {ch(U'\u00e6')}},
      {"bytes that would start UTF-8 stand alone",
       "\xc3\xa9x",
       {ch(U'\u00c3'), ch(U'\u00a9'), ch('x')}},
      {"C1 controls and bytes without a character dropped", "\x9b\xa4y", {ch('y')}},
      {"Escape before it is still Alt",
       "\x1b"
       "f\x1b\xe9",
       {ch('f', false, true), ch(U'\u00e9', false, true)}},
      {"inside a paste", "\x1b[200~caf\xe9\x9b\x1b[201~", {PasteEvent{U"caf\u00e9"}}},
  };
  // decode() makes its own decoder without a table, so these rows need their own loop.
  for (const Case& c : cases) {
    InputDecoder decoder;
    // The table has to be in place before the bytes are fed, as feed() decodes at once.
    decoder.useSingleByteCharacters(latin1);
    decoder.feed(c.bytes);
    decoder.elapse(InputDecoder::ESCAPE_WAIT);
    EXPECT_EQ(drain(decoder), c.events) << c.name;
  }
}

TEST(InputDecoder, UnfinishedUtf8WaitsForTheRest) {
  InputDecoder decoder;
  decoder.feed("\xe2\x82");
  // Two of three bytes are held without an event, and no time passes, so they are not given up as
  // garbage.
  EXPECT_FALSE(decoder.hasEvent());
  decoder.feed("\xac");
  EXPECT_EQ(drain(decoder), std::vector<InputEvent>{ch(U'\u20ac')});
}

TEST(InputDecoder, CursorAndEditingKeys) {
  // Modifier parameters are 1 plus the bits: 4 is 1 + 1 + 2, shift and alt; 5 is 1 + 4, ctrl; 9 is
  // 1 + 8, meta, expected as alt. The rxvt rows carry the modifier in the final character or in a
  // doubled Escape instead. In "keypad digit", 'q' is the seventh letter after 'j', which gives
  // "1".
  expectCases({
      {"xterm arrows",
       "\x1b[A\x1b[B\x1b[C\x1b[D",
       {k(Key::Up), k(Key::Down), k(Key::Right), k(Key::Left)}},
      {"application arrows", "\x1bOA\x1bOD", {k(Key::Up), k(Key::Left)}},
      {"home end",
       "\x1b[H\x1b[F\x1bOH\x1bOF",
       {k(Key::Home), k(Key::End), k(Key::Home), k(Key::End)}},
      {"vt home end", "\x1b[1~\x1b[4~", {k(Key::Home), k(Key::End)}},
      {"rxvt home end", "\x1b[7~\x1b[8~", {k(Key::Home), k(Key::End)}},
      {"insert delete", "\x1b[2~\x1b[3~", {k(Key::Insert), k(Key::Delete)}},
      {"page up down", "\x1b[5~\x1b[6~", {k(Key::PageUp), k(Key::PageDown)}},
      {"ctrl+right", "\x1b[1;5C", {k(Key::Right, false, true)}},
      {"shift+alt+up", "\x1b[1;4A", {k(Key::Up, true, false, true)}},
      {"ctrl+home", "\x1b[1;5H", {k(Key::Home, false, true)}},
      {"ctrl+end with tilde", "\x1b[4;5~", {k(Key::End, false, true)}},
      {"ctrl+page down", "\x1b[6;5~", {k(Key::PageDown, false, true)}},
      {"meta counts as alt", "\x1b[1;9D", {k(Key::Left, false, false, true)}},
      {"old xterm ss3 modifier", "\x1bO5C", {k(Key::Right, false, true)}},
      {"shift+tab", "\x1b[Z", {k(Key::Tab, true)}},
      {"rxvt shift arrow", "\x1b[a", {k(Key::Up, true)}},
      {"rxvt ctrl arrow", "\x1bOd", {k(Key::Left, false, true)}},
      {"rxvt ctrl delete", "\x1b[3^", {k(Key::Delete, false, true)}},
      {"rxvt shift home", "\x1b[7$", {k(Key::Home, true)}},
      {"rxvt alt arrow", "\x1b\x1b[C", {k(Key::Right, false, false, true)}},
      {"keypad enter", "\x1bOM", {k(Key::Enter)}},
      {"keypad digit", "\x1bOq", {ch('1')}},
  });
}

TEST(InputDecoder, FunctionKeys) {
  // The numbers have gaps: F5 is 15 and F6 is 17, F10 is 21 and F11 is 23. The linux console rows
  // test both ends of the range A to E, which the decoder computes by offset.
  expectCases({
      {"xterm F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {k(Key::F1), k(Key::F2), k(Key::F3), k(Key::F4)}},
      {"vt F1-F5",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {k(Key::F1), k(Key::F2), k(Key::F3), k(Key::F4), k(Key::F5)}},
      {"F6-F12",
       "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
       {k(Key::F6), k(Key::F7), k(Key::F8), k(Key::F9), k(Key::F10), k(Key::F11), k(Key::F12)}},
      {"linux console F1-F5", "\x1b[[A\x1b[[E", {k(Key::F1), k(Key::F5)}},
      {"shift+F1", "\x1b[1;2P", {k(Key::F1, true)}},
      {"ctrl+F10", "\x1b[21;5~", {k(Key::F10, false, true)}},
  });
}

TEST(InputDecoder, AltAndEscape) {
  // Rows ending in Escape, '[' or 'O' depend on the wait that decode() lets run out. In the last
  // row 0xFF cannot be joined to Escape, so Escape comes alone, the byte is dropped and "a" is
  // kept.
  expectCases({
      {"alt+letter",
       "\x1b"
       "f",
       {ch('f', false, true)}},
      {"alt+shifted letter",
       "\x1b"
       "F",
       {ch('F', false, true)}},
      {"alt+space", "\x1b ", {ch(' ', false, true)}},
      {"alt+F4 as ESC then F4", "\x1b\x1bOS", {k(Key::F4, false, false, true)}},
      {"alt+ctrl+c", "\x1b\x03", {ch(3, true, true)}},
      {"alt+backspace", "\x1b\x7f", {k(Key::Backspace, false, false, true)}},
      {"alt+utf8", "\x1b\xc3\xa9", {ch(U'\u00e9', false, true)}},
      {"lone escape after the wait", "\x1b", {k(Key::Escape)}},
      {"two escapes", "\x1b\x1b", {k(Key::Escape), k(Key::Escape)}},
      {"alt+[ when nothing follows", "\x1b[", {ch('[', false, true)}},
      {"alt+O when nothing follows", "\x1bO", {ch('O', false, true)}},
      {"escape before a broken utf8 byte",
       "\x1b\xff"
       "a",
       {k(Key::Escape), ch('a')}},
  });
}

TEST(InputDecoder, LoneEscapeWaitsThenComes) {
  InputDecoder decoder;
  EXPECT_EQ(decoder.wakeAfter(), std::nullopt);
  decoder.feed("\x1b");
  EXPECT_FALSE(decoder.hasEvent());
  // No time has passed since the read, so the full wait is still due.
  EXPECT_EQ(decoder.wakeAfter(), InputDecoder::ESCAPE_WAIT);
  decoder.elapse(10ms);
  EXPECT_FALSE(decoder.hasEvent());
  // 10 of the 30 ms are used up, and 20 remain.
  EXPECT_EQ(decoder.wakeAfter(), InputDecoder::ESCAPE_WAIT - 10ms);
  // The total is now 40 ms; overshooting the limit works the same as reaching it.
  decoder.elapse(InputDecoder::ESCAPE_WAIT);
  EXPECT_EQ(drain(decoder), std::vector<InputEvent>{k(Key::Escape)});
  EXPECT_EQ(decoder.wakeAfter(), std::nullopt);
}

TEST(InputDecoder, SequenceSplitAcrossReadsIsOneKey) {
  InputDecoder decoder;
  decoder.feed("\x1b");
  decoder.elapse(5ms);
  decoder.feed("[1;");
  decoder.elapse(5ms);
  decoder.feed("5");
  // ESC [ 1;5 is complete but for its final letter, so nothing may come out yet.
  EXPECT_FALSE(decoder.hasEvent());
  // The final letter and the next key arrive in one read; the key must not be swallowed with the
  // sequence.
  decoder.feed("Cx");
  EXPECT_EQ(drain(decoder), (std::vector<InputEvent>{k(Key::Right, false, true), ch('x')}));
  // Each read restarts the wait: 5 ms after the last byte is not yet the end.
  decoder.feed("\x1b");
  // One millisecond short of the limit, so the Escape is still open and joins the next byte as
  // Alt+Q.
  decoder.elapse(InputDecoder::ESCAPE_WAIT - 1ms);
  decoder.feed("q");
  EXPECT_EQ(drain(decoder), std::vector<InputEvent>{ch('q', false, true)});
}

TEST(InputDecoder, UnknownAndBrokenSequencesAreDroppedWithoutLosingWhatFollows) {
  // Each trailing "q" shows that the dropped sequence took no byte too many. In "control inside a
  // sequence" the odd byte breaks the sequence and is then read as Ctrl+C.
  expectCases({
      {"unknown final", "\x1b[5zq", {ch('q')}},
      {"unknown tilde number", "\x1b[99~q", {ch('q')}},
      {"private reply", "\x1b[?1;2cq", {ch('q')}},
      {"focus report", "\x1b[Iq", {ch('q')}},
      {"control inside a sequence", "\x1b[1\x03", {ch(3, true)}},
      {"unfinished sequence at the end", "\x1b[1;", {}},
      {"stray paste end", "\x1b[201~q", {ch('q')}},
      {"sub-parameters", "\x1b[1:5Cq", {ch('q')}},
  });
  // Longer than the sequence limit: the first 64 bytes are dropped, the other 438 digits come out
  // as typed characters, and then "A" and "q". That is why just the last event is compared, and
  // why no Up may appear.
  std::string endless = "\x1b[" + std::string(500, '1') + "Aq";
  std::vector<InputEvent> events = decode(endless);
  // Stops the test here if there are no events, because back() on an empty vector is undefined.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), InputEvent{ch('q')});
  for (const InputEvent& e : events) EXPECT_NE(e, InputEvent{k(Key::Up)});
}

TEST(InputDecoder, EndlessSequenceKeepsLittleState) {
  InputDecoder decoder;
  decoder.feed("\x1b[");
  // After six chunks 62 bytes are held. The seventh passes the limit, the sequence is dropped, and
  // later digits are decoded as plain keys at once.
  for (int i = 0; i < 1000; ++i) decoder.feed("1111111111");
  EXPECT_LE(decoder.pendingBytes(), InputDecoder::MAX_SEQUENCE_LENGTH);
}

TEST(InputDecoder, SgrMouse) {
  MouseEvent shiftClick = mouse(0, 0, MouseButton::Left, MouseAction::Press);
  shiftClick.shift = true;
  MouseEvent ctrlAltWheel = mouse(4, 5, MouseButton::WheelDown, MouseAction::Press);
  ctrlAltWheel.ctrl = ctrlAltWheel.alt = true;
  // SGR reports are 1-based, so 10;5 is expected at 9, 4. The ctrl and alt wheel code 89 is 64 +
  // 16 + 8 + 1. The huge column is capped at 99999 while parsed and becomes 99998. In the X10 row
  // the space is code 0 and '#' is code 3, a release that does not say which button.
  expectCases({
      {"left press and release",
       "\x1b[<0;10;5M\x1b[<0;10;5m",
       {mouse(9, 4, MouseButton::Left, MouseAction::Press),
        mouse(9, 4, MouseButton::Left, MouseAction::Release)}},
      {"middle and right",
       "\x1b[<1;1;1M\x1b[<2;200;60M",
       {mouse(0, 0, MouseButton::Middle, MouseAction::Press),
        mouse(199, 59, MouseButton::Right, MouseAction::Press)}},
      {"drag with the left button",
       "\x1b[<32;3;4M",
       {mouse(2, 3, MouseButton::Left, MouseAction::Move)}},
      {"motion without a button",
       "\x1b[<35;3;4M",
       {mouse(2, 3, MouseButton::None, MouseAction::Move)}},
      {"wheel",
       "\x1b[<64;1;2M\x1b[<65;1;2M",
       {mouse(0, 1, MouseButton::WheelUp, MouseAction::Press),
        mouse(0, 1, MouseButton::WheelDown, MouseAction::Press)}},
      {"shift", "\x1b[<4;1;1M", {shiftClick}},
      {"ctrl+alt wheel", "\x1b[<89;5;6M", {ctrlAltWheel}},
      {"sideways wheel is ignored", "\x1b[<66;1;1Mq", {ch('q')}},
      {"extra buttons are ignored", "\x1b[<128;1;1Mq", {ch('q')}},
      {"zero coordinates clamp",
       "\x1b[<0;0;0M",
       {mouse(0, 0, MouseButton::Left, MouseAction::Press)}},
      {"huge coordinates stay bounded",
       "\x1b[<0;99999999999;3M",
       {mouse(99998, 2, MouseButton::Left, MouseAction::Press)}},
      {"missing coordinate", "\x1b[<0;5Mq", {ch('q')}},
      {"old X10 report",
       "\x1b[M !!\x1b[M#!!",
       {mouse(0, 0, MouseButton::Left, MouseAction::Press),
        mouse(0, 0, MouseButton::None, MouseAction::Release)}},
  });
}

TEST(InputDecoder, BracketedPaste) {
  // In "broken utf8", \xff is dropped alone and \xc3 is cut short by "b", which survives. In
  // "almost an end marker", five marker bytes match before "x" does not; they have to return to
  // the text in order.
  expectCases({
      {"one paste", "\x1b[200~hello world\x1b[201~", {PasteEvent{U"hello world"}}},
      {"keys around it", "a\x1b[200~b\x1b[201~c", {ch('a'), PasteEvent{U"b"}, ch('c')}},
      {"line ends and escapes are text",
       "\x1b[200~x\r\ny\x1b[A\x1b[201~",
       {PasteEvent{U"x\r\ny\x1b[A"}}},
      {"utf8 inside",
       "\x1b[200~caf\xc3\xa9 \xe2\x82\xac\x1b[201~",
       {PasteEvent{U"caf\u00e9 \u20ac"}}},
      {"broken utf8 inside is dropped",
       "\x1b[200~a\xff\xc3"
       "b\x1b[201~",
       {PasteEvent{U"ab"}}},
      {"almost an end marker", "\x1b[200~\x1b[201x\x1b[201~", {PasteEvent{U"\x1b[201x"}}},
      {"empty paste gives nothing", "\x1b[200~\x1b[201~q", {ch('q')}},
  });
}

TEST(InputDecoder, PasteSplitAcrossReads) {
  InputDecoder decoder;
  // The start marker, the two bytes of one character and the end marker are each split between
  // reads, so all three kinds of partial state are carried over.
  decoder.feed("\x1b[20");
  decoder.feed("0~ab\xc3");
  // Past the Escape wait but below the paste limit, so the paste and its half character must
  // survive.
  decoder.elapse(500ms);  // a paste may take longer than an Escape wait
  decoder.feed("\xa9\x1b[2");
  // Three bytes of the end marker have matched, and the paste is still open.
  EXPECT_FALSE(decoder.hasEvent());
  decoder.feed("01~x");
  EXPECT_EQ(drain(decoder), (std::vector<InputEvent>{PasteEvent{U"ab\u00e9"}, ch('x')}));
}

TEST(InputDecoder, PasteIsBoundedAndEndsWhenItsMarkerNeverComes) {
  InputDecoder decoder;
  decoder.feed("\x1b[200~");
  std::string chunk(4096, 'z');
  // 65536 / 4096 + 4 is 20 chunks; 16 fill the paste and the last four must be discarded.
  for (std::size_t i = 0; i < InputDecoder::MAX_PASTE_LENGTH / chunk.size() + 4; ++i)
    decoder.feed(chunk);
  EXPECT_EQ(decoder.pendingPaste(), InputDecoder::MAX_PASTE_LENGTH);
  // The last feed() reset the idle time, so the whole paste limit is due.
  EXPECT_EQ(decoder.wakeAfter(), InputDecoder::PASTE_IDLE_LIMIT);
  // A partial end marker is held when time runs out. It is given back as text, but the paste is
  // already full, so the size below does not change.
  decoder.feed("\x1b[20");
  decoder.elapse(InputDecoder::PASTE_IDLE_LIMIT);
  std::vector<InputEvent> events = drain(decoder);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(std::get<PasteEvent>(events[0]).text.size(), InputDecoder::MAX_PASTE_LENGTH);
  // Shows that the timeout put the decoder back to reading keys.
  decoder.feed("q");
  EXPECT_EQ(drain(decoder), std::vector<InputEvent>{ch('q')});
}

}  // namespace
}  // namespace qwell::platform
