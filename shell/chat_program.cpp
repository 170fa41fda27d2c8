// SPDX-License-Identifier: MIT

#include "shell/chat_program.h"

#include <optional>

#include "engine/conversation.h"
#include "files/recovery_signals.h"
#include "platform/help/help_engine.h"
#include "platform/window/program_end.h"
#include "shell/chat_application.h"
#include "shell/chat_shell.h"
#include "shell/dictionary_history.h"
#include "shell/dictionary_lifecycle.h"
#include "shell/recovery_offer.h"

namespace qwell {

namespace {

void startAndConverse(ChatShell& shell, ApplicationSlot& application) {
  application.emplace(shell);
  shell.application = &application;
  application->initialize();
  // Ctrl+C while the banner is written takes effect once the Dictionary is
  // there, so that the window left behind has it for its commands.
  shell.textWindow.holdBreak();
  writeBanner(*shell.console);
  allocateShellDictionary(shell);
  shell.textWindow.releaseBreak();
  if (shell.afterAllocation) shell.afterAllocation(shell);
  startDictionaryHistory(shell);
  offerRecoveredChanges(shell);
  ConversationHooks hooks;
  hooks.typedTally = &shell.learning.typed;
  hooks.walk = &shell.learning.lastReply;
  hooks.talkAbout = &shell.talkAbout;
  // A signal's fallback waits for a line's learning to finish and be
  // settled, so that it knows the Dictionary is unsaved.
  hooks.beforeLearning = beginDictionaryChange;
  hooks.afterLearning = [&shell](std::string_view line) {
    settleDictionaryChange(shell, changeName(ChangeKind::Learning, line));
    endDictionaryChange();
  };
  runConversation(*shell.console, *shell.dictionary, shell.random, hooks);
}

// However the run ends, the window system that outlives it must not call
// back into it: a window still there falls back to the default procedure.
struct DetachOnExit {
  ChatShell& shell;
  ~DetachOnExit() {
    platform::WindowSystem& windows = shell.windows;
    platform::HWND window = shell.textPlatform.window();
    if (!window || !windows.IsWindow(window)) return;
    windows.SetWindowProc(window, [&windows](platform::HWND w, platform::UINT message,
                                             platform::WPARAM wParam, platform::LPARAM lParam) {
      return windows.DefWindowProc(w, message, wParam, lParam);
    });
  }
};

}  // namespace

int runChat(platform::WindowSystem& windows, const std::string& programPath,
            const std::function<void(ChatShell&)>& prepare) {
  ChatShell shell(windows);
  DetachOnExit detach{shell};
  // Every help request of the run goes to this engine.
  platform::HelpEngine help(windows);
  shell.help = &help;
  if (prepare) prepare(shell);
  shell.textWindow.settings().windowTitle = programPath.substr(0, 79);
  shell.textPlatform.registerClass(shell.textWindow);
  ApplicationSlot application;

  int exitCode = EXIT_CODE_EXIT;
  try {
    startAndConverse(shell, application);
  } catch (const ProgramEnd& end) {
    exitCode = end.exitCode;
  }
  // Any end but Exit leaves the window on screen, its menu working, until
  // it is closed.
  try {
    shell.textWindow.runEndedState();
  } catch (const ProgramEnd& end) {
    exitCode = end.exitCode;
  }
  return exitCode;
}

}  // namespace qwell
