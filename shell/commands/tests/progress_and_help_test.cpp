// SPDX-License-Identifier: MIT
// The dialogs every command shares: the Help button of a help-aware dialog,
// the About box, and the progress note drawn while the work runs.

#include <gtest/gtest.h>

#include "platform/dialogs/dialog.h"
#include "shell/commands/about_box.h"
#include "shell/commands/help_dialog.h"
#include "shell/commands/progress_note.h"
#include "shell/commands/tests/command_fixture.h"

namespace qwell {
namespace {

using platform::Key;
using testing::CommandTest;

class SharedDialogsTest : public CommandTest {};

// Tab from the word field past OK and Cancel to Help, then Enter.
void pressHelpInDeleteDialog(platform::HeadlessBackend& b) {
  for (int i = 0; i < 3; ++i) b.pushKey(Key::Tab);
  b.pushKey(Key::Enter);
}

TEST_F(SharedDialogsTest, HelpWithTheFileNoneSaysSoInABoxOfTheDialogAndTheDialogStaysOpen) {
  int result = 0;
  then(pressHelpInDeleteDialog);
  then([&](platform::HeadlessBackend& b) { b.pushKey(Key::Enter); });  // the box's OK
  // Back round to the word field, where Enter is the dialog's OK.
  then([&](platform::HeadlessBackend& b) {
    b.pushKey(Key::Tab);
    b.pushKey(Key::Enter);
  });
  run([&](CommandContext& c) {
    auto dialog = std::make_unique<HelpDialog>(c.windows, c.dialogParent, "DELETE_DIALOG", c.help,
                                               "NONE", DELETE_HELP_CONTEXT);
    result = platform::executeDialog(std::move(dialog));
  });
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_TRUE(showsBox(screens[1], {"No help is available!", "SORRY...NO HELP", STYLE_STOP}))
      << screens[1];
  // The dialog is still there after the box, and OK still ends it with 1.
  EXPECT_NE(screens[2].find("DELETE WORD"), std::string::npos) << screens[2];
  EXPECT_EQ(screens[2].find("SORRY...NO HELP"), std::string::npos);
  EXPECT_EQ(result, 1);
}

TEST_F(SharedDialogsTest, TheAboutBoxEndsTheSameWayByOkEscAndClose) {
  const std::vector<Step> endings{
      [](platform::HeadlessBackend& b) { b.pushKey(Key::Enter); },
      [](platform::HeadlessBackend& b) { b.pushKey(Key::Escape); },
      [](platform::HeadlessBackend& b) { b.pushKey(Key::F4, false, false, true); },
  };
  for (const Step& ending : endings) {
    screens.clear();
    then(ending);
    run([](CommandContext& c) { showAboutBox(c); });
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(screens[0].find("About QWELL"), std::string::npos) << screens[0];
    EXPECT_NE(screens[0].find("Version 1.0"), std::string::npos) << screens[0];
    windows.present();
    EXPECT_EQ(backend.text().find("About QWELL"), std::string::npos) << backend.text();
  }
}

TEST_F(SharedDialogsTest, TheNoteShowsItsTextAtOnceAndHowFarTheWorkHasGone) {
  CommandContext c = context();
  int presentsBefore = backend.presents();
  auto note = openProgressNote(c, "Importing Text");
  ASSERT_TRUE(note->isOpen());
  // Drawn without any message being serviced.
  EXPECT_GT(backend.presents(), presentsBefore);
  EXPECT_NE(backend.text().find("Importing Text"), std::string::npos) << backend.text();

  // The bar runs along the top of the note's panel, just above the text.
  int textRow = backend.findRow("Importing Text");
  int barLeft = int(backend.row(textRow - 1).find("\u250c")) + 1;
  auto barCells = [&] {
    int filled = 0;
    for (int x = barLeft; backend.cell(x, textRow - 1).ch == U' '; ++x) ++filled;
    return filled;
  };
  ASSERT_EQ(barCells(), 0) << backend.text();

  note->showProgress(1, std::nullopt);  // no size known: no share to show
  EXPECT_EQ(note->shownPercent(), -1);
  note->showProgress(50, 100);
  EXPECT_EQ(note->shownPercent(), 50);
  int half = barCells();
  EXPECT_GT(half, 0) << backend.text();
  // The same share is not drawn again.
  int presents = backend.presents();
  note->showProgress(50, 100);
  EXPECT_EQ(backend.presents(), presents);
  // The end is always drawn, however soon after the last drawing.
  note->showProgress(100, 100);
  EXPECT_EQ(note->shownPercent(), 100);
  EXPECT_GE(barCells(), 2 * half - 1);
  EXPECT_NE(backend.text().find("Importing Text"), std::string::npos);

  closeProgressNote(note);
  EXPECT_EQ(note, nullptr);
  windows.present();
  EXPECT_EQ(backend.text().find("Importing Text"), std::string::npos);
}

}  // namespace
}  // namespace qwell
