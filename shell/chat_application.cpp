#include "shell/chat_application.h"

#include "shell/main_window.h"

namespace qwell {

ChatApplication::ChatApplication(ChatShell& shell) : shell_(shell) {
  initMainWindow();
}

void ChatApplication::initMainWindow() {
  setUpMainWindow(shell_);
}

void ChatApplication::endApplication() {
  shell_.application = nullptr;
}

}  // namespace qwell
