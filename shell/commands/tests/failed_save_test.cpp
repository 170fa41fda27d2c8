// SPDX-License-Identifier: MIT
// A save that fails, is refused or is stopped leaves the Dictionary
// unsaved: Exit still asks "Save the changes to the Dictionary?". A row for
// each way a save can end without writing the file, through Save
// Dictionary and through the Yes of Exit's question.

#include <string>
#include <vector>

#include "shell/commands/tests/interrupting_screen.h"
#include "shell/dictionary_history.h"
#include "tests/proof/program_driver.h"

namespace qwell::proof {
namespace {

enum class Stop { None, Esc, Click };

struct FailedSave {
  const char* name;
  FaultPlan faults;
  Stop stop = Stop::None;
  // Where the save is written: into the test's folder, or a folder that is
  // not there.
  bool missingFolder = false;
  // The file is there already, and the overwrite question is answered No.
  bool overwriteRefused = false;
  // The file dialog is cancelled.
  bool dialogCancelled = false;
  // The save is the one that Exit's Yes starts.
  bool fromExit = false;
};

void PrintTo(const FailedSave& row, std::ostream* out) {
  *out << row.name;
}

class FailedSaveTest : public ProgramDriver, public ::testing::WithParamInterface<FailedSave> {
 protected:
  platform::Backend& screen() override { return interrupting; }
  InterruptingScreen interrupting{backend};
};

TEST_P(FailedSaveTest, LeavesTheDictionaryUnsavedSoThatExitStillAsks) {
  const FailedSave& row = GetParam();
  const std::string path =
      row.missingFolder ? folder.file("none/talk.dic") : folder.file("talk.dic");
  if (row.overwriteRefused) writeFile(path, "the old file");
  thenLine("hello world");
  thenCheck([&] { files.setPlan(row.faults); });
  if (row.stop != Stop::None) {
    thenCheck([&] {
      interrupting.arm("Saving Dictionary", [stop = row.stop](Backend& b) {
        if (stop == Stop::Esc) return b.pushKey(platform::Key::Escape);
        auto at = b.locate("Saving Dictionary");
        ASSERT_TRUE(at);
        b.pushClick(at->x, at->y);
      });
    });
  }
  if (row.fromExit) {
    thenMenu(U'f', U'x');
    thenChar(U'y');
  } else {
    thenMenu(U'f', U's');
  }
  if (row.dialogCancelled) {
    then([](Backend& b) { b.pushKey(platform::Key::Escape); });
  } else {
    thenFileName(path);
  }
  if (row.overwriteRefused) {
    thenChar(U'n');
  } else if (!row.dialogCancelled) {
    thenMessage("", "Cannot Save File!");
  }
  bool unsaved = false;
  thenCheck([&] {
    files.clearPlan();
    unsaved = hasUnsavedChanges(*shell);
  });
  // The person talks on: nothing of the failed save may make this line the
  // saved state either.
  thenLine("and more");
  thenMenu(U'f', U'x');
  bool asked = false;
  then([&](Backend& b) {
    asked = b.findRow("Save the changes to the Dictionary?") >= 0;
    b.pushChar(U'n');
  });
  EXPECT_EQ(runToEnd(), 0);
  EXPECT_TRUE(unsaved);
  EXPECT_TRUE(asked) << "Exit ended without asking";
  if (row.overwriteRefused) {
    EXPECT_EQ(readFile(path), "the old file");
  } else if (!row.missingFolder) {
    EXPECT_EQ(folder.names(), std::vector<std::string>{}) << "no file was left behind";
  }
}

FaultPlan writeFailsAt(std::size_t byte) {
  FaultPlan plan;
  plan.failWriteAtByte = byte;
  return plan;
}

template <bool FaultPlan::*fault>
FaultPlan failing() {
  FaultPlan plan;
  plan.*fault = true;
  return plan;
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, FailedSaveTest,
    ::testing::Values(
        FailedSave{"AFullDiskAtTheFirstByte", writeFailsAt(0)},
        FailedSave{"AFullDiskPartWay", writeFailsAt(20)},
        FailedSave{"NoTemporaryFile", failing<&FaultPlan::failCreate>()},
        FailedSave{"NoPermissionBits", failing<&FaultPlan::failPermissions>()},
        FailedSave{"AFailedFlush", failing<&FaultPlan::failFlush>()},
        FailedSave{"AFailedClose", failing<&FaultPlan::failClose>()},
        FailedSave{"AFailedRename", failing<&FaultPlan::failRename>()},
        FailedSave{"StoppedByEsc", {}, Stop::Esc},
        FailedSave{"StoppedByAClickOnTheNote", {}, Stop::Click},
        FailedSave{"RefusedForAMissingFolder", {}, Stop::None, true},
        FailedSave{"OverwriteAnsweredNo", {}, Stop::None, false, true},
        FailedSave{"FileDialogCancelled", {}, Stop::None, false, false, true},
        FailedSave{"FromExitAFullDisk", writeFailsAt(0), Stop::None, false, false, false, true},
        FailedSave{"FromExitStoppedByEsc", {}, Stop::Esc, false, false, false, true},
        FailedSave{"FromExitFileDialogCancelled", {}, Stop::None, false, false, true, true}),
    [](const ::testing::TestParamInfo<FailedSave>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qwell::proof
