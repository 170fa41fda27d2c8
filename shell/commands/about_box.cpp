// SPDX-License-Identifier: MIT

#include "shell/commands/about_box.h"

#include <memory>

#include "shell/commands/help_dialog.h"

namespace qwell {

// Shows the About box as a HelpDialog built from the ABOUT_QWELL resource, with the context's help
// engine and its own help topic, and ignores the dialog's result.
void showAboutBox(CommandContext& context) {
  platform::executeDialog(std::make_unique<HelpDialog>(context.windows, context.dialogParent,
                                                       "ABOUT_QWELL", context.help, HELP_FILE,
                                                       ABOUT_HELP_CONTEXT));
}

}  // namespace qwell
