// SPDX-License-Identifier: MIT

#include "platform/help/help_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/window/headless_backend.h"
#include "platform/window/win_constants.h"

namespace qwell::platform {
namespace {

namespace fs = std::filesystem;

// Runs the help engine against a screen held in memory and checks what a user would see and where
// the focus goes. The fixture writes its help files to a temporary folder and makes an owner
// window; a test then calls winHelp, pushes keys or clicks into the backend and calls pump()
// before it reads the screen. Messages the engine shows while winHelp is still running are
// answered from an idle hook instead. The last tests need no window and check only the search for
// files on disk.
constexpr const char* MANUAL = R"(.contents 1 Manual Contents
Read {Deleting a word|4105}.

.topic 4105 Deleting a word
Choose the word and press OK. Go back to the {contents|1}.
)";

// Gives each test its own folder, window system and engine, with the focus on the owner window so
// that a test can tell when it moves to the viewer and returns.
class HelpEngineTest : public ::testing::Test {
 protected:
  HelpEngineTest() : backend({100, 30}), system(backend), engine(system) {
    // mkdtemp writes the final name over the X's, so the pattern must be a writable array and not
    // a string literal.
    char pattern[] = "/tmp/qwell-help-XXXXXX";
    folder = mkdtemp(pattern);
    std::ofstream(folder / "manual.hlp") << MANUAL;
    std::ofstream(folder / "broken.hlp") << "no topic line\n";
    // The first folder does not exist, so each file found through this list also shows that a
    // missing folder is passed over.
    engine.setSearchFolders({folder / "missing", folder});
    WNDCLASS wc;
    wc.lpszClassName = "Owner";
    // The procedure uses this fixture's system through the captured pointer, so the fixture must
    // outlive the window.
    wc.lpfnWndProc = [this](HWND w, UINT m, WPARAM wp, LPARAM lp) {
      return system.DefWindowProc(w, m, wp, lp);
    };
    system.RegisterClass(wc);
    owner = system.CreateWindow("Owner", "QWELL PC", WS_OVERLAPPEDWINDOW, 0, 0, 80 * 8, 30 * 16, {},
                                {}, system.instance());
    system.ShowWindow(owner, SW_SHOWNORMAL);
    system.SetFocus(owner);
  }
  ~HelpEngineTest() override { fs::remove_all(folder); }

  // Handles what is waiting, as a message loop does, and shows the screen.
  void pump() {
    MSG msg;
    // Input can wait in the backend before any message stands for it, so both are asked.
    // PM_NOREMOVE leaves the message for the next call to take.
    while (backend.inputPending() || system.PeekMessage(msg, {}, 0, 0, PM_NOREMOVE)) {
      if (!system.PeekMessage(msg, {}, 0, 0, PM_REMOVE)) {
        // Nothing was queued though input is pending: the system gets a turn to take it in, and
        // the loop looks again.
        system.WaitMessage();
        continue;
      }
      system.TranslateMessage(msg);
      system.DispatchMessage(msg);
    }
    // Screen checks read the backend's cells, so the windows must be drawn after the last message
    // is handled.
    system.present();
  }
  // The order of these members matters: system is built on backend and engine on system, and they
  // are destroyed in reverse.
  HeadlessBackend backend;
  WindowSystem system;
  HelpEngine engine;
  fs::path folder;
  HWND owner;
};

// The contrast ratio of two sRGB colours (0xRRGGBB), 1 to 21.
double contrast(std::uint32_t a, std::uint32_t b) {
  auto luminance = [](std::uint32_t rgb) {
    // Undoes the sRGB curve for one channel: small values lie on a straight part, the rest on a
    // power curve.
    auto channel = [](std::uint32_t v) {
      double c = double(v) / 255.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel((rgb >> 8) & 0xFF) +
           0.0722 * channel(rgb & 0xFF);
  };
  double x = luminance(a), y = luminance(b);
  // The lighter colour goes on top whichever argument it was, so the order does not matter. White
  // and black give 1.05 / 0.05 = 21.
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The lowest contrast a cell's colours can have on common palettes, with 16
// colours and with 8 (where a bright foreground may show bright or not, and
// a bright background loses its brightness).
double worstContrast(Color fg, Color bg) {
  constexpr std::array<std::array<std::uint32_t, 16>, 2> PALETTES{{
      {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA, 0x555555,
       0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF},
      {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5, 0x7F7F7F,
       0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF},
  }};
  // The colours' values are used as palette indexes, so they must lie from 0 to 15.
  int f = int(fg), b = int(bg);
  // No pair can exceed 21, so the first ratio worked out takes its place or equals it.
  double worst = 21;
  for (const auto& palette : PALETTES) {
    worst = std::min(worst, contrast(palette[std::size_t(f)], palette[std::size_t(b)]));
    // Masking with 7 drops the brightness: foreground 12 is tried as 4 and as 12, each over the
    // background's dark form.
    for (int shown : {f & 7, f})
      worst = std::min(worst, contrast(palette[std::size_t(shown)], palette[std::size_t(b & 7)]));
  }
  return worst;
}

TEST_F(HelpEngineTest, TheCaptionShowsUtf8TitlesAndLinksReadInEveryPalette) {
  std::ofstream(folder / "cafe.hlp") << ".contents 1 Caf\xC3\xA9 talk\nSee the {menu|2}.\n\n"
                                        ".topic 2 Menu\nBack.\n";
  ASSERT_TRUE(engine.winHelp(owner, "cafe.hlp", HELP_INDEX, 0));
  pump();
  EXPECT_GE(backend.findRow("Help - Caf\xC3\xA9 talk"), 0) << backend.text();
  auto link = backend.locate("menu");
  ASSERT_TRUE(link);
  // Taken before Tab is pressed, while the link does not have the focus; the same cell is read
  // again afterwards.
  Cell plain = backend.cell(link->x, link->y);
  backend.pushKey(Key::Tab);
  pump();
  Cell focused = backend.cell(link->x, link->y);
  for (const Cell& cell : {plain, focused}) {
    // 4.5 is the least contrast WCAG asks for text of normal size at level AA.
    EXPECT_GE(worstContrast(cell.fg, cell.bg), 4.5) << int(cell.fg) << " on " << int(cell.bg);
    EXPECT_TRUE(cell.attrs & ATTR_UNDERLINE) << "a link is marked without colour too";
  }
  EXPECT_NE(plain.bg, focused.bg) << "the focused link stands out";
}

TEST_F(HelpEngineTest, AContextOpensTheViewerBesideTheCaller) {
  ASSERT_TRUE(engine.winHelp(owner, "manual.hlp", HELP_CONTEXT, 4105));
  pump();
  ASSERT_TRUE(engine.viewer());
  EXPECT_EQ(system.GetFocus(), engine.viewer());
  EXPECT_GE(backend.findRow("Choose the word and press OK."), 0);
  EXPECT_GE(backend.findRow("Help - Deleting a word"), 0);
  // F6 goes back to the caller, and back again.
  backend.pushKey(Key::F6);
  pump();
  EXPECT_EQ(system.GetFocus(), owner);
  EXPECT_TRUE(engine.focusViewer());
  EXPECT_EQ(system.GetFocus(), engine.viewer());
}

TEST_F(HelpEngineTest, LinksByTabAndEnterAndBack) {
  ASSERT_TRUE(engine.winHelp(owner, "manual.hlp", HELP_INDEX, 0));
  pump();
  EXPECT_EQ(engine.browser().topic()->context, 1u);
  backend.pushKey(Key::Tab);
  // Both keys are queued before pump() runs, so Enter must act on the focus that Tab has just set.
  backend.pushKey(Key::Enter);
  pump();
  EXPECT_EQ(engine.browser().topic()->context, 4105u);
  backend.pushKey(Key::Backspace);
  pump();
  EXPECT_EQ(engine.browser().topic()->context, 1u);
  EXPECT_GE(backend.findRow("Manual Contents"), 0);
}

TEST_F(HelpEngineTest, ALinkAndTheButtonsByMouse) {
  ASSERT_TRUE(engine.winHelp(owner, "manual.hlp", HELP_INDEX, 0));
  pump();
  int row = backend.findRow("Read Deleting a word.");
  ASSERT_GE(row, 0);
  // The row is known to hold the link's text, so the walk to its first "D" ends. Two columns
  // further is still inside the link.
  int column = 0;
  while (backend.cell(column, row).ch != U'D') ++column;
  backend.pushClick(column + 2, row);
  pump();
  EXPECT_EQ(engine.browser().topic()->context, 4105u);
  int bar = backend.findRow(" Contents ");
  ASSERT_GE(bar, 0);
  // "Contents" on the same bar also starts with "C", so the next letter is needed to tell the
  // Close button from it.
  int close = 0;
  while (!(backend.cell(close, bar).ch == U'C' && backend.cell(close + 1, bar).ch == U'l')) ++close;
  backend.pushClick(close, bar);
  pump();
  EXPECT_FALSE(engine.viewer());
}

TEST_F(HelpEngineTest, HelpQuitClosesTheViewer) {
  ASSERT_TRUE(engine.winHelp(owner, "manual.hlp", HELP_CONTEXT, 1));
  ASSERT_TRUE(engine.winHelp(owner, "manual.hlp", HELP_QUIT, 0));
  // Checked before any message is handled: the viewer must be gone when winHelp returns. pump()
  // then redraws, so that its text leaves the screen too.
  EXPECT_FALSE(engine.viewer());
  pump();
  EXPECT_LT(backend.findRow("Manual Contents"), 0);
}

TEST_F(HelpEngineTest, HelpOnHelpIsTheEnginesOwn) {
  // No file of this name exists, yet the call succeeds, because this command does not depend on
  // the file named.
  ASSERT_TRUE(engine.winHelp(owner, "nowhere.hlp", HELP_HELPONHELP, 0));
  pump();
  EXPECT_GE(backend.findRow("How to Use Help"), 0);
}

TEST_F(HelpEngineTest, TheEngineReportsWhatItCannotShow) {
  struct Case {
    const char* file;
    UINT command;
    std::uint32_t data;
    const char* message;
  } cases[] = {
      {"qwell.hlp", HELP_CONTEXT, 4097, "Cannot find the help file \"qwell.hlp\"."},
      {"manual.hlp", HELP_CONTEXT, 4321, "The help file \"manual.hlp\" has no topic 4321."},
      {"broken.hlp", HELP_INDEX, 0, "The help file \"broken.hlp\" is damaged (line 1"},
      {"huge.hlp", HELP_INDEX, 0, "The help file \"huge.hlp\" is too large to show"},
  };
  // Past the size limit, however it starts; a sparse file costs nothing.
  std::ofstream(folder / "huge.hlp") << MANUAL;
  // One byte more than 16 MiB. The file begins as a valid manual, so its size is what must turn it
  // away.
  fs::resize_file(folder / "huge.hlp", (16u << 20) + 1);
  for (const Case& c : cases) {
    std::string seen;
    bool done = false;
    // winHelp does not return until its message is answered, so the hook is set first; it copies
    // the screen and then presses Enter.
    backend.setIdleHook([&](HeadlessBackend& b) {
      // The hook can run more than once for a message, but the screen is kept and Enter pushed
      // only the first time.
      if (done) return;
      done = true;
      seen = b.text();
      b.pushKey(Key::Enter);
    });
    EXPECT_FALSE(engine.winHelp(owner, c.file, c.command, c.data)) << c.message;
    EXPECT_NE(seen.find(c.message), std::string::npos) << seen;
    EXPECT_NE(seen.find(HELP_MESSAGE_CAPTION), std::string::npos);
  }
  EXPECT_FALSE(engine.viewer());
}

TEST(HelpLocator, LooksInTheFoldersInOrder) {
  char pattern[] = "/tmp/qwell-help-XXXXXX";
  fs::path root = mkdtemp(pattern);
  fs::create_directory(root / "a");
  fs::create_directory(root / "b");
  std::ofstream(root / "b" / "qwell.hlp") << "x";
  // Only the second folder holds the file at first. Once the first has one too, the same call must
  // prefer it.
  EXPECT_EQ(findHelpFile("qwell.hlp", {root / "a", root / "b"}), root / "b" / "qwell.hlp");
  std::ofstream(root / "a" / "qwell.hlp") << "x";
  EXPECT_EQ(findHelpFile("qwell.hlp", {root / "a", root / "b"}), root / "a" / "qwell.hlp");
  EXPECT_EQ(findHelpFile("other.hlp", {root / "a"}), std::nullopt);
  // A full path is found as it stands, with no folders to look in.
  EXPECT_EQ(findHelpFile((root / "b" / "qwell.hlp").string(), {}), root / "b" / "qwell.hlp");
  fs::remove_all(root);
}

// Not the current folder: a help file left wherever QWELL is started from
// is not shown in place of its own.
TEST(HelpLocator, TheCurrentFolderIsNotLookedIn) {
  char pattern[] = "/tmp/qwell-help-XXXXXX";
  fs::path elsewhere = mkdtemp(pattern);
  fs::path before = fs::current_path();
  fs::current_path(elsewhere);
  std::ofstream("qwell.hlp") << MANUAL;
  std::vector<fs::path> folders = defaultHelpFolders();
  std::optional<fs::path> found = findHelpFile("qwell.hlp", folders);
  // The old folder is restored before the checks and before the temporary one is deleted, so later
  // tests do not run in a folder that is gone.
  fs::current_path(before);
  fs::remove_all(elsewhere);
  for (const fs::path& folder : folders) EXPECT_NE(folder, elsewhere);
  // The machine may have a help file in one of the default folders, so finding one is allowed as
  // long as it is not the one written here.
  EXPECT_TRUE(!found || found->parent_path() != elsewhere) << *found;
}

TEST(HelpLocator, AnInstalledProgramFindsTheDataFolderOfItsPrefix) {
  std::vector<fs::path> folders = defaultHelpFolders();
  // On Linux this link names the running program. A program at /opt/x/bin/test would give
  // /opt/x/bin first and /opt/x/share/qwell second.
  fs::path program = fs::read_symlink("/proc/self/exe");
  ASSERT_GE(folders.size(), 2u);
  EXPECT_EQ(folders[0], program.parent_path());
  EXPECT_EQ(folders[1],
            (program.parent_path().parent_path() / "share" / "qwell").lexically_normal());
}

}  // namespace
}  // namespace qwell::platform
