// SPDX-License-Identifier: MIT

#include "shell/main_window.h"

#include "platform/help/help_engine.h"
#include "shell/dictionary_lifecycle.h"
#include "shell/menu_commands.h"
#include "shell/recovery_offer.h"

namespace qwell {

using namespace platform;

namespace {

constexpr WPARAM CTRL_Y = 25;
constexpr WPARAM CTRL_Z = 26;
constexpr WPARAM BACKSPACE_CHAR = 8;

// The keys that stand for a menu item: Ctrl+Z and Alt+Backspace for Undo,
// Ctrl+Y for Redo, F1 for the help index; 0 for any other.
int commandOfKey(UINT message, WPARAM wParam) {
  if ((message == WM_CHAR && wParam == CTRL_Z) || (message == WM_SYSKEYDOWN && wParam == VK_BACK))
    return CM_UNDO;
  if (message == WM_CHAR && wParam == CTRL_Y) return CM_REDO;
  if (message == WM_KEYDOWN && wParam == VK_F1) return CM_HELP_INDEX;
  return 0;
}

}  // namespace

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
  // Closing offers to save first, unless the close was asked from outside.
  if (message == WM_CLOSE && !shell.windows.closeRequested() && !mayEndProgram(shell)) return 0;
  // A close from outside asks nothing: what is unsaved is kept first.
  if (message == WM_CLOSE && shell.windows.closeRequested()) keepUnsavedChanges(shell);
  if (message == WM_DESTROY) releaseDictionary(shell);
  if (message == WM_COMMAND) runMenuCommand(shell, LOWORD(LPARAM(wParam)));
  if (int command = commandOfKey(message, wParam)) {
    runMenuCommand(shell, command);
    return 0;
  }
  // The character of Alt+Backspace opens no menu.
  if (message == WM_SYSCHAR && wParam == BACKSPACE_CHAR) return 0;
  // F6 goes over to the help viewer, as F6 there comes back.
  if (message == WM_KEYDOWN && wParam == VK_F6 && shell.help && shell.help->focusViewer()) return 0;
  return shell.windows.CallWindowProc(shell.previousWindowProc, window, message, wParam, lParam);
}

}  // namespace qwell
