// SPDX-License-Identifier: MIT

#include "platform/terminal/terminal_backend.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

namespace qwell::platform {
namespace {

using namespace std::chrono_literals;

// A terminal whose output lands in a memory file and whose input comes from
// a pipe the test writes to.
class MemoryTerminal {
 public:
  explicit MemoryTerminal(const char* term = "xterm-256color", Size size = {80, 24},
                          bool noColor = false) {
    int outFd = memfd_create("qwell-terminal-test", 0);
    output_ = fdopen(outFd, "w+");
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    input_ = fdopen(fds[0], "r");
    writeFd_ = fds[1];
    try {
      backend = std::make_unique<TerminalBackend>(output_, input_, term, size, noColor);
    } catch (...) {
      closeFiles();
      throw;
    }
    grid = CellGrid(size);
  }
  ~MemoryTerminal() {
    backend.reset();
    closeFiles();
  }
  void closeFiles() {
    std::fclose(output_);
    std::fclose(input_);
    if (writeFd_ >= 0) close(writeFd_);
  }
  // What the terminal was sent since the last call.
  std::string sent() {
    std::fflush(output_);
    off_t end = lseek(fileno(output_), 0, SEEK_CUR);
    std::string bytes(std::size_t(end - read_), '\0');
    EXPECT_EQ(pread(fileno(output_), bytes.data(), bytes.size(), read_), ssize_t(bytes.size()));
    read_ = end;
    return bytes;
  }
  std::string present(CursorState cursor = {}) {
    backend->present(grid, cursor);
    return sent();
  }
  void type(std::string_view bytes) {
    EXPECT_EQ(write(writeFd_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  void hangUp() {
    close(writeFd_);
    writeFd_ = -1;
  }

  std::unique_ptr<TerminalBackend> backend;
  CellGrid grid;

 private:
  std::FILE* output_ = nullptr;
  std::FILE* input_ = nullptr;
  int writeFd_ = -1;
  off_t read_ = 0;
};

// What was sent without its CSI sequences (colours, attributes, moves), so
// that the characters and the character set switches read in a row.
std::string withoutCsi(const std::string& sent) {
  std::string text;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    if (sent[i] == '\x1b' && i + 1 < sent.size() && sent[i + 1] == '[') {
      i += 2;
      while (i < sent.size() && (sent[i] < 0x40 || sent[i] > 0x7E)) ++i;
      continue;
    }
    text.push_back(sent[i]);
  }
  return text;
}

void put(CellGrid& grid, int x, int y, std::u32string_view text) {
  for (char32_t ch : text) grid.put(x++, y, Cell{ch, Color::White, Color::Black});
}

TEST(TerminalBackend, SendsOnlyWhatChanged) {
  MemoryTerminal t;
  put(t.grid, 0, 5, U"YOU  : hello");
  std::string first = t.present({true, {12, 5}});
  EXPECT_NE(first.find("YOU  : hello"), std::string::npos);

  EXPECT_EQ(t.present({true, {12, 5}}), "");  // nothing changed, nothing sent

  put(t.grid, 12, 5, U"!");
  std::string typed = t.present({true, {13, 5}});
  EXPECT_NE(typed.find('!'), std::string::npos);
  EXPECT_EQ(typed.find("hello"), std::string::npos);
  EXPECT_LT(typed.size(), 48u) << "one typed character";
}

TEST(TerminalBackend, NeverSendsControlCharactersFromCells) {
  MemoryTerminal t;
  put(t.grid, 0, 0,
      U"A\x1b"
      U"B\x9b"
      U"C\x07"
      U"D\x7f"
      U"E");
  t.grid.put(10, 0, Cell{char32_t(0xD800)});
  t.grid.put(11, 0, Cell{char32_t(0x110000)});
  std::string sent = t.present();
  EXPECT_NE(sent.find("A?B?C?D?E"), std::string::npos);
  EXPECT_EQ(sent.find('\x07'), std::string::npos);
  EXPECT_EQ(sent.find("\xc2\x9b"), std::string::npos);
  EXPECT_EQ(sent.find('\x7f'), std::string::npos);
  EXPECT_EQ(sent.find("\xed\xa0\x80"), std::string::npos);
}

TEST(TerminalBackend, ShowsUnicodeThroughTheLocaleOrFallsBackToAscii) {
  const char* utf8 = std::setlocale(LC_CTYPE, "C.UTF-8");
  if (utf8 != nullptr) {
    MemoryTerminal t;
    put(t.grid, 0, 0, U"\u250c\u2500\u00e9\u20ac");
    EXPECT_NE(t.present().find("\u250c\u2500\u00e9\u20ac"), std::string::npos);
  }
  std::setlocale(LC_CTYPE, "C");
  {
    MemoryTerminal t;
    put(t.grid, 0, 0, U"\u250c\u2500\u2510\u2502\u25b2\u00e9\u4e2d");
    // Lines through the alternate character set; xterm has no arrows there,
    // so ncurses draws its own look-alike.
    EXPECT_NE(withoutCsi(t.present()).find("\x1b(0lqkx\x1b(B^e?"), std::string::npos);
  }
}

// Frames, scroll bars and shades where the locale has no line drawing (an
// 8-bit or ASCII locale): the alternate character set of each terminal, and
// ASCII where it has none of a character.
TEST(TerminalBackend, LinesThroughTheAlternateCharacterSet) {
  std::setlocale(LC_CTYPE, "C");
  struct Case {
    const char* term;
    const char* expected;
  };
  for (Case c : {Case{"vt100", "\x0elqkxa\x0f#^v"}, Case{"vt220", "\x1b(0lqkxa\x1b(B#^v"},
                 Case{"xterm", "\x1b(0lqkxa\x1b(B#^v"}}) {
    MemoryTerminal t(c.term);
    put(t.grid, 0, 0, U"\u2554\u2550\u2557\u2502\u2591\u2588\u25b2\u25bc");
    std::string sent = withoutCsi(t.present());
    EXPECT_NE(sent.find(c.expected), std::string::npos) << c.term << ": " << sent;
  }
}

TEST(TerminalBackend, WideCharactersNeverTakeTwoCells) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  MemoryTerminal t;
  put(t.grid, 0, 0,
      U"a\u4e2d"
      U"b");
  EXPECT_NE(t.present().find("a?b"), std::string::npos);
  std::setlocale(LC_CTYPE, "C");
}

TEST(TerminalBackend, ColoursFollowTheTerminal) {
  EXPECT_EQ(MemoryTerminal("xterm-256color").backend->colors(), 16);
  EXPECT_EQ(MemoryTerminal("xterm").backend->colors(), 8);
  EXPECT_EQ(MemoryTerminal("vt100").backend->colors(), 0);
  EXPECT_EQ(MemoryTerminal("xterm-256color", {80, 24}, true).backend->colors(), 0);
}

TEST(TerminalBackend, UnknownTerminalTypeIsAnError) {
  EXPECT_THROW(MemoryTerminal("no-such-terminal-type"), TerminalError);
}

TEST(TerminalBackend, ATerminalThatCannotPlaceTheCursorCannotHoldTheWindow) {
  const char* saved = std::getenv("TERM");
  std::string before = saved != nullptr ? saved : "";
  struct Case {
    const char* term;  // nullptr: not set
    bool holdsWindow;
  };
  for (Case c : {Case{"xterm-256color", true}, Case{"vt100", true}, Case{"dumb", false},
                 Case{"no-such-terminal-type", false}, Case{"", false}, Case{nullptr, false}}) {
    if (c.term != nullptr) {
      ::setenv("TERM", c.term, 1);
    } else {
      ::unsetenv("TERM");
    }
    std::optional<std::string> why = TerminalBackend::whyNoWindow();
    EXPECT_EQ(!why.has_value(), c.holdsWindow) << (c.term ? c.term : "unset");
    if (why && c.term != nullptr && c.term[0] != '\0') {
      EXPECT_NE(why->find(c.term), std::string::npos) << *why;
    }
  }
  if (saved != nullptr) {
    ::setenv("TERM", before.c_str(), 1);
  } else {
    ::unsetenv("TERM");
  }
}

TEST(TerminalBackend, SizeAndClippedScreens) {
  MemoryTerminal t("xterm-256color", {132, 43});
  EXPECT_EQ(t.backend->size(), (Size{132, 43}));
  t.grid = CellGrid({200, 60});
  put(t.grid, 190, 50, U"far away");
  t.present({true, {199, 59}});  // larger than the terminal: clipped, no crash
  t.grid = CellGrid({10, 3});
  put(t.grid, 0, 0, U"small");
  EXPECT_NE(t.present().find("small"), std::string::npos);
}

TEST(TerminalBackend, CaretShowsOnlyWhenVisible) {
  MemoryTerminal t;
  std::string hidden = t.present({false, {}});
  EXPECT_NE(hidden.find("\x1b[?25l"), std::string::npos);
  std::string shown = t.present({true, {3, 4}});
  EXPECT_NE(shown.find("\x1b[?25h"), std::string::npos);
  EXPECT_NE(shown.find("\x1b[5;4H"), std::string::npos);
}

TEST(TerminalBackend, DecodesTypedBytes) {
  MemoryTerminal t;
  t.type("a\x1b[1;5C\x03");
  EXPECT_EQ(t.backend->waitEvent(1s), InputEvent{(KeyEvent{Key::Char, U'a'})});
  EXPECT_EQ(t.backend->waitEvent(1s), InputEvent{(KeyEvent{Key::Right, 0, false, true})});
  EXPECT_EQ(t.backend->waitEvent(1s), InputEvent{(KeyEvent{Key::Char, 3, false, true})});
  EXPECT_EQ(t.backend->waitEvent(0ms), std::nullopt);
  EXPECT_EQ(t.backend->waitEvent(20ms), std::nullopt);
}

// In the C locale the terminal most likely sends UTF-8: it is read so.
TEST(TerminalBackend, AsciiLocaleReadsUtf8) {
  std::setlocale(LC_CTYPE, "C");
  MemoryTerminal t;
  t.type("\xc3\xa9");
  EXPECT_EQ(t.backend->waitEvent(1s), InputEvent{(KeyEvent{Key::Char, U'\u00e9'})});
}

TEST(TerminalBackend, LoneEscapeComesAfterItsWait) {
  MemoryTerminal t;
  t.type("\x1b");
  EXPECT_EQ(t.backend->waitEvent(0ms), std::nullopt);
  EXPECT_EQ(t.backend->waitEvent(1s), InputEvent{KeyEvent{Key::Escape}});
  t.type("\x1bx");
  EXPECT_EQ(t.backend->waitEvent(1s), InputEvent{(KeyEvent{Key::Char, U'x', false, false, true})});
}

// Escape before Meta and Alt keys while the backend lives; the terminal's
// own settings of those modes are saved first and put back at the end.
TEST(TerminalBackend, MetaSendsEscapeWhileItRuns) {
  MemoryTerminal t;
  std::string start = t.sent();
  std::size_t saved = start.find("\x1b[?1036;1039s");
  ASSERT_NE(saved, std::string::npos) << start;
  EXPECT_GT(start.find("\x1b[?1036h"), saved);
  EXPECT_GT(start.find("\x1b[?1039h"), saved);
  t.backend.reset();
  std::string end = t.sent();
  EXPECT_NE(end.find("\x1b[?1036;1039r"), std::string::npos) << end;
  EXPECT_EQ(end.find("\x1b[?1036l"), std::string::npos) << "put back, not switched off";
}

// A terminal without a screen of its own for the program has the program's
// screen cleared away at the end; one with it is switched back instead.
TEST(TerminalBackend, LeavesTheShellAClearScreen) {
  for (const char* term : {"vt100", "vt220", "xterm"}) {
    MemoryTerminal t(term);
    put(t.grid, 0, 0, U"YOU  : hello");
    t.present();
    t.backend.reset();
    std::string end = t.sent();
    bool alternate = std::string_view(term) == "xterm";
    EXPECT_EQ(end.find("\x1b[H\x1b[J") != std::string::npos, !alternate) << term << ": " << end;
    EXPECT_EQ(end.find("\x1b[?1049l") != std::string::npos, alternate) << term << ": " << end;
  }
}

// In an 8-bit locale a byte is a character of the locale: the byte a Meta
// key sets the eighth bit of stays typed text.
TEST(TerminalBackend, EightBitLocaleTypesItsCharacters) {
  if (std::setlocale(LC_CTYPE, "en_US.ISO-8859-1") == nullptr) GTEST_SKIP() << "no 8-bit locale";
  {
    MemoryTerminal t;
    t.type(
        "\xe6\x1b"
        "f");
    EXPECT_EQ(t.backend->waitEvent(1s), InputEvent{(KeyEvent{Key::Char, U'\u00e6'})});
    EXPECT_EQ(t.backend->waitEvent(1s),
              InputEvent{(KeyEvent{Key::Char, U'f', false, false, true})});
    put(t.grid, 0, 0, U"\u00e9\u2500");
    EXPECT_NE(withoutCsi(t.present()).find("\xe9\x1b(0q"), std::string::npos);
  }
  std::setlocale(LC_CTYPE, "C");
}

TEST(TerminalBackend, EndOfInputIsOneCloseRequest) {
  MemoryTerminal t;
  t.type("q");
  t.hangUp();
  EXPECT_EQ(t.backend->waitEvent(1s), InputEvent{(KeyEvent{Key::Char, U'q'})});
  EXPECT_EQ(t.backend->waitEvent(1s), InputEvent{CloseRequestEvent{}});
  EXPECT_EQ(t.backend->waitEvent(10ms), std::nullopt);  // and no busy stream of them
}

}  // namespace
}  // namespace qwell::platform
