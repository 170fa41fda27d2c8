// SPDX-License-Identifier: MIT

#include "shell/main_window.h"

#include "platform/help/help_engine.h"
#include "shell/dictionary_lifecycle.h"
#include "shell/menu_commands.h"

namespace qwell {

using namespace platform;

void setUpMainWindow(ChatShell& shell) {
  WindowSystem& windows = shell.windows;
  HINSTANCE instance = windows.instance();

  WNDCLASS wc;
  windows.GetClassInfo(instance, TEXT_WINDOW_CLASS, wc);
  windows.UnregisterClass(TEXT_WINDOW_CLASS, instance);
  wc.hIcon = windows.LoadIcon(instance, MAIN_ICON);
  wc.hCursor = windows.LoadCursor(HINSTANCE{}, IDC_ARROW);
  shell.previousWindowProc = wc.lpfnWndProc;
  wc.lpfnWndProc = [&shell](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return shellWindowProc(shell, window, message, wParam, lParam);
  };
  wc.hbrBackground = windows.GetStockObject(BLACK_BRUSH);
  windows.RegisterClass(wc);

  TextWindowSettings& settings = shell.textWindow.settings();
  settings.endedTitleFormat = "%s";
  settings.windowTitle = std::string(MAIN_WINDOW_TITLE);
  settings.bufferColumns = 80;
  settings.bufferRows = 200;

  shell.textWindow.createTextWindow();
  shell.conversationWindow = shell.textPlatform.window();
  windows.SetMenu(shell.conversationWindow, windows.LoadMenu(instance, MAIN_MENU));
  shell.dialogParent.window = shell.conversationWindow;
  // A close request (SIGTERM, SIGHUP) closes this window.
  windows.setMainWindow(shell.conversationWindow);
}

LRESULT shellWindowProc(ChatShell& shell, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) releaseDictionary(shell);
  if (message == WM_COMMAND) runMenuCommand(shell, LOWORD(LPARAM(wParam)));
  // F6 goes over to the help viewer, as F6 there comes back.
  if (message == WM_KEYDOWN && wParam == VK_F6 && shell.help && shell.help->focusViewer()) return 0;
  return shell.windows.CallWindowProc(shell.previousWindowProc, window, message, wParam, lParam);
}

}  // namespace qwell
