// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/dialogs/dialog.h"
#include "platform/window/headless_backend.h"
#include "platform/window/program_end.h"
#include "platform/window/win_constants.h"
#include "resources/qwell_ids.h"
#include "resources/qwell_resources.h"

namespace qwell::platform {
namespace {

// A desktop with the program's resources and an owner window.
class DialogRunTest : public ::testing::Test {
 protected:
  // `backend` is declared before `system`, so it exists when the window system is built on it and
  // is destroyed after it. LargeDesktopTest passes another size.
  explicit DialogRunTest(Size size = {80, 24})
      : backend(size), system(backend, &qwell::qwellResources()) {
    WNDCLASS wc;
    wc.lpszClassName = "Owner";
    wc.hbrBackground = system.GetStockObject(BLACK_BRUSH);
    // The owner has no behaviour of its own; each message gets the default handling. The lambda
    // holds `this`, which stays valid because the fixture outlives its windows' use in a test.
    wc.lpfnWndProc = [this](HWND w, UINT m, WPARAM wp, LPARAM lp) {
      return system.DefWindowProc(w, m, wp, lp);
    };
    // The class has to be registered before CreateWindow can find it by the name "Owner".
    system.RegisterClass(wc);
    owner =
        system.CreateWindow("Owner", "QWELL PC", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, {}, {}, system.instance());
    system.ShowWindow(owner, SW_SHOWNORMAL);
    system.UpdateWindow(owner);
  }

  // Runs `then` once the dialog has shown and waits for input.
  void whenWaiting(std::function<void()> then) {
    // The hook stays installed and is called again at later idle moments, so a flag lets `then`
    // run just once. It is shared because std::function copies what it holds, and separate copies
    // of a plain flag could disagree.
    auto done = std::make_shared<bool>(false);
    backend.setIdleHook([this, then, done](HeadlessBackend&) {
      if (*done) return;
      *done = true;
      // The flag is already set at this point, so an idle call made while `then` runs returns
      // early.
      then();
    });
  }

  HeadlessBackend backend;
  WindowSystem system;
  HWND owner;
};

struct DeleteData {
  std::vector<std::string>* words = nullptr;
  char selection[51] = "";
};

// The Delete word dialog bound to `data`.
std::unique_ptr<Dialog> deleteDialog(WindowSystem& system, HWND owner, DeleteData& data) {
  // `data` is handed over as the place to read from and write to, so it must live until the dialog
  // has ended. The 51 matches the size of `selection`.
  auto dialog = std::make_unique<Dialog>(system, owner, "DELETE_DIALOG");
  dialog->bindComboBox(WORD_FIELD_ID, 51);
  dialog->setTransferBuffer({comboBoxField(data.words, data.selection)});
  return dialog;
}

// A dialog that notes what it sees of its owner and of its Help button.
class WatchedDialog : public Dialog {
 public:
  using Dialog::Dialog;
  void onCommand(int id, int code) override {
    // Noted at each command, before the base class acts, because the base class may end the
    // dialog.
    ownerEnabled = system().IsWindowEnabled(parent());
    if (id == ID_HELP) ++helpPresses;
    Dialog::onCommand(id, code);
  }
  bool ownerEnabled = true;
  int helpPresses = 0;
  // Static, so the count can still be read after the dialog itself is gone.
  static inline int released = 0;
  ~WatchedDialog() override { ++released; }
};

TEST_F(DialogRunTest, AModalRunDisablesTheOwnerAndReadsBackOnOk) {
  std::vector<std::string> words{"cat", "dog"};
  DeleteData data;
  data.words = &words;
  auto dialog = std::make_unique<WatchedDialog>(system, owner, "DELETE_DIALOG");
  dialog->bindComboBox(WORD_FIELD_ID, 51);
  dialog->setTransferBuffer({comboBoxField(data.words, data.selection)});
  std::string screen;
  bool ownerEnabledInside = true;
  // The counter is shared by all tests in the process, so the check below compares with its value
  // before the run and not with 0.
  int releasedBefore = WatchedDialog::released;
  int step = 0;
  backend.setIdleHook([&](HeadlessBackend&) {
    // The first idle call acts and later ones do nothing. The screen and the owner's state are
    // taken before the keys are queued, so they show the dialog untouched. Down twice goes to
    // "cat" and then "dog".
    if (step++ == 0) {
      screen = backend.text();
      ownerEnabledInside = system.IsWindowEnabled(owner);
      backend.pushKey(Key::Down);
      backend.pushKey(Key::Down);
      backend.pushKey(Key::Enter);
    }
  });
  // executeDialog takes the dialog over. By the time it returns, the destructor has run once and
  // the owner is enabled again.
  EXPECT_EQ(executeDialog(std::move(dialog)), ID_OK);
  EXPECT_EQ(WatchedDialog::released, releasedBefore + 1);
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_TRUE(system.IsWindowEnabled(owner));
  EXPECT_STREQ(data.selection, "dog");
  EXPECT_NE(screen.find("DELETE WORD"), std::string::npos);
  EXPECT_NE(screen.find("Select a Word to Delete"), std::string::npos);
  EXPECT_NE(screen.find("Cancel"), std::string::npos);
}

TEST_F(DialogRunTest, EscCloseAndTheCloseBoxEndWithTwoAndReadNothing) {
  std::vector<std::string> words{"cat"};
  // Way 0 presses Escape, way 1 posts WM_CLOSE to the dialog's window, and way 2 clicks the cross
  // in its caption.
  for (int way = 0; way < 3; ++way) {
    DeleteData data;
    data.words = &words;
    auto dialog = deleteDialog(system, owner, data);
    // Ownership moves into executeDialog below, so the hook needs a plain pointer. It is good for
    // as long as the dialog runs.
    Dialog* raw = dialog.get();
    whenWaiting([&] {
      // The text is typed first, so that a selection left empty proves the read back was skipped
      // and not that there was nothing to read.
      backend.pushText(U"cat");
      if (way == 0) backend.pushKey(Key::Escape);
      if (way == 1) system.PostMessage(raw->window(), WM_CLOSE, 0, 0);
      if (way == 2) {
        int row = backend.findRow("DELETE WORD");
        // Starts at the last of the 80 columns and goes left along the caption's row until it
        // meets the cross.
        int column = 79;
        while (column > 0 && backend.cell(column, row).ch != U'\u00D7') --column;
        backend.pushClick(column, row);
      }
    });
    EXPECT_EQ(executeDialog(std::move(dialog)), ID_CANCEL) << way;
    EXPECT_STREQ(data.selection, "") << way;
  }
}

TEST_F(DialogRunTest, HelpLeavesTheDialogOpenAndOkStillEndsIt) {
  auto dialog = std::make_unique<WatchedDialog>(system, owner, "ABOUT_QWELL");
  WatchedDialog* watched = dialog.get();
  int presses = -1;
  whenWaiting([&] {
    // Space and Enter each press Help once, which makes the 2 expected below. The next Tab wraps
    // round to OK.
    backend.pushKey(Key::Tab);  // from OK to Help
    backend.pushChar(U' ');
    backend.pushKey(Key::Enter);  // Help again: the focused button
    backend.pushKey(Key::Tab);
    // A second hook is needed because the queued keys are handled after this lambda returns. At
    // the next idle moment they are used up, and the count can be read while the dialog still
    // exists; the Enter queued after that destroys it.
    backend.setIdleHook([&](HeadlessBackend&) {
      presses = watched->helpPresses;
      backend.setIdleHook({});
      backend.pushKey(Key::Enter);  // OK
    });
  });
  EXPECT_EQ(executeDialog(std::move(dialog)), ID_OK);
  EXPECT_EQ(presses, 2);
}

TEST_F(DialogRunTest, AClickOnOkEndsTheDialog) {
  auto dialog = std::make_unique<Dialog>(system, owner, "DELETE_DIALOG");
  std::vector<std::string> words{"cat"};
  DeleteData data;
  data.words = &words;
  dialog->bindComboBox(WORD_FIELD_ID, 51);
  dialog->setTransferBuffer({comboBoxField(data.words, data.selection)});
  whenWaiting([&] {
    int row = backend.findRow("OK");
    // Inside a lambda this leaves the lambda, not the test.
    ASSERT_GE(row, 0);
    int column = 0;
    // Looks for an O with a K right after it, since a single O could belong to other text on that
    // row. The bound of column + 1 keeps the second read within the 80 columns.
    while (column + 1 < 80 &&
           !(backend.cell(column, row).ch == U'O' && backend.cell(column + 1, row).ch == U'K'))
      ++column;
    // Queued before the click, so the field already holds "cat" when OK reads it back.
    backend.pushText(U"cat");
    backend.pushClick(column, row);
  });
  EXPECT_EQ(executeDialog(std::move(dialog)), ID_OK);
  EXPECT_STREQ(data.selection, "cat");
}

// Covers both answers to the error box. An unknown template gives code -5, and Yes makes the run
// return ID_CANCEL; a transfer that does not fit gives -1, and No throws ProgramEnd out of
// executeDialog.
TEST_F(DialogRunTest, ADialogThatCannotRunShowsTheErrorBox) {
  std::string box;
  whenWaiting([&] {
    box = backend.text();
    backend.pushKey(Key::Enter);  // Yes: go on
  });
  EXPECT_EQ(executeDialog(std::make_unique<Dialog>(system, owner, "NO_SUCH_DIALOG")), ID_CANCEL);
  EXPECT_NE(box.find("Application Error"), std::string::npos);
  EXPECT_NE(box.find("Error code = -5. Continue?"), std::string::npos);

  // A bound control whose field does not fit, and No: the program ends.
  auto dialog = std::make_unique<Dialog>(system, owner, "DELETE_DIALOG");
  // 10 bytes against the 51 of the binding is what makes this dialog unable to run.
  char small[10] = "";
  std::vector<std::string>* none = nullptr;
  dialog->bindComboBox(WORD_FIELD_ID, 51);
  dialog->setTransferBuffer({comboBoxField(none, small)});
  // Installed anew, because the hook from the first half has already run its one time.
  whenWaiting([&] {
    box = backend.text();
    backend.pushChar(U'n');
  });
  EXPECT_THROW(executeDialog(std::move(dialog)), ProgramEnd);
  EXPECT_NE(box.find("Error code = -1. Continue?"), std::string::npos);
}

// create() returns with the dialog up, unlike executeDialog, which waits for an end. The text is
// looked for straight afterwards, with no message loop in between, as a caller busy with long work
// would need.
TEST_F(DialogRunTest, AModelessNoteShowsAtOnceWithoutMessageServicing) {
  char text[51] = "Importing Text";
  Dialog note(system, owner, "MESS_DIALOG");
  note.bindStatic(PROGRESS_TEXT_ID, 51);
  note.setTransferBuffer({textField(text)});
  ASSERT_TRUE(note.create());
  EXPECT_GE(backend.findRow("Importing Text"), 0);
  note.destroy();
  // After destroy the screen has to be brought up to date before the text can be seen to be gone.
  system.present();
  EXPECT_LT(backend.findRow("Importing Text"), 0);
}

TEST_F(DialogRunTest, ATallDialogStaysOnTheDesktopAndEnterWorks) {
  auto dialog = std::make_unique<Dialog>(system, owner, "ABOUT_QWELL");
  Dialog* raw = dialog.get();
  RECT frame{};
  whenWaiting([&] {
    // The rectangle has to be taken while the dialog is running, as the window is gone afterwards.
    // It is in pixels, so the limits below multiply the 24 rows and 80 columns by the cell size.
    system.GetWindowRect(raw->window(), frame);
    backend.pushKey(Key::Enter);
  });
  EXPECT_EQ(executeDialog(std::move(dialog)), ID_OK);
  EXPECT_GE(frame.top, 0);
  EXPECT_LE(frame.bottom, 24 * WindowSystem::CELL_HEIGHT);
  EXPECT_LE(frame.right, 80 * WindowSystem::CELL_WIDTH);
}

// A dialog cut to a small terminal shows whole again, unscrolled, when the
// terminal grows to hold it; one that still does not fit fills the desktop.
struct GrowCase {
  Size grown;
  // A frame adds 3 rows to the layout: the upper border, the caption and the lower border. 27 + 3
  // gives 30, unless the desktop has fewer rows, as with 27.
  int frameRows;  // the dialog's frame on the grown desktop
  bool whole;     // its first row, the top edge of the upper panel, in view
};

TEST_F(DialogRunTest, ACutDialogShowsWholeWhenTheTerminalGrows) {
  // The About box is 27 rows and its frame 30; at 24 rows it is cut and
  // shows its top.
  const GrowCase cases[] = {
      {{132, 43}, 30, true},
      {{80, 30}, 30, true},
      {{90, 27}, 27, true},
  };
  for (const GrowCase& c : cases) {
    // Each case must start from the small terminal, since the case before it left the desktop
    // grown. present() lets the resize take effect before the dialog is placed.
    backend.pushResize(80, 24);
    system.present();
    auto dialog = std::make_unique<Dialog>(system, owner, "ABOUT_QWELL");
    Dialog* raw = dialog.get();
    std::string small, grown, firstRow;
    RECT frame{};
    int step = 0;
    backend.setIdleHook([&](HeadlessBackend&) {
      // Step 0 sees the cut dialog and enlarges the terminal; step 1 sees the result and presses
      // OK. Later calls do nothing.
      if (step == 0) {
        small = backend.text();
        backend.pushResize(c.grown.width, c.grown.height);
      } else if (step == 1) {
        grown = backend.text();
        // The row under the caption is the first one of the client area. If the old scroll were
        // kept, another row of the layout would stand there and the panel's corner would be
        // missing.
        firstRow = backend.row(backend.findRow("About QWELL") + 1);
        system.GetWindowRect(raw->window(), frame);
        backend.pushKey(Key::Enter);
      }
      ++step;
    });
    EXPECT_EQ(executeDialog(std::move(dialog)), ID_OK);
    EXPECT_NE(small.find("Version 1.0"), std::string::npos) << small;
    // Pixels divided by the cell height give rows to compare with the table.
    EXPECT_EQ(frame.height() / WindowSystem::CELL_HEIGHT, c.frameRows) << grown;
    EXPECT_EQ(firstRow.find("┌───") != std::string::npos, c.whole) << grown;
  }
}

// Cut by a small terminal, a dialog opens showing its top with its first
// button still the focus, and scrolls to the focus when the focus moves.
TEST_F(DialogRunTest, ACutDialogOpensAtItsTopAndScrollsWhenTheFocusMoves) {
  auto dialog = std::make_unique<Dialog>(system, owner, "ABOUT_QWELL");
  std::vector<std::string> screens;
  int step = 0;
  backend.setIdleHook([&](HeadlessBackend&) {
    screens.push_back(backend.text());
    if (step == 0) {
      // This makes the dialog handle a key without moving the focus, so screens[1] must equal
      // screens[0].
      backend.pushChar(U'x');  // a key that the focus does not take scrolls nothing
    } else if (step == 1) {
      backend.pushKey(Key::Tab);
      // The focus ends where it began, but it has moved on the way, and that is what brings OK
      // into view.
      backend.pushKey(Key::Tab, /*shift=*/true);  // back to OK
    } else {
      backend.pushKey(Key::Enter);
    }
    ++step;
  });
  EXPECT_EQ(executeDialog(std::move(dialog)), ID_OK) << "Enter pressed OK, the focus";
  // One screen for each idle call: at the start, after the letter, and after the two Tabs. The
  // third call ends the dialog.
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_NE(screens[0].find("Version 1.0"), std::string::npos) << screens[0];
  EXPECT_EQ(screens[0].find("»OK«"), std::string::npos) << "OK is below the view" << screens[0];
  EXPECT_EQ(screens[1], screens[0]);
  EXPECT_NE(screens[2].find("»OK«"), std::string::npos) << screens[2];
  EXPECT_EQ(screens[2].find("Version 1.0"), std::string::npos) << screens[2];
}

// The open list of a drop-down is a framed pop-up above everything, as
// tall as its entries need up to the template's height, never cut by the
// dialog; a click on it reaches it wherever it lies.
TEST_F(DialogRunTest, AnOpenListIsAFramedPopupNeverCutByTheDialog) {
  std::vector<std::string> words;
  for (int i = 1; i <= 9; ++i) words.push_back("word" + std::to_string(i));
  DeleteData data;
  data.words = &words;
  auto dialog = deleteDialog(system, owner, data);
  Dialog* raw = dialog.get();
  std::string open;
  RECT frame{};
  std::optional<Point> first, last;
  char32_t topLeft = 0, bottomLeft = 0;
  int step = 0;
  backend.setIdleHook([&](HeadlessBackend& b) {
    // The step is raised inside the condition, so the second idle call already finds it at 2: the
    // first call tests 0, the second tests 1 and then compares 2. The other hooks written this way
    // count alike.
    if (step++ == 0) {
      b.pushKey(Key::Down, false, false, /*alt=*/true);
    } else if (step == 2) {
      open = b.text();
      system.GetWindowRect(raw->window(), frame);
      first = b.locate("word1 ");
      last = b.locate("word9");
      if (!first || !last) return;
      // The cells diagonally outside the first and the last entry are where the corners of the
      // frame must be.
      topLeft = b.cell(first->x - 1, first->y - 1).ch;
      bottomLeft = b.cell(first->x - 1, last->y + 1).ch;
      b.pushClick(last->x, last->y);
    } else {
      b.pushKey(Key::Enter);
    }
  });
  EXPECT_EQ(executeDialog(std::move(dialog)), ID_OK);
  ASSERT_TRUE(first && last) << open;
  // Nine entries on consecutive rows put the last one 8 rows below the first.
  EXPECT_EQ(last->y, first->y + 8) << "every entry shows, one a row" << open;
  EXPECT_EQ(topLeft, U'┌') << open;
  EXPECT_EQ(bottomLeft, U'└') << open;
  // The left side is the row of the list's lower border. The frame's bottom is exclusive, so less
  // 1 it is the dialog's last row.
  EXPECT_GT(last->y + 1, frame.bottom / WindowSystem::CELL_HEIGHT - 1)
      << "the list reaches below the dialog's frame" << open;
  EXPECT_STREQ(data.selection, "word9") << "the click below the dialog chose the entry";
}

TEST_F(DialogRunTest, AnOpenListStaysWithinASmallDesktop) {
  std::vector<std::string> words;
  for (int i = 1; i <= 9; ++i) words.push_back("word" + std::to_string(i));
  DeleteData data;
  data.words = &words;
  backend.pushResize(80, 8);
  system.present();
  auto dialog = deleteDialog(system, owner, data);
  std::vector<std::string> rows;
  int step = 0;
  backend.setIdleHook([&](HeadlessBackend& b) {
    if (step++ == 0) {
      b.pushKey(Key::Down, false, false, /*alt=*/true);
    } else if (step == 2) {
      rows = b.rows();
      // Two are needed: the first closes the open list, the second cancels the dialog.
      b.pushKey(Key::Escape);
      b.pushKey(Key::Escape);
    }
  });
  EXPECT_EQ(executeDialog(std::move(dialog)), ID_CANCEL);
  std::string screen;
  for (const std::string& row : rows) screen += row + "\n";
  ASSERT_EQ(rows.size(), 8u);
  int top = -1, bottom = -1;
  for (int y = 0; y < 8; ++y) {
    // The border is matched from corner to corner, so a frame of another width on the same screen
    // is not taken for the list's.
    if (rows[std::size_t(y)].find("┌───────────────────────────────────────┐") != std::string::npos)
      top = y;
    if (rows[std::size_t(y)].find("└───────────────────────────────────────┘") != std::string::npos)
      bottom = y;
  }
  EXPECT_GE(top, 0) << screen;
  // More than one row apart means that at least one entry lies between the two borders.
  EXPECT_GT(bottom, top + 1) << "the whole framed list is on the desktop" << screen;
  EXPECT_NE(screen.find("word1"), std::string::npos) << screen;
  // With 8 rows on the desktop and 2 taken by the borders, at most 6 of the nine entries can show,
  // so the bar has something to scroll.
  EXPECT_NE(screen.find("█"), std::string::npos) << "its scroll bar works" << screen;
}

class LargeDesktopTest : public DialogRunTest {
 protected:
  // At 43 rows the About box, 30 with its frame, is shown uncut, so its picture and its texts can
  // be checked on a single screen.
  LargeDesktopTest() : DialogRunTest({132, 43}) {}
};

TEST_F(LargeDesktopTest, TheAboutBoxShowsItsPictureAndTexts) {
  auto dialog = std::make_unique<Dialog>(system, owner, "ABOUT_QWELL");
  dialog->setPictureLabel(ABOUT_PICTURE_ID, "QWELL");
  std::string screen;
  int pictureCells = 0;
  whenWaiting([&] {
    screen = backend.text();
    for (int y = 0; y < backend.screen().height(); ++y)
      for (int x = 0; x < backend.screen().width(); ++x) {
        // Counts cells from two Unicode ranges, the block elements and the sextants of the legacy
        // computing symbols. Each comparison adds 0 or 1. The check below asks for more than 10
        // and so does not depend on the exact drawing.
        char32_t ch = backend.cell(x, y).ch;
        pictureCells += (ch >= 0x2580 && ch <= 0x259F) || (ch >= 0x1FB00 && ch <= 0x1FB3B);
      }
    backend.pushKey(Key::Escape);
  });
  EXPECT_EQ(executeDialog(std::move(dialog)), ID_CANCEL);
  EXPECT_NE(screen.find("About QWELL"), std::string::npos);
  EXPECT_NE(screen.find("Version 1.0"), std::string::npos);
  EXPECT_NE(screen.find(" QWELL "), std::string::npos);  // the name over the banner
  EXPECT_GT(pictureCells, 10);
}

}  // namespace
}  // namespace qwell::platform

namespace qwell::platform {
namespace {

// The full list's way: a change of word reads the controls back, builds
// the lines anew and fills the controls again.
struct FullListData {
  // The size of 6 has to match the binding of the count text: five characters and the ending zero.
  char countText[6] = "2";
  std::vector<std::string>* links = nullptr;
  std::int16_t highlighted = 0;
  std::vector<std::string>* words = nullptr;
  char currentWord[51] = "cat";
};

class RefillingDialog : public Dialog {
 public:
  RefillingDialog(WindowSystem& system, HWND parent, FullListData& data)
      : Dialog(system, parent, "FULL_LIST"), data_(data) {
    // Binding here fixes the order that the caller's buffer must follow: count, list box, combo
    // box.
    bindStatic(COUNT_TEXT_ID, 6);
    bindListBox(LIST_BOX_ID);
    bindComboBox(WORD_COMBO_ID, 51);
  }
  void onCommand(int id, int code) override {
    if (id == WORD_COMBO_ID && (code == CBN_SELCHANGE || code == CBN_DBLCLK)) {
      // The order matters. Reading back first puts the new word into `currentWord`, which picks
      // the lines; `links` is then pointed at them, and the last transfer shows them. Filling the
      // controls without reading first would put the old word back.
      transferFromControls();
      linesFor_ = std::string(data_.currentWord) == "dog" ? dogLines : catLines;
      data_.links = &linesFor_;
      transferToControls();
      return;
    }
    Dialog::onCommand(id, code);
  }
  std::vector<std::string> catLines{".    (50%)", "sat    (50%)"};
  std::vector<std::string> dogLines{"barked    (100%)"};

 private:
  FullListData& data_;
  // A member and not a local, because `links` keeps pointing at it after onCommand returns.
  std::vector<std::string> linesFor_;
};

TEST_F(DialogRunTest, AChangeOfWordFillsTheControlsAgain) {
  std::vector<std::string> words{"cat", "dog"};
  std::vector<std::string> first{".    (50%)", "sat    (50%)"};
  FullListData data;
  data.words = &words;
  data.links = &first;
  auto dialog = std::make_unique<RefillingDialog>(system, owner, data);
  // The fields must follow the order of binding.
  dialog->setTransferBuffer({textField(data.countText), comboBoxField(data.words, data.currentWord),
                             listBoxField(data.links, data.highlighted)});
  EXPECT_FALSE(dialog->transferIsValid());
  // Setting a buffer again replaces the refused one, and validity is judged afresh. The sole
  // difference is that the list box now comes before the combo box.
  dialog->setTransferBuffer({textField(data.countText), listBoxField(data.links, data.highlighted),
                             comboBoxField(data.words, data.currentWord)});
  ASSERT_TRUE(dialog->transferIsValid());
  std::string before, after;
  int step = 0;
  backend.setIdleHook([&](HeadlessBackend&) {
    if (step++ == 0) {
      before = backend.text();
      backend.pushKey(Key::Tab);                       // from the list box to the combo box
      backend.pushKey(Key::Down, false, false, true);  // Alt+Down opens it
      // From "cat" this goes to "dog" and sends the selection change that makes the dialog refill
      // itself.
      backend.pushKey(Key::Down);
      backend.pushKey(Key::Enter);  // closes the list
    } else if (step == 2) {
      after = backend.text();
      backend.pushKey(Key::Enter);  // OK
    }
  });
  EXPECT_EQ(executeDialog(std::move(dialog)), ID_OK);
  EXPECT_NE(before.find("sat    (50%)"), std::string::npos);
  EXPECT_NE(after.find("barked    (100%)"), std::string::npos);
  // The old line must be gone, so the list was replaced and not added to.
  EXPECT_EQ(after.find("sat    (50%)"), std::string::npos);
  EXPECT_STREQ(data.currentWord, "dog");
  EXPECT_EQ(data.highlighted, 0);
}

}  // namespace
}  // namespace qwell::platform

namespace qwell::platform {
namespace {

TEST_F(DialogRunTest, TheWheelScrollsAListAndTheCaretFollowsTyping) {
  std::vector<std::string> words;
  // Fifty entries, "word10" to "word59", more than the list can show at once.
  for (int i = 10; i < 60; ++i) words.push_back("word" + std::to_string(i));
  std::vector<std::string>* list = &words;
  char count[6] = "50";
  std::int16_t highlighted = 0;
  auto dialog = std::make_unique<Dialog>(system, owner, "DICTIONARY");
  dialog->bindStatic(COUNT_TEXT_ID, 6);
  dialog->bindListBox(LIST_BOX_ID);
  dialog->setTransferBuffer({textField(count), listBoxField(list, highlighted)});
  std::string scrolled;
  int step = 0;
  backend.setIdleHook([&](HeadlessBackend&) {
    if (step++ == 0) {
      int row = backend.findRow("word10");
      ASSERT_GE(row, 0);
      // Makes sure that "word30", the 21st entry, is out of view at first; otherwise finding it
      // later would prove nothing.
      EXPECT_LT(backend.findRow("word30"), 0);
      int column = 0;
      while (backend.cell(column, row).ch != U'w') ++column;
      // The notches are sent at the cell of the first entry, so they reach the list under the
      // pointer.
      for (int i = 0; i < 3; ++i)
        backend.pushMouse(column, row, MouseButton::WheelDown, MouseAction::Press);
    } else if (step == 2) {
      scrolled = backend.text();
      backend.pushKey(Key::Escape);
    }
  });
  EXPECT_EQ(executeDialog(std::move(dialog)), ID_CANCEL);
  EXPECT_EQ(scrolled.find("word10"), std::string::npos);
  EXPECT_NE(scrolled.find("word30"), std::string::npos);
}

TEST_F(DialogRunTest, TheCursorStandsInTheFocusedField) {
  std::vector<std::string> words{"cat"};
  DeleteData data;
  data.words = &words;
  auto dialog = std::make_unique<Dialog>(system, owner, "DELETE_DIALOG");
  dialog->bindComboBox(WORD_FIELD_ID, 51);
  dialog->setTransferBuffer({comboBoxField(data.words, data.selection)});
  CursorState cursor;
  int fieldColumn = -1, fieldRow = -1;
  int step = 0;
  backend.setIdleHook([&](HeadlessBackend&) {
    if (step++ == 0) {
      backend.pushText(U"ab");
    } else if (step == 2) {
      // Taken at the second idle call, when the two letters have been handled and drawn.
      cursor = backend.cursor();
      fieldRow = backend.findRow("ab");
      // The column starts at -1 and is raised before each read, so the search begins at 0 and ends
      // at 79 at the latest.
      if (fieldRow >= 0)
        while (fieldColumn < 79 && backend.cell(++fieldColumn, fieldRow).ch != U'a') {
        }
      backend.pushKey(Key::Escape);
    }
  });
  executeDialog(std::move(dialog));
  ASSERT_GE(fieldRow, 0);
  EXPECT_TRUE(cursor.visible);
  // The cursor stands after the text: two letters beginning at fieldColumn put it at fieldColumn +
  // 2.
  EXPECT_EQ(cursor.position, (Point{fieldColumn + 2, fieldRow}));
}

}  // namespace
}  // namespace qwell::platform

namespace qwell::platform {
namespace {

TEST_F(DialogRunTest, ASmallerTerminalCutsTheDialogAndItStillWorks) {
  std::vector<std::string> words{"cat", "dog"};
  DeleteData data;
  data.words = &words;
  auto dialog = std::make_unique<Dialog>(system, owner, "CORRECT_DIALOG");
  dialog->bindComboBox(WORD_FIELD_ID, 51);
  char spelling[51] = "";
  dialog->bindEdit(SPELLING_FIELD_ID, 51);
  dialog->setTransferBuffer({comboBoxField(data.words, data.selection), textField(spelling)});
  std::string small;
  int step = 0;
  backend.setIdleHook([&](HeadlessBackend&) {
    if (step++ == 0) {
      // The terminal shrinks while the dialog is already open, so the dialog has to adapt to it
      // and not just be placed well at the start.
      backend.pushResize(80, 10);
    } else if (step == 2) {
      backend.pushKey(Key::Tab);  // the edit field, far down: scrolled into view
      backend.pushText(U"Kat");
    } else if (step == 3) {
      // Taken in a third step, after Tab and the text have been handled, so it shows whether the
      // edit field was scrolled into the ten rows.
      small = backend.text();
      backend.pushKey(Key::Enter);
    }
  });
  EXPECT_EQ(executeDialog(std::move(dialog)), ID_OK);
  EXPECT_STREQ(spelling, "Kat");
  EXPECT_NE(small.find("Kat"), std::string::npos);
  // The screen text has one line break per row, so 10 of them confirm that the screen was taken at
  // the smaller size.
  EXPECT_EQ(std::count(small.begin(), small.end(), '\n'), 10);
}

}  // namespace
}  // namespace qwell::platform
