// SPDX-License-Identifier: MIT

#include "platform/dialogs/file_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/dialogs/file_name_model.h"
#include "platform/window/headless_backend.h"
#include "platform/window/win_constants.h"

namespace qwell::platform {
namespace {

namespace fs = std::filesystem;

// Runs the whole file dialog on a headless screen over a temporary folder with a few small files.
// runFileDialog returns only once the dialog has ended, so a test first installs an idle hook,
// which queues keys and clicks when the dialog waits for input. Afterwards the test checks the
// returned path, the screen text noted in the hook and the folder that `start` remembers. Time
// comes from `now`, which moves only when a test adds to it.
class FileDialogTest : public ::testing::Test {
 protected:
  FileDialogTest() : backend({80, 24}), system(backend, nullptr, clockedOptions()) {
    char pattern[] = "/tmp/qwell-filedialog-XXXXXX";
    // mkdtemp writes the real name over the X's, which is why the pattern is a writable array and
    // not a literal.
    root = mkdtemp(pattern);
    for (const char* name : {"a.dic", "b.dic", "story.txt", "sub/inner.dic"}) {
      // Only "sub/inner.dic" needs a new folder here; for the others the parent is `root`, which
      // exists already.
      fs::create_directories((root / name).parent_path());
      std::ofstream(root / name) << "x";
    }
    start.remember(root);
  }
  ~FileDialogTest() override { fs::remove_all(root); }

  // Types `keys` once the dialog waits, noting the screen first.
  void whenShown(std::function<void()> keys) {
    // The hook outlives this call and runs at every wait, so the flag is shared with it on the
    // heap. Each call of whenShown starts with a new flag, which lets one test run several
    // dialogs.
    auto done = std::make_shared<bool>(false);
    backend.setIdleHook([this, keys, done](HeadlessBackend&) {
      if (*done) return;
      *done = true;
      // Taken before the keys are queued, so `screen` shows the dialog as it opened, not what the
      // keys made of it.
      screen = backend.text();
      keys();
    });
  }

  // The window layer's clock, which tells a double click from two clicks.
  WindowSystemOptions clockedOptions() {
    WindowSystemOptions options;
    // Reads `now` at each call, so a test can move the time while the dialog runs.
    options.clock = [this] { return now; };
    return options;
  }

  // The cell of the first letter of `name` where the screen shows it first
  // (as the dialog opens: in a list).
  std::pair<int, int> cellOf(const std::string& name) {
    int row = backend.findRow(name);
    EXPECT_GE(row, 0) << name;
    // EXPECT_GE does not stop the test, so the loop checks `row` again; a name not found gives {0,
    // -1}.
    int column = 0;
    while (row >= 0 && backend.cell(column, row).ch != char32_t(name[0])) ++column;
    return {column, row};
  }

  // Declared ahead of `backend` and `system`, since the clock reads it and members are built in
  // this order and destroyed in reverse.
  std::chrono::steady_clock::time_point now{};
  HeadlessBackend backend;
  WindowSystem system;
  fs::path root;
  FileDialogFolder start;
  std::string screen;
};

TEST_F(FileDialogTest, TypingReplacesTheMaskAndTheExtensionIsAdded) {
  whenShown([&] {
    // The mask stands selected in the name field, so the first letter replaces it; "new" then
    // takes ".dic" from the mask.
    backend.pushText(U"new");
    backend.pushKey(Key::Enter);
  });
  auto chosen = runFileDialog(system, {}, FILE_SAVE_AS_CAPTION, "*.dic", start);
  EXPECT_EQ(chosen, root / "new.dic");
  EXPECT_NE(screen.find("File Save As"), std::string::npos);
  EXPECT_NE(screen.find("*.dic"), std::string::npos);
  EXPECT_NE(screen.find("a.dic"), std::string::npos);
  EXPECT_NE(screen.find("b.dic"), std::string::npos);
  EXPECT_EQ(screen.find("story.txt"), std::string::npos);
  EXPECT_NE(screen.find("sub"), std::string::npos);
  EXPECT_NE(screen.find(".."), std::string::npos);
}

TEST_F(FileDialogTest, AWildcardChangesTheMaskAndAListedFileIsChosen) {
  whenShown([&] {
    backend.pushText(U"*.txt");
    backend.pushKey(Key::Enter);
    backend.pushKey(Key::Tab);  // to the files
    // Nothing is selected in the new list yet, so Down takes its first entry, story.txt, the one
    // file that matches "*.txt".
    backend.pushKey(Key::Down);
    backend.pushKey(Key::Enter);
  });
  EXPECT_EQ(runFileDialog(system, {}, FILE_OPEN_CAPTION, "*.dic", start), root / "story.txt");
}

TEST_F(FileDialogTest, FoldersAreEnteredAndTheNextDialogStartsThere) {
  whenShown([&] {
    backend.pushText(U"sub");
    backend.pushKey(Key::Enter);
    // Entering the folder leaves the dialog open with the name field ready, so this text replaces
    // what was there and becomes inner.dic in `sub`.
    backend.pushText(U"inner");
    backend.pushKey(Key::Enter);
  });
  EXPECT_EQ(runFileDialog(system, {}, FILE_OPEN_CAPTION, "*.dic", start),
            root / "sub" / "inner.dic");
  EXPECT_EQ(start.folder(), root / "sub");

  // The folder list: ".." goes up; Esc cancels, and the dialog after that
  // starts where this one ended.
  whenShown([&] {
    // Two Tabs lead from the name field past the files to the folders, where Down selects the
    // first entry, "..".
    backend.pushKey(Key::Tab);
    backend.pushKey(Key::Tab);
    backend.pushKey(Key::Down);
    backend.pushKey(Key::Enter);
    backend.pushKey(Key::Escape);
  });
  EXPECT_EQ(runFileDialog(system, {}, FILE_OPEN_CAPTION, "*.dic", start), std::nullopt);
  EXPECT_NE(screen.find("inner.dic"), std::string::npos);
  EXPECT_EQ(start.folder(), root);
  // What one keeper remembers, another does not: a new one starts where
  // the program was started.
  EXPECT_EQ(FileDialogFolder().folder(), fs::current_path());
}

TEST_F(FileDialogTest, AFolderThatCannotBeListedSaysWhy) {
  start.remember(root / "gone");
  whenShown([&] { backend.pushKey(Key::Escape); });
  EXPECT_EQ(runFileDialog(system, {}, FILE_OPEN_CAPTION, "*.dic", start), std::nullopt);
  EXPECT_NE(screen.find("gone (No such file or directory)"), std::string::npos) << screen;
}

TEST_F(FileDialogTest, ADoubleClickOnAFileChoosesIt) {
  whenShown([&] {
    auto [column, row] = cellOf("b.dic");
    backend.pushClick(column, row);
    now += std::chrono::milliseconds(300);
    backend.pushClick(column, row);
  });
  EXPECT_EQ(runFileDialog(system, {}, FILE_OPEN_CAPTION, "*.dic", start), root / "b.dic");
}

TEST_F(FileDialogTest, TheNameFieldShowsAReplacedNameFromItsStart) {
  // 2 + 90 + 26 = 118 characters, more than the 80 columns of the screen. '.' sorts before '_', so
  // the name stands between a.dic and b.dic.
  const std::string longName = "a_" + std::string(90, 'x') + "_longer_than_the_field.dic";
  std::ofstream(root / longName) << "x";
  std::vector<std::string> fieldRows;
  // One step for each wait: the field's row can be read only after the dialog has handled the keys
  // of the step before and drawn itself again.
  std::vector<std::function<void()>> steps = {
      [&] {
        backend.pushKey(Key::Tab);
        backend.pushKey(Key::Down);  // a.dic
        backend.pushKey(Key::Down);  // the long name
      },
      [&] {
        fieldRows.push_back(backend.row(backend.findRow("File name:") + 1));
        backend.pushKey(Key::Down);  // b.dic
      },
      [&] {
        fieldRows.push_back(backend.row(backend.findRow("File name:") + 1));
        backend.pushKey(Key::Escape);
      },
  };
  std::size_t next = 0;
  backend.setIdleHook([&](HeadlessBackend&) {
    if (next < steps.size()) steps[next++]();
  });
  EXPECT_EQ(runFileDialog(system, {}, FILE_OPEN_CAPTION, "*.dic", start), std::nullopt);
  ASSERT_EQ(fieldRows.size(), 2u);
  // The long name is scrolled to its end. Were that offset kept for the next name, the five
  // characters of b.dic would be out of view.
  EXPECT_NE(fieldRows[0].find("_field.dic"), std::string::npos) << fieldRows[0];
  EXPECT_NE(fieldRows[1].find("b.dic"), std::string::npos) << fieldRows[1];
}

TEST_F(FileDialogTest, LabelsUnderlineALetterAndAltWithItMovesThere) {
  std::vector<std::string> underlined;
  std::optional<Point> caretAfterAltN;
  int fieldRow = -1;
  int step = 0;
  backend.setIdleHook([&](HeadlessBackend& b) {
    // The increment happens whether or not the test succeeds, so the second wait sees `step` at 2
    // in the branch below.
    if (step++ == 0) {
      for (const char* label : {"File name:", "Folder:", "Files:", "Folders:"}) {
        auto at = b.locate(label);
        ASSERT_TRUE(at) << label << b.text();
        // Gathers all underlined letters of the label, so a second underlined letter would show up
        // as well as a missing one.
        std::string letters;
        for (int i = 0; label[i]; ++i)
          if (b.cell(at->x + i, at->y).attrs & ATTR_UNDERLINE) letters += label[i];
        underlined.push_back(letters);
      }
      b.pushChar(U'o', /*alt=*/true);  // the folders
      b.pushChar(U'f', /*alt=*/true);  // the files
      b.pushKey(Key::Down);            // a.dic into the name field
      b.pushChar(U'n', /*alt=*/true);  // the name field
    } else if (step == 2) {
      // Read one wait later, when the Alt keys have been handled and the caret has settled.
      if (b.cursor().visible) caretAfterAltN = b.cursor().position;
      fieldRow = b.findRow("File name:") + 1;
      b.pushKey(Key::Enter);
    }
  });
  EXPECT_EQ(runFileDialog(system, {}, FILE_OPEN_CAPTION, "*.dic", start), root / "a.dic");
  EXPECT_EQ(underlined, (std::vector<std::string>{"n", "d", "F", "o"}));
  ASSERT_TRUE(caretAfterAltN) << "the name field has the caret";
  EXPECT_EQ(caretAfterAltN->y, fieldRow);
  EXPECT_EQ(backend.beeps(), 0);
}

TEST_F(FileDialogTest, TwoClicksFurtherApartThanADoubleClickOnlySelect) {
  int idle = 0;
  std::pair<int, int> at;
  backend.setIdleHook([&](HeadlessBackend&) {
    // One click each time the dialog waits, the second late; then Esc.
    if (idle == 0) at = cellOf("b.dic");
    // The hook runs again only after the first click has been handled, so the two clicks are 900
    // ms apart on the dialog's clock.
    if (idle == 1) now += std::chrono::milliseconds(900);
    if (idle < 2) backend.pushClick(at.first, at.second);
    if (idle == 2) backend.pushKey(Key::Escape);
    ++idle;
  });
  EXPECT_EQ(runFileDialog(system, {}, FILE_OPEN_CAPTION, "*.dic", start), std::nullopt);
  // The third wait shows that the dialog was still open after the second click.
  EXPECT_EQ(idle, 3);
}

TEST_F(FileDialogTest, ADoubleClickOnAFolderEntersIt) {
  whenShown([&] {
    auto [column, row] = cellOf("sub");
    // The clock stands still between these clicks, so they count as one double click. The folder
    // entered is remembered even though Esc then cancels.
    backend.pushClick(column, row);
    backend.pushClick(column, row);
    backend.pushKey(Key::Escape);
  });
  EXPECT_EQ(runFileDialog(system, {}, FILE_OPEN_CAPTION, "*.dic", start), std::nullopt);
  EXPECT_EQ(start.folder(), root / "sub");
}

TEST_F(FileDialogTest, NamesOutsideTheFieldsCharacterSetStillWork) {
  // The literal is in two pieces because 'e' is a hex digit and would otherwise be read as part of
  // the \xB6 escape.
  const std::string name =
      "\xD0\xB6"
      "ena.dic";  // begins with a Cyrillic letter
  std::ofstream(root / name) << "x";
  whenShown([&] {
    backend.pushKey(Key::Tab);
    backend.pushKey(Key::End);  // the Cyrillic name sorts last
    backend.pushKey(Key::Enter);
  });
  EXPECT_EQ(runFileDialog(system, {}, FILE_OPEN_CAPTION, "*.dic", start), root / name);
  EXPECT_NE(screen.find(name), std::string::npos);  // shown as it is
}

}  // namespace
}  // namespace qwell::platform
