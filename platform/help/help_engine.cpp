// SPDX-License-Identifier: MIT

#include "platform/help/help_engine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dialogs/dialog_canvas.h"
#include "platform/window/win_constants.h"
#include "platform/window/window_cells.h"

namespace qwell::platform {

namespace fs = std::filesystem;

namespace {

// Runs the help window: it finds, reads and parses a help file, hands it to the browser and shows
// the browser's page in a window made on demand. winHelp() is the way in; keys, clicks and scroll
// messages arrive in viewerProc() and change the browser. updateViewer() then copies title and
// scroll state to the window and invalidates it, and paint() draws from the browser. After a size
// change syncView() must run before updateViewer(), since a new width can change the number of
// lines.
constexpr std::uintmax_t MAX_HELP_FILE_BYTES = 16u << 20;
constexpr int BAR_ROWS = 2;  // the buttons and a rule under them
constexpr int MIN_VIEWER_WIDTH = 50;
constexpr int CONVERSATION_WIDTH = 83;

// TooLarge is kept apart from Failed so that load() can name the size limit in its message.
enum class HelpFileRead { Read, TooLarge, Failed };

// The whole file, when it is a regular file of at most the limit. Opened
// without blocking, so that a FIFO or a device put in its place cannot hang
// the program; read at its size, so that nothing is held twice.
HelpFileRead readHelpFile(const fs::path& path, std::string& text) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return HelpFileRead::Failed;
  // Closes the descriptor on every return below.
  struct Close {
    int fd;
    ~Close() { ::close(fd); }
  } close{fd};
  struct stat info {};
  // Type and size are asked of the open descriptor, not of the path, so they describe the very
  // file that is read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return HelpFileRead::Failed;
  if (std::uintmax_t(info.st_size) > MAX_HELP_FILE_BYTES) return HelpFileRead::TooLarge;
  text.assign(std::size_t(info.st_size), '\0');
  std::size_t got = 0;
  // One read may deliver less than asked for, so reading goes on at `got` until the buffer is full
  // or the file ends. A read interrupted by a signal is repeated.
  while (got < text.size()) {
    ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return HelpFileRead::Failed;
    if (n == 0) break;  // it shrank meanwhile
    got += std::size_t(n);
  }
  text.resize(got);
  return HelpFileRead::Read;
}

struct BarButton {
  const char* label;
  int left;
};
// The blanks in a label count as part of the button: Contents takes columns 1 to 10, Back 12 to 17
// and Close 19 to 25. Columns 11 and 18 belong to no button, so a longer label means moving those
// to its right.
constexpr BarButton CONTENTS_BUTTON{" Contents ", 1};
constexpr BarButton BACK_BUTTON{" Back ", 12};
constexpr BarButton CLOSE_BUTTON{" Close ", 19};

bool onButton(const BarButton& button, int column) {
  return column >= button.left && column < button.left + int(std::string_view(button.label).size());
}

struct ViewerLook {
  Style text, heading, link, focusedLink, button, buttonGrayed, rule;
  explicit ViewerLook(const Theme& theme) {
    button = theme.style(Role::Button);
    buttonGrayed = theme.style(Role::MenuGrayed);
    // Without colour, attributes alone tell the styles apart: bold for headings, underline for
    // links, and reverse added for the focused link.
    if (theme.noColor()) {
      text = {Color::LightGray, Color::Black, ATTR_NONE};
      heading = {Color::LightGray, Color::Black, ATTR_BOLD};
      link = {Color::LightGray, Color::Black, ATTR_UNDERLINE};
      focusedLink = {Color::LightGray, Color::Black, ATTR_REVERSE | ATTR_UNDERLINE};
      rule = text;
    } else {
      text = {Color::Black, Color::White};
      heading = {Color::Blue, Color::White, ATTR_BOLD};
      // Blue on white reads at 4.5:1 or better also where an 8-colour
      // terminal shows the white as light grey; the underline marks links
      // without colour.
      link = {Color::Blue, Color::White, ATTR_UNDERLINE};
      focusedLink = {Color::White, Color::Blue, ATTR_UNDERLINE};
      rule = {Color::DarkGray, Color::White};
      button = {Color::Black, Color::LightGray};
    }
  }
};

}  // namespace

HelpEngine::HelpEngine(WindowSystem& system) : system_(system), folders_(defaultHelpFolders()) {
  // The class must be registered before openViewer() creates a window of it. A system colour is
  // given as a brush by its index plus one, so that index 0 does not look like no brush.
  registerPlainClass(system_, HELP_VIEWER_CLASS, HBRUSH{std::uint16_t(COLOR_WINDOW + 1)});
}

HelpEngine::~HelpEngine() {
  // The window procedure captures `this`, so the window must not outlive the engine.
  closeViewer();
}

void HelpEngine::report(HWND caller, const std::string& text) {
  system_.MessageBox(caller, text, HELP_MESSAGE_CAPTION, MB_OK | MB_ICONSTOP);
}

// Makes `name` the current file, or reports why not and returns false. The members change only
// after a clean parse, so a failure leaves the earlier file and its topic in place.
bool HelpEngine::load(HWND caller, std::string_view name) {
  std::optional<fs::path> path = findHelpFile(name, folders_);
  if (!path) {
    report(caller, "Cannot find the help file \"" + std::string(name) + "\".");
    return false;
  }
  // The name is looked up again on each call, and the loaded file is reused only if it leads to
  // the same path. A file changed on disk under that path is not read again.
  if (file_ && loadedName_ == name && loadedPath_ == *path) return true;
  std::string text;
  HelpFileRead read = readHelpFile(*path, text);
  if (read == HelpFileRead::TooLarge) {
    report(caller, "The help file \"" + std::string(name) + "\" is too large to show (more than " +
                       std::to_string(MAX_HELP_FILE_BYTES >> 20) + " MB).");
    return false;
  }
  if (read == HelpFileRead::Failed) {
    report(caller, "Cannot read the help file \"" + std::string(name) + "\".");
    return false;
  }
  HelpParseResult parsed = parseHelpFile(text);
  if (!parsed.ok()) {
    const HelpError& first = parsed.errors.front();
    report(caller, "The help file \"" + std::string(name) + "\" is damaged (line " +
                       std::to_string(first.line) + ": " + first.message + ").");
    return false;
  }
  file_ = std::make_shared<const HelpFile>(std::move(parsed.file));
  loadedName_ = std::string(name);
  loadedPath_ = *path;
  // This also clears the browser's history of the earlier file, so it is reached only when the
  // file was really replaced.
  browser_.setFile(file_);
  return true;
}

// `data` matters only for HELP_CONTEXT, where it is the topic's context number. `caller_`, the
// window that F6 and Esc return to, is set only once there is something to show, so a failed
// request keeps the earlier one.
bool HelpEngine::winHelp(HWND caller, std::string_view file, UINT command, std::uint32_t data) {
  switch (command) {
    case HELP_QUIT:
      closeViewer();
      return true;
    case HELP_HELPONHELP:
      caller_ = caller;
      browser_.showHelpOnHelp();
      return openViewer();
    case HELP_INDEX:
      if (!load(caller, file)) return false;
      caller_ = caller;
      browser_.showContents();
      return openViewer();
    case HELP_CONTEXT:
      if (!load(caller, file)) return false;
      if (!browser_.show(data)) {
        report(caller, "The help file \"" + std::string(file) + "\" has no topic " +
                           std::to_string(data) + ".");
        return false;
      }
      caller_ = caller;
      return openViewer();
    default:
      return false;
  }
}

bool HelpEngine::openViewer() {
  if (!viewer_ || !system_.IsWindow(viewer_)) {
    Size desktop = system_.desktopSize();
    // The viewer takes what is right of the first 83 columns, but at least 50 and at most the
    // whole desktop. A desktop 140 wide gives width 57 at column 83; one 120 wide gives 50 at
    // column 70, overlapping the windows there; one 40 wide is covered fully.
    int width =
        std::min(desktop.width, std::max(MIN_VIEWER_WIDTH, desktop.width - CONVERSATION_WIDTH));
    int left = desktop.width - width;
    viewer_ =
        createWindowInCells(system_, HELP_VIEWER_CLASS, "Help", WS_OVERLAPPEDWINDOW | WS_VSCROLL,
                            {left, 0, left + width, desktop.height}, {});
    if (!viewer_) return false;
    // Set before the window is shown, so that the messages showing brings reach viewerProc().
    system_.SetWindowProc(
        viewer_, [this](HWND w, UINT m, WPARAM wp, LPARAM lp) { return viewerProc(w, m, wp, lp); });
    system_.ShowWindow(viewer_, SW_SHOWNORMAL);
  }
  // The view size comes first, because the scroll range set by updateViewer() depends on the lines
  // laid out at that width.
  syncView();
  updateViewer();
  system_.SetActiveWindow(viewer_);
  system_.SetFocus(viewer_);
  return true;
}

void HelpEngine::closeViewer() {
  if (viewer_ && system_.IsWindow(viewer_)) system_.DestroyWindow(viewer_);
  viewer_ = {};
}

bool HelpEngine::focusViewer() {
  if (!viewer_ || !system_.IsWindow(viewer_)) return false;
  system_.SetActiveWindow(viewer_);
  system_.SetFocus(viewer_);
  return true;
}

// Climbs from a child control to the window that holds it and activates that. The WS_CHILD test
// stops the climb at a popup, whose GetParent() may be its owner. A disabled window, such as the
// owner of a modal dialog, is left alone.
void HelpEngine::switchBack() {
  HWND target = caller_;
  if (!target || !system_.IsWindow(target)) return;
  while (system_.GetParent(target) && (system_.GetWindowStyle(target) & WS_CHILD))
    target = system_.GetParent(target);
  if (!system_.IsWindowEnabled(target)) return;
  system_.SetActiveWindow(target);
  system_.SetFocus(target);
}

void HelpEngine::syncView() {
  if (!system_.IsWindow(viewer_)) return;
  Size cells = clientCells(system_, viewer_);
  int width = cells.width;
  int rows = cells.height - BAR_ROWS;
  // Two columns are taken off for the blank margin on each side of the text; paint() and
  // handleClick() count on the left one.
  browser_.setView(std::max(8, width - 2), std::max(1, rows));
}

void HelpEngine::updateViewer() {
  if (!viewer_) return;
  const HelpTopic* topic = browser_.topic();
  // Topic titles are UTF-8, as the help file is; captions are Windows-1252.
  system_.SetWindowText(viewer_,
                        topic ? "Help - " + utf8ToCp1252Shown(topic->title) : std::string("Help"));
  int lines = int(browser_.page().lines().size());
  int rows = clientCells(system_, viewer_).height - BAR_ROWS;
  // The range ends at the last scroll row, not the last line, so a thumb position can go to
  // scrollTo() unchanged: 50 lines in 20 rows give 0 to 30. Only the second call redraws the bar.
  system_.SetScrollRange(viewer_, SB_VERT, 0, std::max(0, lines - rows), false);
  system_.SetScrollPos(viewer_, SB_VERT, browser_.scroll(), true);
  system_.InvalidateRect(viewer_, nullptr, false);
}

void HelpEngine::paint() {
  PAINTSTRUCT ps;
  HDC dc = system_.BeginPaint(viewer_, ps);
  CellGrid grid(clientCells(system_, viewer_));
  ViewerLook look(system_.theme());
  grid.fill(Cell{U' ', look.text.fg, look.text.bg, look.text.attrs});
  DialogCanvas canvas(grid, 0);
  canvas.fill({0, 0, grid.width(), 1}, look.button);
  canvas.text(CONTENTS_BUTTON.left, 0, CONTENTS_BUTTON.label, look.button);
  canvas.text(BACK_BUTTON.left, 0, BACK_BUTTON.label,
              browser_.canGoBack() ? look.button : look.buttonGrayed);
  canvas.text(CLOSE_BUTTON.left, 0, CLOSE_BUTTON.label, look.button);
  canvas.horizontalLine(0, 1, grid.width(), look.rule);
  const auto& lines = browser_.page().lines();
  for (int row = 0; row + BAR_ROWS < grid.height(); ++row) {
    int index = browser_.scroll() + row;
    if (index >= int(lines.size())) break;
    int x = 1;
    const HelpLine& line = lines[std::size_t(index)];
    for (const HelpPiece& piece : line.pieces) {
      // Plain text must be tested first: its link is -1, and so is focusedLink() when nothing has
      // the focus.
      const Style& style = piece.link < 0 ? (line.heading ? look.heading : look.text)
                           : piece.link == browser_.focusedLink() ? look.focusedLink
                                                                  : look.link;
      x = canvas.utf8Text(x, row + BAR_ROWS, piece.text, style, grid.width() - 1 - x);
    }
  }
  system_.DrawCells(dc, 0, 0, grid);
  system_.EndPaint(viewer_, ps);
}

bool HelpEngine::handleKey(WPARAM key) {
  bool shift = system_.GetKeyState(VK_SHIFT) < 0;
  // A page step is one row less than the text rows, so one line stays in view: a client area 22
  // high has 20 text rows and moves by 19.
  int page = std::max(1, clientCells(system_, viewer_).height - BAR_ROWS - 1);
  switch (key) {
    case VK_TAB:
      shift ? browser_.previousLink() : browser_.nextLink();
      break;
    case VK_RETURN:
      browser_.followFocused();
      break;
    case VK_BACK:
      browser_.back();
      break;
    case VK_ESCAPE:
      // The focus is handed back while the viewer still exists. F6 does the same but leaves it
      // open.
      switchBack();
      closeViewer();
      return true;
    case VK_F6:
      switchBack();
      return true;
    case VK_UP:
      browser_.scrollBy(-1);
      break;
    case VK_DOWN:
      browser_.scrollBy(1);
      break;
    case VK_PRIOR:
      browser_.scrollBy(-page);
      break;
    case VK_NEXT:
      browser_.scrollBy(page);
      break;
    case VK_HOME:
      browser_.scrollTo(0);
      break;
    case VK_END:
      // Far beyond the end of a page; scrollTo() clamps it to the last scroll row.
      browser_.scrollTo(1 << 30);
      break;
    default:
      return false;
  }
  updateViewer();
  return true;
}

void HelpEngine::handleClick(int column, int row) {
  if (row == 0) {
    if (onButton(CONTENTS_BUTTON, column)) browser_.showContents();
    if (onButton(BACK_BUTTON, column)) browser_.back();
    if (onButton(CLOSE_BUTTON, column)) {
      closeViewer();
      return;
    }
  } else if (row >= BAR_ROWS) {
    // Window cells become view cells by taking off the bar and the left margin: a click at column
    // 10, row 5 is looked up at column 9, row 3. Row 1, the rule, matches neither branch.
    browser_.clickAt(row - BAR_ROWS, column - 1);
  }
  updateViewer();
}

LRESULT HelpEngine::viewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint();
      return 0;
    case WM_ERASEBKGND:
      // Nothing needs erasing, since paint() fills and draws the whole client grid.
      return 1;
    case WM_SIZE:
      syncView();
      updateViewer();
      return 0;
    case WM_KEYDOWN:
      // Keys that handleKey() does not know go on to DefWindowProc().
      if (handleKey(wParam)) return 0;
      break;
    case WM_CHAR:
      if (wParam == 'c' || wParam == 'C') {
        browser_.showContents();
        updateViewer();
      } else if (wParam == 'b' || wParam == 'B') {
        browser_.back();
        updateViewer();
      }
      return 0;
    case WM_LBUTTONDOWN: {
      Point cell = cellOfMousePoint(lParam);
      handleClick(cell.x, cell.y);
      return 0;
    }
    case WM_VSCROLL: {
      // The scroll code is the whole of wParam; the thumb position is in the low word of lParam.
      int code = int(wParam);
      if (code == SB_LINEUP) browser_.scrollBy(-1);
      if (code == SB_LINEDOWN) browser_.scrollBy(1);
      if (code == SB_PAGEUP) browser_.scrollBy(-10);
      if (code == SB_PAGEDOWN) browser_.scrollBy(10);
      if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) browser_.scrollTo(int(LOWORD(lParam)));
      if (code == SB_TOP) browser_.scrollTo(0);
      if (code == SB_BOTTOM) browser_.scrollTo(1 << 30);
      updateViewer();
      return 0;
    }
    case WM_DESTROY:
      // Forgets the handle however the window came to be destroyed, so that the next openViewer()
      // makes a new one.
      if (window == viewer_) viewer_ = {};
      break;
    default:
      break;
  }
  return system_.DefWindowProc(window, message, wParam, lParam);
}

}  // namespace qwell::platform
