#pragma once
// SPDX-License-Identifier: MIT
// The application object, named "QWELL": its main-window hook sets up the
// conversation window and makes no main window of its own. Its message loop
// is never run: the text window services messages.

#include "platform/window/application.h"
#include "shell/chat_shell.h"

namespace qwell {

inline constexpr std::string_view APPLICATION_NAME = "QWELL";

class ChatApplication final : public platform::Application {
 public:
  explicit ChatApplication(ChatShell& shell)
      : platform::Application(shell.windows, APPLICATION_NAME), shell_(shell) {}

 protected:
  void initMainWindow() override;

 private:
  ChatShell& shell_;
};

}  // namespace qwell
