#pragma once
// The application object: named "QWELL"; its main-window hook sets up the
// conversation window and makes no main window of its own. Its message loop
// is never run: the text window services messages.

#include "shell/chat_shell.h"

namespace qwell {

class ChatApplication {
 public:
  explicit ChatApplication(ChatShell& shell);
  ChatApplication(const ChatApplication&) = delete;
  ChatApplication& operator=(const ChatApplication&) = delete;

  // The clean-up at exit; the object stays where it is.
  void endApplication();

 private:
  void initMainWindow();

  ChatShell& shell_;
};

}  // namespace qwell
