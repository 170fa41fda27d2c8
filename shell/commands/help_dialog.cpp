// SPDX-License-Identifier: MIT

#include "shell/commands/help_dialog.h"

#include "platform/help/help_engine.h"
#include "shell/commands/show_message.h"

namespace qwell {

void HelpDialog::showContextHelp() {
  if (helpFile == NO_HELP_FILE) {
    // The one message box that the dialog owns rather than the conversation.
    showMessage(system(), window(), tableMessage(MessageKey::NoHelp));
    return;
  }
  if (help_) help_->winHelp(window(), helpFile, platform::HELP_CONTEXT, std::uint32_t(helpContext));
}

void HelpDialog::onCommand(int id, int code) {
  if (id == platform::ID_HELP) {
    showContextHelp();
    return;
  }
  platform::Dialog::onCommand(id, code);
}

}  // namespace qwell
