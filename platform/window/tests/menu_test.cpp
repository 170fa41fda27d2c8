// SPDX-License-Identifier: MIT
// The menu bar and the system menu by keyboard and by mouse.

#include "platform/window/tests/window_fixture.h"

namespace qwell::platform::testing {
namespace {

// The commands of the test's own menu.
constexpr UINT NEW = 101, EXIT = 108, INDEX = 901, ABOUT = 999;

// Drives menus end to end: input is queued on the headless backend, a message loop hands it to the
// window system, and the tests look at the commands the window procedure noted and at the cells
// drawn. The Menus fixture runs its own window system over the File and Help menus built here. An
// open menu keeps control until it closes, so tests that must look or act meanwhile do so from the
// backend's idle hook. The last two tests build a system per case, with a clock moved by hand, to
// tell double clicks from slow or misplaced ones.
ResourceTable testResources() {
  MenuTemplate menu;
  menu.name = "TEST_MENU";
  MenuItemTemplate file{"&File", 0, false, {}};
  file.items = {{"&New", NEW, false, {}}, {"", 0, true, {}}, {"E&xit", EXIT, false, {}}};
  MenuItemTemplate help{"&Help", 0, false, {}};
  help.items = {{"&Index\tF1", INDEX, false, {}}, {"&About...", ABOUT, false, {}}};
  menu.items = {file, help};
  ResourceTable table;
  table.menus.push_back(menu);
  return table;
}

class Menus : public WindowTest {
 protected:
  Menus() : resources(testResources()), menuSystem(backend, &resources) {}

  void SetUp() override {
    WNDCLASS wc;
    wc.lpszClassName = "Recorder";
    wc.lpfnWndProc = [this](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      // SC_KEYMENU asks for a menu to open by keyboard and is no chosen command, so it stays out
      // of the list the tests compare.
      if (m == WM_COMMAND || (m == WM_SYSCOMMAND && wp != SC_KEYMENU)) commands.push_back(UINT(wp));
      if (m == WM_KEYDOWN || m == WM_CHAR) keys.push_back({m, wp, lp});
      // Noting a message does not use it up: DefWindowProc still gets it, which is how SC_CLOSE
      // comes to close the window.
      return menuSystem.DefWindowProc(w, m, wp, lp);
    };
    ASSERT_TRUE(menuSystem.RegisterClass(wc));
    window = menuSystem.CreateWindow("Recorder", "Main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                                     CW_USEDEFAULT, 0, {}, {}, menuSystem.instance());
    menuSystem.ShowWindow(window, SW_SHOW);
    menuSystem.SetMenu(window, menuSystem.LoadMenu(menuSystem.instance(), "TEST_MENU"));
  }

  void run() {
    MSG msg;
    // Both are asked because input still held by the backend is not yet a message; the loop ends
    // when neither has anything left.
    while (backend.inputPending() || menuSystem.PeekMessage(msg, {}, 0, 0, PM_NOREMOVE)) {
      // Pending input need not become a message for this loop, and then msg holds nothing to
      // dispatch.
      if (!menuSystem.PeekMessage(msg, {}, 0, 0, PM_REMOVE)) continue;
      if (msg.message == WM_QUIT) break;
      // Makes the WM_CHAR that follows a key press; without it the window would see only key
      // codes.
      menuSystem.TranslateMessage(msg);
      menuSystem.DispatchMessage(msg);
    }
    // The tests read cells right after run returns, so the screen has to show the final state.
    menuSystem.present();
  }

  // Declared before menuSystem, which is given its address: members are built in this order and
  // destroyed in reverse, so the table is filled first and goes last.
  ResourceTable resources;
  WindowSystem menuSystem;
  HWND window;
  std::vector<UINT> commands;
  std::vector<Received> keys;
};

TEST_F(Menus, MenuBarShowsTitlesWithUnderlinedLetters) {
  menuSystem.present();
  // Each title has a blank on both sides, so from column 1 on, F falls in column 2 and H in column
  // 8, the cells other tests click and check.
  EXPECT_EQ(backend.cells(1, 2, 12), " File  Help ");
  EXPECT_TRUE(backend.cell(2, 2).attrs & ATTR_UNDERLINE);
  EXPECT_FALSE(backend.cell(3, 2).attrs & ATTR_UNDERLINE);
  RECT client;
  menuSystem.GetClientRect(window, client);
  // The four rows are the frame's two, the caption and the menu bar: 20 of 24 rows are left, 320
  // pixels.
  EXPECT_EQ(client.bottom, (24 - 4) * 16) << "the menu bar takes a row from the client area";
}

TEST_F(Menus, KeyboardPathsChooseCommands) {
  struct Case {
    const char* name;
    std::function<void(HeadlessBackend&)> keys;
    std::vector<UINT> expected;
  };
  std::vector<Case> cases = {
      {"Alt+F then Enter",
       [](HeadlessBackend& b) {
         // The second argument stands for Alt being held.
         b.pushChar(U'f', true);
         b.pushKey(Key::Enter);
       },
       {NEW}},
      {"F10, f, x",
       [](HeadlessBackend& b) {
         b.pushKey(Key::F10);
         b.pushChar(U'f');
         b.pushChar(U'x');
       },
       {EXIT}},
      {"F10, Right, Enter, Down, Enter",
       [](HeadlessBackend& b) {
         b.pushKey(Key::F10);
         // Right on a bar with no open menu only moves the selection from File to Help. The Enter
         // after it opens Help with Index highlighted, and Down goes on to About.
         b.pushKey(Key::Right);
         b.pushKey(Key::Enter);
         b.pushKey(Key::Down);
         b.pushKey(Key::Enter);
       },
       {ABOUT}},
      {"Alt+F, Up wraps to Exit",
       [](HeadlessBackend& b) {
         b.pushChar(U'F', true);
         // New is highlighted on opening, so Up goes round to the last item.
         b.pushKey(Key::Up);
         b.pushKey(Key::Enter);
       },
       {EXIT}},
      {"Alt+H, Left back to File, letter n",
       [](HeadlessBackend& b) {
         b.pushChar(U'h', true);
         // With a pop-up open, Left moves to the neighbouring menu and opens it, so the n that
         // follows finds New.
         b.pushKey(Key::Left);
         b.pushChar(U'n');
       },
       {NEW}},
      {"Alt+F, Esc, Esc chooses nothing",
       [](HeadlessBackend& b) {
         b.pushChar(U'f', true);
         // The first Esc closes the pop-up and the second leaves the bar.
         b.pushKey(Key::Escape);
         b.pushKey(Key::Escape);
       },
       {}},
  };
  for (const Case& c : cases) {
    // The cases share one window and one list, so commands of the case before must go. A case must
    // also leave the menu closed, or the next one's keys would land in it.
    commands.clear();
    c.keys(backend);
    run();
    EXPECT_EQ(commands, c.expected) << c.name;
    EXPECT_EQ(backend.findRow("About"), -1) << c.name << ": the pop-up is gone";
  }
}

TEST_F(Menus, OpenPopupShowsItemsKeyTextAndHighlight) {
  backend.pushChar(U'h', true);
  backend.setIdleHook([&](HeadlessBackend& b) {
    // Taken off first so the checks run once; a later call would find the pop-up gone and fail.
    b.setIdleHook({});
    auto index = b.locate("Index");
    ASSERT_TRUE(index);
    EXPECT_NE(b.row(index->y).find("F1"), std::string::npos);
    // The bar is in row 2 and the box's top border in row 3, which puts the first item in row 4.
    EXPECT_EQ(index->y, 4) << "the pop-up's box starts right below the menu bar";
    EXPECT_EQ(b.cell(index->x, index->y).bg, Color::Blue) << "the first item is highlighted";
    EXPECT_TRUE(b.cell(index->x, index->y).attrs & ATTR_UNDERLINE);
    auto about = b.locate("About");
    ASSERT_TRUE(about);
    EXPECT_EQ(b.cell(about->x, about->y).bg, Color::LightGray);
    // Two are needed, one for the pop-up and one for the bar, so that the menu gives control back
    // and run can end.
    b.pushKey(Key::Escape);
    b.pushKey(Key::Escape);
  });
  run();
  EXPECT_TRUE(commands.empty());
}

// F10 stands for pressing and releasing Alt: it selects the bar, and the
// letter that follows opens its menu however long the person takes.
TEST_F(Menus, F10SelectsTheMenuBarAtAPersonsPace) {
  backend.pushKey(Key::F10);
  // One step runs per idle call, so each sees the screen as the keys pushed by the step before
  // left it.
  std::vector<std::function<void(HeadlessBackend&)>> steps = {
      [](HeadlessBackend& b) {
        EXPECT_EQ(b.cell(2, 2).bg, Color::Blue) << "File is selected";
        EXPECT_EQ(b.findRow("New"), -1) << "and not open";
        b.pushChar(U'h');
      },
      [](HeadlessBackend& b) {
        EXPECT_GE(b.findRow("About"), 0) << "the letter opened Help";
        b.pushKey(Key::Escape);
      },
      [](HeadlessBackend& b) {
        EXPECT_EQ(b.findRow("About"), -1);
        EXPECT_EQ(b.cell(8, 2).bg, Color::Blue) << "Esc closed the menu; Help stays selected";
        b.pushKey(Key::Left);
      },
      [](HeadlessBackend& b) {
        EXPECT_EQ(b.cell(2, 2).bg, Color::Blue) << "Left moved to File";
        b.pushKey(Key::Enter);
      },
      [](HeadlessBackend& b) {
        EXPECT_GE(b.findRow("New"), 0) << "Enter opened File";
        b.pushKey(Key::Escape);
        b.pushKey(Key::Escape);
        // Comes after the second Esc has left the bar, so this letter goes to the window and not
        // to a menu.
        b.pushChar(U'f');
      },
  };
  std::size_t next = 0;
  backend.setIdleHook([&](HeadlessBackend& b) {
    // The hook may be called again after the last step, so the index is checked first.
    if (next < steps.size()) steps[next++](b);
  });
  run();
  // The checks inside the steps mean nothing if a step did not run.
  EXPECT_EQ(next, steps.size());
  EXPECT_NE(backend.cell(2, 2).bg, Color::Blue) << "the second Esc left the bar";
  EXPECT_TRUE(commands.empty());
  // The f gives two entries, WM_KEYDOWN and WM_CHAR; the keys the menu took give none.
  ASSERT_EQ(keys.size(), 2u) << "only the last letter reaches the window";
  EXPECT_EQ(keys[1].message, UINT(WM_CHAR));
  EXPECT_EQ(keys[1].wParam, WPARAM('f'));
}

// A lone Esc, pressed out of habit, is a key like any other: the window
// gets it and the letters after it, and no menu opens.
TEST_F(Menus, ALoneEscapeSelectsNothing) {
  backend.pushKey(Key::Escape);
  // Run before the letter is queued, because Esc with a key right behind it can be read as Alt
  // with that key.
  run();
  EXPECT_NE(backend.cell(2, 2).bg, Color::Blue) << "File is not selected";
  backend.pushChar(U'h');
  backend.pushKey(Key::Enter);
  run();
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(backend.findRow("About"), -1) << "Help did not open";
  std::vector<WPARAM> chars;
  for (const Received& k : keys)
    if (k.message == UINT(WM_CHAR)) chars.push_back(k.wParam);
  // The list covers both runs: 27 is the Esc from the first, 13 the Enter from the second.
  EXPECT_EQ(chars, (std::vector<WPARAM>{27, 'h', 13}));
}

TEST_F(Menus, GrayedItemIsShownButCannotBeChosen) {
  // The result is the state before the call, so a fresh item reports that it was enabled.
  EXPECT_EQ(menuSystem.EnableMenuItem(menuSystem.GetMenu(window), NEW, MF_BYCOMMAND | MF_GRAYED),
            int(MF_ENABLED));
  backend.pushChar(U'f', true);
  backend.pushKey(Key::Enter);  // New is highlighted but grey
  // Chooses Exit only if the menu is still open, so the result also shows that Enter on the grey
  // item did not close it.
  backend.pushChar(U'x');
  run();
  EXPECT_EQ(commands, (std::vector<UINT>{EXIT}));
}

TEST_F(Menus, ACheckedItemShowsItsMarkUntilItIsTakenAway) {
  HMENU menu = menuSystem.GetMenu(window);
  EXPECT_EQ(menuSystem.CheckMenuItem(menu, 101, MF_BYCOMMAND | MF_CHECKED), int(MF_UNCHECKED));
  EXPECT_EQ(menuSystem.GetMenuState(menu, 101, MF_BYCOMMAND) & MF_CHECKED, int(MF_CHECKED));
  std::vector<std::string> shown;
  backend.pushChar(U'f', true);
  backend.setIdleHook([&](HeadlessBackend& b) {
    int row = b.findRow("New");
    // A missing item becomes an empty string, so the checks below fail with a message and no bad
    // row is read.
    shown.push_back(row < 0 ? "" : b.row(row));
    b.pushKey(Key::Escape);
    b.pushKey(Key::Escape);
    // Only the first round takes the mark away and opens the menu again; without the test the hook
    // would reopen it each time.
    if (shown.size() == 1) {
      menuSystem.CheckMenuItem(menu, 101, MF_BYCOMMAND | MF_UNCHECKED);
      b.pushChar(U'f', true);
    }
  });
  run();
  // The hook stays in place and may add more rows; only the first two are compared.
  ASSERT_GE(shown.size(), 2u);
  // The mark stands directly before the text, in the cell that is blank when the item is
  // unchecked.
  EXPECT_NE(shown[0].find("\u221ANew"), std::string::npos) << shown[0];
  EXPECT_NE(shown[1].find(" New"), std::string::npos) << shown[1];
  EXPECT_EQ(shown[1].find("\u221A"), std::string::npos) << shown[1];
  // An unknown item gives -1, which cannot be mistaken for a former state.
  EXPECT_EQ(menuSystem.CheckMenuItem(menu, 999999, MF_BYCOMMAND), -1);
}

TEST_F(Menus, MouseClicksTitleThenItem) {
  backend.pushClick(8, 2);  // "Help"
  backend.setIdleHook([](HeadlessBackend& b) {
    b.setIdleHook({});
    auto about = b.locate("About");
    ASSERT_TRUE(about);
    b.pushClick(about->x, about->y);
  });
  run();
  EXPECT_EQ(commands, (std::vector<UINT>{ABOUT}));
}

TEST_F(Menus, ClickOutsideClosesTheMenu) {
  backend.pushClick(2, 2);
  // Far from both the bar and the pop-up, so it can only dismiss the menu.
  backend.pushClick(40, 12);
  run();
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(backend.findRow("New"), -1);
}

TEST_F(Menus, SystemMenuClosesTheWindowUnlessCloseIsGrayed) {
  // With false the window's own menu is returned for changing; true would reset it to the default
  // one.
  HMENU system = menuSystem.GetSystemMenu(window, false);
  menuSystem.EnableMenuItem(system, SC_CLOSE, MF_GRAYED);
  backend.pushKey(Key::F4, false, false, true);
  // The window is 80 columns wide with its frame in column 79, so the box fills columns 76 to 78.
  backend.pushClick(77, 1);  // the close box
  run();
  EXPECT_TRUE(menuSystem.IsWindow(window));

  menuSystem.EnableMenuItem(system, SC_CLOSE, MF_ENABLED);
  backend.pushChar(U' ', true);
  backend.setIdleHook([](HeadlessBackend& b) {
    b.setIdleHook({});
    EXPECT_GE(b.findRow("Alt+F4"), 0) << "the system menu is open";
    b.pushChar(U'c');
  });
  run();
  // The list was not cleared after the first half, so a single entry also shows that the grayed
  // item sent no command by key or by box.
  EXPECT_EQ(commands, (std::vector<UINT>{SC_CLOSE}));
  EXPECT_FALSE(menuSystem.IsWindow(window));
}

TEST_F(Menus, AltF4ClosesAsTheCloseBoxDoes) {
  backend.pushKey(Key::F4, false, false, true);
  run();
  EXPECT_FALSE(menuSystem.IsWindow(window));
}

TEST_F(Menus, F1IsAnOrdinaryKey) {
  backend.pushKey(Key::F1);
  run();
  // F1 has no character, so it gives a WM_KEYDOWN alone.
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].wParam, VK_F1);
  EXPECT_TRUE(commands.empty());
}

}  // namespace
}  // namespace qwell::platform::testing

namespace qwell::platform::testing {
namespace {

TEST(SystemMenuBox, ADoubleClickOnOneCellClosesTheWindowAndAnyOtherSecondClickOnlyClosesTheMenu) {
  using std::chrono::milliseconds;
  struct Case {
    const char* name;
    milliseconds gap;
    Point second;
    bool closes;
  };
  const Case cases[] = {
      {"quick, on the same cell", milliseconds(100), {1, 1}, true},
      {"slow, on the same cell", milliseconds(2000), {1, 1}, false},
      {"quick, on the box's next cell", milliseconds(100), {2, 1}, false},
  };
  for (const Case& c : cases) {
    HeadlessBackend backend;
    auto now = std::chrono::steady_clock::time_point{};
    WindowSystemOptions options;
    // The system asks this lambda for the time, so a gap of 2000 ms costs no waiting and is exact.
    options.clock = [&] { return now; };
    WindowSystem system(backend, nullptr, options);
    WNDCLASS wc;
    wc.lpszClassName = "Plain";
    wc.lpfnWndProc = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) {
      return system.DefWindowProc(w, m, wp, lp);
    };
    system.RegisterClass(wc);
    HWND window =
        system.CreateWindow("Plain", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, 0,
                            CW_USEDEFAULT, 0, {}, {}, system.instance());
    bool menuShown = false;
    backend.pushClick(1, 1);
    backend.setIdleHook([&](HeadlessBackend& b) {
      b.setIdleHook({});
      menuShown = b.findRow("Close") >= 0;
      // Set before the second click is queued. Both must happen in the hook, because the menu
      // opened by the first click holds control until it closes.
      now += c.gap;
      b.pushClick(c.second.x, c.second.y);
    });
    MSG msg;
    while (system.PeekMessage(msg, {}, 0, 0, PM_REMOVE)) system.DispatchMessage(msg);
    // The menu opens on the first click without waiting to see whether a second follows.
    EXPECT_TRUE(menuShown) << c.name;
    // Only the pair within the interval and on one cell closes the window; in the other cases it
    // is still there when the menu has gone.
    EXPECT_EQ(!system.IsWindow(window), c.closes) << c.name;
  }
}

TEST(IconMenu, ADoubleClickOnOneCellOfTheIconRestoresItAndClicksOnTwoCellsDoNot) {
  using std::chrono::milliseconds;
  struct Case {
    const char* name;
    Point second;
    bool restores;
  };
  const Case cases[] = {
      {"quick, on the same cell", {1, 23}, true},
      {"quick, on the icon's next cell", {2, 23}, false},
      {"quick, on the picture above the title", {1, 21}, false},
  };
  for (const Case& c : cases) {
    // The size is given because the clicks rely on it: the icon's title is in the last of 24 rows,
    // row 23.
    HeadlessBackend backend({80, 24});
    auto now = std::chrono::steady_clock::time_point{};
    WindowSystemOptions options;
    options.clock = [&] { return now; };
    WindowSystem system(backend, nullptr, options);
    registerPlainClass(system, "Plain", HBRUSH{});
    HWND window =
        system.CreateWindow("Plain", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, 0,
                            CW_USEDEFAULT, 0, {}, {}, system.instance());
    system.ShowWindow(window, SW_MINIMIZE);
    backend.pushClick(1, 23);
    backend.setIdleHook([&](HeadlessBackend& b) {
      b.setIdleHook({});
      // The same short gap in every case, so only the cell decides the result.
      now += milliseconds(100);
      b.pushClick(c.second.x, c.second.y);
    });
    MSG msg;
    while (system.PeekMessage(msg, {}, 0, 0, PM_REMOVE)) system.DispatchMessage(msg);
    EXPECT_EQ(!system.IsIconic(window), c.restores) << c.name;
  }
}

}  // namespace
}  // namespace qwell::platform::testing
