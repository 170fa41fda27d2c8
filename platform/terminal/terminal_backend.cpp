// SPDX-License-Identifier: MIT

#include "platform/terminal/terminal_backend.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <vector>

#include "platform/charset/cp1252.h"
#include "platform/glyph_fallback/glyph_fallback.h"
#include "platform/terminal/color_mapping.h"
#include "platform/terminal/terminal_guard.h"

namespace qwell::platform {

namespace {

// Button-event mouse tracking in the SGR form, bracketed paste, and Escape
// before a key that Meta or Alt modifies (xterm would otherwise set the
// eighth bit, and Alt+F would arrive as a typed character). The terminal's
// own Meta and Alt modes are saved first and put back at the end; terminals
// that do not know these modes ignore them.
constexpr const char* MODES_SAVED = "\x1b[?1036;1039s";
// Sent again after a stop: the values saved at the start stay the user's.
constexpr const char* MODES_ON = "\x1b[?1036h\x1b[?1039h\x1b[?1002h\x1b[?1006h\x1b[?2004h";
constexpr const char* MODES_OFF = "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1036;1039r";

// A terminfo string without its padding ("$<5>"), as a signal handler can
// write it without tputs.
std::string unpadded(const char* capability) {
  char* value = tigetstr(const_cast<char*>(capability));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string text;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    text.push_back(*p);
  }
  return text;
}

// Raw input: every byte as it comes, no signals from keys (Ctrl+C is byte
// 3), no flow control (Ctrl+S and Ctrl+Q are keys), no line-end mapping.
void makeRaw(int fd) {
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) return;
  mode.c_iflag &=
      ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
  mode.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  mode.c_cflag &= ~tcflag_t(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSADRAIN, &mode);
}

// In a locale of one byte a character, what each byte from 0x80 on means
// there. Nothing in a locale of several bytes a character (UTF-8), nor in
// one of ASCII alone (C), where the terminal most likely sends UTF-8.
std::optional<std::array<char32_t, 128>> singleByteCharacters() {
  if (MB_CUR_MAX != 1) return std::nullopt;
  std::array<char32_t, 128> characters{};
  bool any = false;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    std::wint_t ch = std::btowc(int(0x80 + i));
    characters[i] = ch == WEOF ? 0 : char32_t(ch);
    any = any || ch != WEOF;
  }
  if (!any) return std::nullopt;
  return characters;
}

}  // namespace

bool TerminalBackend::terminalAvailable() {
  return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

std::optional<std::string> TerminalBackend::whyNoWindow() {
  const char* type = std::getenv("TERM");
  if (type == nullptr || type[0] == '\0') return "TERM is not set";
  int status = 0;
  if (setupterm(type, STDOUT_FILENO, &status) != OK)
    return std::string("the terminal type \"") + type + "\" is not known";
  const char* placeCursor = tigetstr("cup");
  bool addressable = placeCursor != nullptr && placeCursor != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!addressable) return std::string("the terminal \"") + type + "\" cannot place the cursor";
  return std::nullopt;
}

TerminalBackend::TerminalBackend(bool noColor) {
  ownsTerminal_ = true;
  // Before ncurses starts, so that it leaves these signals to us.
  if (!TerminalGuard::install(STDIN_FILENO, STDOUT_FILENO))
    throw TerminalError("the terminal is already in use by this program");
  std::setlocale(LC_CTYPE, "");
  try {
    start(stdout, stdin, nullptr, noColor);
  } catch (...) {
    TerminalGuard::uninstall();
    throw;
  }
  makeRaw(STDIN_FILENO);
  def_prog_mode();
  signalFd_ = TerminalGuard::signalFd();
  std::string restore = MODES_OFF;
  // Without a screen of its own to leave (vt100, vt220), the program's
  // screen is cleared away instead.
  std::string leave = unpadded("rmcup");
  restore += unpadded("sgr0") + unpadded("cnorm") + (leave.empty() ? unpadded("clear") : leave);
  TerminalGuard::setRestoreBytes(restore);
}

TerminalBackend::TerminalBackend(std::FILE* output, std::FILE* input, const std::string& term,
                                 Size size, bool noColor) {
  start(output, input, term.c_str(), noColor);
  resizeterm(std::max(size.height, 1), std::max(size.width, 1));
}

void TerminalBackend::start(std::FILE* output, std::FILE* input, const char* term, bool noColor) {
  output_ = output;
  // The description is looked up first: a failed newterm leaks.
  const char* type = term != nullptr ? term : std::getenv("TERM");
  int status = 0;
  if (type == nullptr || setupterm(type, fileno(output), &status) != OK)
    throw TerminalError(std::string("cannot drive a terminal of type \"") +
                        (type != nullptr ? type : "") + "\"");
  del_curterm(cur_term);
  // ncurses wants an input stream even where it reads nothing from it.
  std::FILE* ncursesInput = input != nullptr ? input : output;
  screen_ = newterm(type, output, ncursesInput);
  if (screen_ == nullptr) throw TerminalError(std::string("cannot start ncurses on ") + type);
  set_term(screen_);
  inputFd_ = input != nullptr ? fileno(input) : -1;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  idlok(stdscr, FALSE);  // a caret moving down must not cost a scroll
  if (!noColor && has_colors() && start_color() == OK) {
    colors_ = COLORS >= 16 ? 16 : COLORS >= 8 ? 8 : 0;
    // Every cell names its colours; pair 0 as the terminal's own makes the
    // reset ncurses sends after each update shorter.
    use_default_colors();
  }
  if (auto characters = singleByteCharacters()) decoder_.useSingleByteCharacters(*characters);
  std::fputs(MODES_SAVED, output_);
  std::fputs(MODES_ON, output_);
  std::fflush(output_);
  decoderClock_ = Clock::now();
}

TerminalBackend::~TerminalBackend() {
  set_term(screen_);
  std::fputs(MODES_OFF, output_);
  std::fflush(output_);
  curs_set(1);
  endwin();
  if (unpadded("rmcup").empty()) {
    std::fputs(unpadded("clear").c_str(), output_);
    std::fflush(output_);
  }
  delscreen(screen_);
  if (ownsTerminal_) {
    // endwin has done what the restore bytes would; the settings remain.
    TerminalGuard::setRestoreBytes({});
    TerminalGuard::uninstall();
  }
}

Size TerminalBackend::size() const {
  set_term(screen_);
  return {COLS, LINES};
}

TerminalBackend::Glyph TerminalBackend::glyphFor(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return {ch, false};
  auto found = glyphs_.find(ch);
  if (found != glyphs_.end()) return found->second;
  Glyph glyph{U'?', false};
  if (isSafeToShow(ch)) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t shift{};
    bool shows =
        std::wcrtomb(bytes, wchar_t(ch), &shift) != std::size_t(-1) && wcwidth(wchar_t(ch)) == 1;
    char alternate = shows ? 0 : alternateCharacter(ch);
    glyph = shows            ? Glyph{ch, false}
            : alternate != 0 ? Glyph{char32_t(alternate), true}
                             : Glyph{asciiFallback(ch), false};
  }
  glyphs_.emplace(ch, glyph);
  return glyph;
}

short TerminalBackend::pairFor(int fg, int bg) {
  int key = fg * 16 + bg;
  auto found = pairs_.find(key);
  if (found != pairs_.end()) return found->second;
  short pair = 0;  // the terminal's own colours once all pairs are taken
  if (nextPair_ < COLOR_PAIRS && init_pair(nextPair_, short(fg), short(bg)) == OK)
    pair = nextPair_++;
  pairs_.emplace(key, pair);
  return pair;
}

bool TerminalBackend::outputTaken() {
  if (!ownsTerminal_) return true;
  for (;;) {
    pollfd fds[2] = {{fileno(output_), POLLOUT, 0}, {signalFd_, POLLIN, 0}};
    // Once a close is asked, a terminal that takes nothing is not waited on.
    int wait = TerminalGuard::closing() ? 0 : -1;
    int ready = ::poll(fds, signalFd_ >= 0 ? 2 : 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || fds[0].revents != 0) return true;
    if (ready == 0) return false;
    readSignals();
  }
}

void TerminalBackend::present(const CellGrid& screen, const CursorState& cursor) {
  set_term(screen_);
  // A terminal that has stopped taking output (XOFF, a reader that stopped)
  // is waited on only while no signal comes; a close then drops the frame.
  if (!outputTaken()) return;
  int width = std::min(screen.width(), COLS);
  int height = std::min(screen.height(), LINES);
  bool everything = shown_.size() != screen.size();
  std::vector<cchar_t> run;
  for (int y = 0; y < height; ++y) {
    int first = 0;
    int last = width - 1;
    if (!everything) {
      while (first < width && screen.at(first, y) == shown_.at(first, y)) ++first;
      if (first == width) continue;
      while (screen.at(last, y) == shown_.at(last, y)) --last;
    }
    run.assign(std::size_t(last - first + 1), cchar_t{});
    for (int x = first; x <= last; ++x) {
      const Cell& cell = screen.at(x, y);
      TerminalStyle style = terminalStyle(cell, colors_);
      attr_t attrs = A_NORMAL;
      if (style.bold) attrs |= A_BOLD;
      if (style.underline) attrs |= A_UNDERLINE;
      if (style.reverse) attrs |= A_REVERSE;
      if (style.dim) attrs |= A_DIM;
      short pair = colors_ > 0 ? pairFor(style.fg, style.bg) : 0;
      Glyph glyph = glyphFor(cell.ch);
      if (glyph.alternate) attrs |= A_ALTCHARSET;
      wchar_t text[2] = {wchar_t(glyph.ch), L'\0'};
      setcchar(&run[std::size_t(x - first)], text, attrs, pair, nullptr);
    }
    // Writes the cells without moving the cursor or wrapping, so that the
    // last cell of the screen is drawn like any other.
    mvwadd_wchnstr(stdscr, y, first, run.data(), int(run.size()));
  }
  shown_ = screen;

  bool visible = cursor.visible && cursor.position.x >= 0 && cursor.position.y >= 0 &&
                 cursor.position.x < width && cursor.position.y < height;
  if (visible != cursorVisible_) {
    curs_set(visible ? 1 : 0);
    cursorVisible_ = visible;
  }
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (visible) wmove(stdscr, cursor.position.y, cursor.position.x);
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalBackend::beep() {
  set_term(screen_);
  ::beep();
}

std::optional<InputEvent> TerminalBackend::takeEvent() {
  if (!events_.empty()) {
    InputEvent event = std::move(events_.front());
    events_.pop_front();
    return event;
  }
  return decoder_.nextEvent();
}

void TerminalBackend::readInput() {
  char bytes[4096];
  ssize_t n = ::read(inputFd_, bytes, sizeof bytes);
  if (n > 0) {
    decoder_.feed(std::string_view(bytes, std::size_t(n)));
    decoderClock_ = Clock::now();
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    // The terminal hung up or the input ended: nothing more can be typed,
    // so the program is asked to close, once.
    inputGone_ = true;
    events_.push_back(CloseRequestEvent{});
  }
}

void TerminalBackend::takeNewSize() {
  winsize ws{};
  if (ioctl(fileno(output_), TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
  set_term(screen_);
  resizeterm(ws.ws_row, ws.ws_col);
  // The terminal may have reflowed or cleared its screen: draw it all anew.
  shown_ = CellGrid();
  clearok(curscr, TRUE);
  events_.push_back(ResizeEvent{COLS, LINES});
}

// Back from a stop (or a SIGCONT at any time): the shell had the terminal,
// so its modes are set again and the whole screen is drawn anew.
void TerminalBackend::resumeTerminal() {
  set_term(screen_);
  reset_prog_mode();
  std::string modes = unpadded("smcup") + MODES_ON;
  std::fputs(modes.c_str(), output_);
  std::fflush(output_);
  // The stop showed the cursor; ncurses is told so, then hides it again if
  // it was hidden.
  if (curs_set(1) == 0) curs_set(0);
  std::size_t waiting = events_.size();
  takeNewSize();
  if (events_.size() != waiting) return;
  shown_ = CellGrid();
  clearok(curscr, TRUE);
  events_.push_back(ResizeEvent{COLS, LINES});
}

void TerminalBackend::readSignals() {
  char bytes[64];
  bool resize = false;
  bool close = false;
  bool resume = false;
  ssize_t n;
  while ((n = ::read(signalFd_, bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      resize = resize || bytes[i] == char(TerminalSignal::Resize);
      close = close || bytes[i] == char(TerminalSignal::Close);
      resume = resume || bytes[i] == char(TerminalSignal::Resume);
    }
  }
  if (resume) resumeTerminal();
  if (resize) takeNewSize();
  if (close) events_.push_back(CloseRequestEvent{});
}

std::optional<InputEvent> TerminalBackend::waitEvent(
    std::optional<std::chrono::milliseconds> timeout) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  Clock::time_point deadline = Clock::now() + timeout.value_or(milliseconds(0));
  // Time that went by without bytes counts towards a pending Escape.
  auto catchUp = [this] {
    auto idle = duration_cast<milliseconds>(Clock::now() - decoderClock_);
    if (idle.count() > 0) {
      decoder_.elapse(idle);
      decoderClock_ += idle;
    }
  };
  for (;;) {
    catchUp();
    if (auto event = takeEvent()) return event;

    int wait = -1;
    if (timeout) {
      auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
      wait = int(std::clamp<long long>(left.count(), 0, INT_MAX));
    }
    if (auto escape = decoder_.wakeAfter()) {
      int escapeWait = int(escape->count()) + 1;
      wait = wait < 0 ? escapeWait : std::min(wait, escapeWait);
    }
    pollfd fds[2];
    nfds_t count = 0;
    int inputSlot = -1;
    int signalSlot = -1;
    if (inputFd_ >= 0 && !inputGone_) {
      inputSlot = int(count);
      fds[count++] = {inputFd_, POLLIN, 0};
    }
    if (signalFd_ >= 0) {
      signalSlot = int(count);
      fds[count++] = {signalFd_, POLLIN, 0};
    }
    if (count == 0 && wait < 0) return std::nullopt;  // nothing could ever come

    int ready = ::poll(fds, count, wait);
    if (ready < 0 && errno != EINTR) return std::nullopt;
    if (ready > 0) {
      if (signalSlot >= 0 && fds[signalSlot].revents != 0) readSignals();
      if (inputSlot >= 0 && fds[inputSlot].revents != 0) readInput();
    }
    if (timeout && Clock::now() >= deadline) {
      catchUp();
      return takeEvent();
    }
  }
}

}  // namespace qwell::platform
