// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/dialogs/dialog.h"
#include "platform/help/help_engine.h"
#include "platform/window/headless_backend.h"
#include "platform/window/win_constants.h"
#include "resources/qwell_resources.h"

namespace qwell::platform {
namespace {

namespace fs = std::filesystem;

// A dialog whose Help button asks the engine it was given for its topic,
// as the program's dialogs do.
class DialogWithHelp : public Dialog {
 public:
  using Dialog::Dialog;
  // Help is answered here without reaching the base class; other commands go on to it, so OK and
  // Cancel keep their usual effect.
  void onCommand(int id, int code) override {
    if (id == ID_HELP) {
      helpShown = help->winHelp(window(), "manual.hlp", HELP_CONTEXT, 4105);
      return;
    }
    Dialog::onCommand(id, code);
  }
  // Not owned. It must be set before the dialog runs, since the Help button uses it without a
  // check.
  HelpEngine* help = nullptr;
  bool helpShown = false;
};

TEST(HelpFromADialog, TheViewerWorksWhileTheDialogWaitsAndGivesTheFocusBack) {
  char pattern[] = "/tmp/qwell-help-dialog-XXXXXX";
  fs::path folder = mkdtemp(pattern);
  std::ofstream(folder / "manual.hlp")
      << ".contents 1 Contents\nSee {deleting|4105}.\n\n"
         ".topic 4105 Deleting a word\nBack to {the contents|1}.\n";
  HeadlessBackend backend({132, 43});
  WindowSystem system(backend, &qwell::qwellResources());
  HelpEngine engine(system);
  engine.setSearchFolders({folder});

  auto dialog = std::make_unique<DialogWithHelp>(system, HWND{}, "ABOUT_QWELL");
  dialog->help = &engine;
  bool helpShown = false;
  std::uint32_t topicAfterLink = 0;
  bool viewerFocused = false;
  // The hook runs when no input is left, so each step sees the result of the keys pushed in the
  // step before. One step for each idle call keeps the order fixed while executeDialog holds the
  // thread.
  int step = 0;
  backend.setIdleHook([&](HeadlessBackend&) {
    switch (step++) {
      case 0:
        backend.pushKey(Key::Tab);    // OK to Help
        backend.pushKey(Key::Enter);  // the viewer opens at 4105
        break;
      case 1:
        // Read before new keys are pushed, because the link they follow changes what the viewer
        // shows.
        viewerFocused = system.GetFocus() == engine.viewer();
        backend.pushKey(Key::Tab);
        backend.pushKey(Key::Enter);  // follows the link to the contents
        break;
      case 2:
        topicAfterLink = engine.browser().topic()->context;
        backend.pushKey(Key::Escape);  // closes the viewer
        break;
      case 3:
        backend.pushKey(Key::Escape);  // now the dialog's: Cancel
        break;
      default:
        break;
    }
  });
  // Ownership moves into executeDialog, so the plain pointer is taken first. It is used only
  // inside the callback, which copies the flag to a local that outlives the dialog.
  DialogWithHelp* running = dialog.get();
  int result = executeDialog(std::move(dialog), [&](Dialog&) { helpShown = running->helpShown; });
  // 2 is IDCANCEL: the last Escape reached the dialog, while the one before it closed only the
  // viewer.
  EXPECT_EQ(result, 2);
  EXPECT_TRUE(helpShown);
  EXPECT_TRUE(viewerFocused);
  EXPECT_EQ(topicAfterLink, 1u);
  EXPECT_FALSE(engine.viewer());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace qwell::platform
