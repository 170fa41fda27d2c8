// SPDX-License-Identifier: MIT

#include "shell/chat_application.h"

#include "shell/main_window.h"

namespace qwell {

void ChatApplication::initMainWindow() {
  setUpMainWindow(shell_);
}

}  // namespace qwell
