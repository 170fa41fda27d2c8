// SPDX-License-Identifier: MIT
// Whatever is typed and whatever a dictionary file holds, the screen shows
// only characters that are safe to show, and nothing of the program's text
// reaches the terminal raw: the terminal is sent printable UTF-8, the
// escape sequences of its own drawing and cursor motions, nothing else.

#include <sys/mman.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "engine/conversation.h"
#include "platform/charset/cp1252.h"
#include "platform/terminal/terminal_backend.h"
#include "tests/proof/program_driver.h"

namespace qwell::proof {
namespace {

using platform::Key;

std::string hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

// The first thing in the terminal's bytes that is not printable text, an
// escape sequence, or a cursor motion (CR, LF, BS, HT), nor the bell when
// beeps are allowed; nullopt when there is none.
std::optional<std::string> findRawControl(std::string_view sent, bool beepsAllowed = false) {
  auto at = [&](std::size_t i) { return unsigned(std::uint8_t(sent[i])); };
  for (std::size_t i = 0; i < sent.size();) {
    unsigned c = at(i);
    std::string where = " at byte " + std::to_string(i);
    if (c == 0x1B) {
      if (i + 1 == sent.size()) return "a lone ESC" + where;
      unsigned n = at(i + 1);
      std::size_t j = i + 2;
      if (n == '[') {  // CSI: parameters, intermediates, one final byte
        while (j < sent.size() && at(j) >= 0x30 && at(j) <= 0x3F) ++j;
        while (j < sent.size() && at(j) >= 0x20 && at(j) <= 0x2F) ++j;
        if (j == sent.size() || at(j) < 0x40 || at(j) > 0x7E) return "a broken CSI" + where;
        i = j + 1;
      } else if (n == ']') {  // OSC, ended by BEL or ST
        while (j < sent.size() && at(j) != 0x07 &&
               !(at(j) == 0x1B && j + 1 < sent.size() && at(j + 1) == '\\'))
          ++j;
        if (j == sent.size()) return "an unended OSC" + where;
        i = j + (at(j) == 0x07 ? 1 : 2);
      } else if (n >= 0x20 && n <= 0x2F) {  // ESC ( B and the like
        while (j < sent.size() && at(j) >= 0x20 && at(j) <= 0x2F) ++j;
        if (j == sent.size() || at(j) < 0x30 || at(j) > 0x7E) return "a broken ESC" + where;
        i = j + 1;
      } else if (n >= 0x30 && n <= 0x7E) {
        i += 2;
      } else {
        return "ESC followed by " + hex(n) + where;
      }
      continue;
    }
    if (c == '\r' || c == '\n' || c == '\b' || c == '\t' || (beepsAllowed && c == 0x07)) {
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F) return "the control byte " + hex(c) + where;
    if (c < 0x80) {
      ++i;
      continue;
    }
    int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || c > 0xF4 || i + std::size_t(length) > sent.size())
      return "the stray byte " + hex(c) + where;
    char32_t ch = c & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      if ((at(i + std::size_t(k)) & 0xC0) != 0x80) return "broken UTF-8" + where;
      ch = ch << 6 | (at(i + std::size_t(k)) & 0x3F);
    }
    if (!platform::isSafeToShow(ch)) return "the character " + hex(unsigned(ch)) + where;
    i += std::size_t(length);
  }
  return std::nullopt;
}

TEST(FindRawControl, TellsDrawingFromRawBytes) {
  struct Case {
    std::string bytes;
    bool clean;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"plain text\r\n\b", true},
           {"\x1b[12;40H\x1b[1;37;40m\x1b(B\x1b=\x1b]0;title\x07\x1b[?1049h", true},
           {"caf\xc3\xa9 \xe2\x94\x80", true},
           {"a\x07", false},
           {"\x1b", false},
           {"\x1b[12", false},
           {"\xc2\x9b", false},  // C1 CSI in UTF-8
           {"\x9b", false},      // C1 CSI as a raw byte
           {"\x7f", false},
           {std::string("\0", 1), false},
       }) {
    EXPECT_EQ(findRawControl(c.bytes) == std::nullopt, c.clean) << c.bytes;
  }
}

// Draws on the headless screen and on a terminal whose output lands in a
// memory file; input comes from the headless queue.
// Everything a terminal writing to `output` was sent so far.
std::string sentTo(std::FILE* output) {
  std::fflush(output);
  off_t end = lseek(fileno(output), 0, SEEK_END);
  std::string bytes(std::size_t(end), '\0');
  EXPECT_EQ(pread(fileno(output), bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
  return bytes;
}

class MirroredScreen final : public platform::Backend {
 public:
  MirroredScreen(platform::HeadlessBackend& headless, platform::Backend& terminal)
      : headless_(headless), terminal_(terminal) {}
  platform::Size size() const override { return headless_.size(); }
  void present(const platform::CellGrid& grid, const platform::CursorState& cursor) override {
    headless_.present(grid, cursor);
    terminal_.present(grid, cursor);
  }
  std::optional<platform::InputEvent> waitEvent(
      std::optional<std::chrono::milliseconds> timeout) override {
    return headless_.waitEvent(timeout);
  }
  void beep() override { headless_.beep(); }

 private:
  platform::HeadlessBackend& headless_;
  platform::Backend& terminal_;
};

class ScreenSafety : public ProgramDriver {
 protected:
  ScreenSafety() : ProgramDriver({100, 40}) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    output_ = fdopen(memfd_create("qwell-proof-terminal", 0), "w+");
    terminal_ = std::make_unique<platform::TerminalBackend>(output_, nullptr, "xterm-256color",
                                                            backend.size());
    mirror_ = std::make_unique<MirroredScreen>(backend, *terminal_);
  }
  ~ScreenSafety() override {
    windows.reset();
    mirror_.reset();
    terminal_.reset();
    std::fclose(output_);
    std::setlocale(LC_CTYPE, "C");
  }
  platform::Backend& screen() override { return *mirror_; }

  // Everything the terminal was sent so far.
  std::string sent() { return sentTo(output_); }

  // Every cell shows a safe character, the terminal got nothing raw, and
  // the Dictionary keeps its invariants.
  void thenAllSafe(std::string what) {
    thenCheck([this, what] {
      SCOPED_TRACE(what);
      int unsafe = 0;
      for (int y = 0; y < backend.size().height; ++y)
        for (int x = 0; x < backend.size().width; ++x)
          if (!platform::isSafeToShow(backend.cell(x, y).ch) && unsafe++ == 0)
            ADD_FAILURE() << "cell " << x << "," << y << " holds "
                          << hex(unsigned(backend.cell(x, y).ch));
      std::string bytes = sent();
      EXPECT_NE(bytes.find("QWELL"), std::string::npos) << "the terminal was drawn on";
      EXPECT_EQ(findRawControl(bytes), std::nullopt);
      expectInvariants();
    });
  }
  void thenShows(std::string text) {
    thenCheck([this, text] {
      EXPECT_GE(backend.findRow(text), 0) << text << "\n" << backend.text();
    });
  }

 private:
  std::FILE* output_ = nullptr;
  std::unique_ptr<platform::TerminalBackend> terminal_;
  std::unique_ptr<MirroredScreen> mirror_;
};

TEST_F(ScreenSafety, EveryByteTypedAtThePrompt) {
  // The control characters one to a line: each is what a terminal sends
  // for a Ctrl key. Ctrl+C is left out: it stops the conversation.
  for (char32_t c = 0; c < 0x20; ++c) {
    if (c == 3) continue;
    then([c](Backend& b) {
      b.pushChar(c);
      b.pushText(U"z");
      b.pushKey(Key::Enter);
    });
    thenAllSafe("control " + hex(unsigned(c)));
  }
  // Every other byte as the character it stands for, eight to a line, and
  // the C1 controls and DEL as typed code points.
  for (unsigned first = 0x20; first < 0x100; first += 8) {
    std::u32string line;
    std::string echo = "YOU  : ";
    for (unsigned byte = first; byte < first + 8; ++byte) {
      char32_t ch = platform::cp1252ToUnicode(std::uint8_t(byte));
      line += ch;
      if (platform::unicodeToCp1252(ch)) platform::appendUtf8(echo, platform::displayGlyph(byte));
    }
    then([line](Backend& b) {
      b.pushText(line);
      b.pushKey(Key::Enter);
    });
    thenShows(echo);
    thenAllSafe("bytes from " + hex(first));
  }
  std::u32string c1;
  for (char32_t c = 0x7F; c < 0xA0; ++c) c1 += c;
  then([c1](Backend& b) {
    b.pushText(c1);
    b.pushKey(Key::Enter);
  });
  thenAllSafe("C1 controls");
  // A line longer than the 254 characters a line holds, as one word, typed
  // in bursts the 64-key buffer can take.
  for (int burst = 0; burst < 6; ++burst)
    then([](Backend& b) { b.pushText(std::u32string(50, U'w')); });
  then([](Backend& b) { b.pushKey(Key::Enter); });
  thenShows(std::string(80 - 7, 'w'));
  thenAllSafe("an overlong line");
  thenLine("all is well");
  thenShows("YOU  : all is well");
  thenCheck([this] {
    for (int slot = 1; slot <= dictionary().wordCount(); ++slot) {
      std::string_view text = dictionary().wordText(slot);
      EXPECT_EQ(text.find_first_not_of("abcdefghijklmnopqrstuvwxyz-'"), std::string_view::npos)
          << text;
    }
    EXPECT_GT(dictionary().findWord("well"), 0);
    EXPECT_GT(dictionary().findWord(std::string(50, 'w')), 0);
  });
  run();
}

// A dictionary file may hold any byte but NUL in its texts, and shows them
// in replies, in both lists and in the dialogs' word lists.
TEST_F(ScreenSafety, WordsOfEveryByteFromADictionaryFile) {
  auto hostile = Dictionary::create();
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += char(b);
  int words = 0;
  for (std::size_t at = 0; at < bytes.size(); at += MAX_WORD_LENGTH) ++words;
  hostile->setWordCount(words);
  for (int slot = 0; slot <= words; ++slot) {
    if (slot > 0)
      hostile->setWordText(slot, std::string_view(bytes).substr(
                                     std::size_t(slot - 1) * MAX_WORD_LENGTH, MAX_WORD_LENGTH));
    // One sentence through every word: the reply shows them all. (The
    // line typed to get a reply learns an empty sentence, a link from the
    // boundary word to itself, which the first link outweighs.)
    LinkTable& table = hostile->links(slot);
    table.setLinkCount(1);
    table.setSuccessor(1, unsigned(slot == words ? 0 : slot + 1));
    table.setCount(1, MAX_LINK_COUNT);
    table.setTotal(MAX_LINK_COUNT);
  }
  ASSERT_EQ(checkInvariants(*hostile), std::nullopt);
  const std::string path = folder.file("hostile.dic");
  writeFile(path, asString(encodeDictionary(*hostile)));

  thenOpen(path, false);
  thenMessage("Dictionary loaded successfully.", "LOADED OKAY");
  thenAllSafe("loaded");
  thenLine("123");  // nothing to learn: the reply walks the file's sentence
  // The words' control characters are shown as symbols and never act: the
  // reply's first row holds them all, the CR (U+240D) too.
  thenShows(
      "QWELL: \u2401\u2402\u2403\u2404\u2405\u2406\u2407\u2408\u2409\u240A\u240B\u240C\u240D");
  thenAllSafe("the reply");
  struct Item {
    char32_t key;
    const char* title;
  };
  for (Item item : {Item{U'b', "QWELL's Vocabulary List"}, Item{U'f', "Full"},
                    Item{U'd', "DELETE WORD"}, Item{U'c', "Correct Spelling"}}) {
    thenMenu(U'd', item.key);
    thenShows(item.title);
    thenAllSafe(item.title);
    then([](Backend& b) { b.pushKey(Key::Escape); });
  }
  // Nothing of the strange texts is lost on the way back to a file.
  thenSave(folder.file("again"), false);
  thenMessage("Dictionary saved successfully.", "SAVED OKAY");
  thenCheck([this, bytes] {
    std::string saved = readFile(folder.file("again.dic"));
    EXPECT_EQ(saved, dictionaryBytes());
    EXPECT_NE(saved.find(bytes.substr(0, MAX_WORD_LENGTH)), std::string::npos);
  });
  thenLine("all is well");
  thenShows("YOU  : all is well");
  thenAllSafe("the end");
  run();
}

// The conversation's lines pass through here; after each typed line the
// Dictionary is checked.
class CheckingConsole final : public Console {
 public:
  explicit CheckingConsole(ChatShell& shell) : shell_(shell), window_(*shell.console) {}
  void writeText(std::string_view text) override { window_.writeText(text); }
  void writeWords(std::string_view text) override { window_.writeWords(text); }
  std::size_t readLine(char* buffer, std::size_t capacity) override {
    std::size_t n = window_.readLine(buffer, capacity);
    ++lines;
    EXPECT_EQ(checkInvariants(*shell_.dictionary), std::nullopt) << "after line " << lines;
    return n;
  }
  void setCursor(int column, int row) override { window_.setCursor(column, row); }
  int cursorRow() override { return window_.cursorRow(); }

  int lines = 0;

 private:
  ChatShell& shell_;
  Console& window_;
};

// A terminal that is typed into whenever the program waits for a key: each
// wait without a timeout first sends the next piece of input down the
// terminal's input pipe, and once the pieces are used up the pipe is
// closed, which ends the run as closing the window does. What is drawn
// goes to a memory file and, for reading back, to a headless screen.
class TypedTerminal final : public platform::Backend {
 public:
  TypedTerminal(std::deque<std::string> pieces, platform::Size size)
      : headless(size), pieces_(std::move(pieces)) {
    output_ = fdopen(memfd_create("qwell-proof-terminal", 0), "w+");
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    input_ = fdopen(fds[0], "r");
    typing_ = fds[1];
    terminal_ =
        std::make_unique<platform::TerminalBackend>(output_, input_, "xterm-256color", size);
  }
  ~TypedTerminal() override {
    terminal_.reset();
    if (typing_ >= 0) close(typing_);
    std::fclose(input_);
    std::fclose(output_);
  }

  platform::Size size() const override { return headless.size(); }
  void present(const platform::CellGrid& grid, const platform::CursorState& cursor) override {
    headless.present(grid, cursor);
    terminal_->present(grid, cursor);
    if (headless.findRow("YOU  : ") >= 0) lastScreen = headless.text();
  }
  std::optional<platform::InputEvent> waitEvent(
      std::optional<std::chrono::milliseconds> timeout) override {
    if (!timeout && typing_ >= 0) {
      if (pieces_.empty()) {
        close(typing_);
        typing_ = -1;
      } else {
        const std::string& piece = pieces_.front();
        EXPECT_EQ(write(typing_, piece.data(), piece.size()), ssize_t(piece.size()));
        pieces_.pop_front();
      }
    }
    return terminal_->waitEvent(timeout);
  }
  void beep() override {
    ++beeps;
    terminal_->beep();
  }

  std::string sent() { return sentTo(output_); }

  platform::HeadlessBackend headless;
  std::string lastScreen;  // the last screen with the prompt on it
  int beeps = 0;

 private:
  std::deque<std::string> pieces_;
  std::FILE* output_ = nullptr;
  std::FILE* input_ = nullptr;
  int typing_ = -1;
  std::unique_ptr<platform::TerminalBackend> terminal_;
};

// The terminal's bell, outside the escape sequences: the beeps the window
// layer asked for, and no others.
int bells(std::string_view sent) {
  int count = 0;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    if (sent[i] == '\x1b' && i + 1 < sent.size() && sent[i + 1] == ']') {
      while (i < sent.size() && sent[i] != '\x07') ++i;  // an OSC ends with its own BEL
    } else if (sent[i] == '\x07') {
      ++count;
    }
  }
  return count;
}

// Every byte value as a terminal sends it, each on a line of its own (Ctrl+C
// aside: it stops the conversation), then the characters of Windows-1252 as
// a UTF-8 terminal sends them, decoded by the terminal backend itself.
TEST(TerminalInput, EveryByteFromTheTerminalReachesThePromptSafely) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  std::deque<std::string> pieces;
  for (int byte = 0; byte < 256; ++byte)
    if (byte != 3) pieces.push_back(std::string(1, char(byte)) + "z\r");
  for (int byte = 0x80; byte < 0x100; byte += 8) {
    std::string line;
    for (int b = byte; b < byte + 8; ++b)
      platform::appendUtf8(line, platform::cp1252ToUnicode(std::uint8_t(b)));
    pieces.push_back(line + "\r");
  }
  pieces.push_back("all is well\r");
  TypedTerminal terminal(std::move(pieces), {100, 40});
  int lines = 0;
  {
    platform::WindowSystem windows(terminal, &qwellResources());
    SwitchableFaults files;
    std::unique_ptr<CheckingConsole> console;
    int code = runChat(windows, "qwell", [&](ChatShell& s) {
      s.seed = 1992;
      s.files = &files;
      console = std::make_unique<CheckingConsole>(s);
      s.console = console.get();
    });
    EXPECT_EQ(code, 255) << "the end of input closes the window";
    lines = console->lines;
  }
  std::setlocale(LC_CTYPE, "C");
  EXPECT_GE(lines, 255 + 16) << terminal.lastScreen;
  EXPECT_NE(terminal.lastScreen.find("YOU  : all is well"), std::string::npos)
      << terminal.lastScreen;
  std::string sent = terminal.sent();
  // The window layer beeps at keys that do nothing; every bell the
  // terminal got is one of those.
  EXPECT_EQ(bells(sent), terminal.beeps);
  EXPECT_EQ(findRawControl(sent, /*beepsAllowed=*/true), std::nullopt);
}

}  // namespace
}  // namespace qwell::proof
