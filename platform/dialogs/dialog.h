#pragma once
// SPDX-License-Identifier: MIT
// A dialog on the desktop: made from a named dialog template with a parent
// window, run modally (the owner takes no input until it ends) or created
// modelessly. See README.md for the whole use.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dialogs/dialog_core.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

// Error codes of the dialog layer's error box.
constexpr int DIALOG_ERROR_INVALID_CHILD = -1;   // a bound control or its field does not fit
constexpr int DIALOG_ERROR_INVALID_WINDOW = -5;  // no such template, or no window for it

class Dialog : public DialogCore {
 public:
  // The template is looked up in the window system's resources; a missing
  // one leaves an empty dialog that cannot be run.
  Dialog(WindowSystem& system, HWND parent, std::string_view templateName);
  // A dialog of the layer's own, from a template made in code.
  Dialog(WindowSystem& system, HWND parent, const DialogTemplate& dialogTemplate);
  ~Dialog() override;

  WindowSystem& system() { return system_; }
  HWND parent() const { return parent_; }
  // The dialog's window while it is open.
  HWND window() const { return window_; }
  bool hasTemplate() const { return hasTemplate_; }

  // Modeless creation: makes the window, fills the controls, shows it and
  // puts it on the screen at once, so that it shows while the caller works
  // without servicing messages. False (after the error box) when it cannot.
  bool create();
  // Takes the window down; the object stays the caller's.
  void destroy();

  // Called once the window exists and the controls are filled.
  virtual void setupWindow() {}

  // Repaints after the controls were changed from outside the dialog's own
  // handling (e.g. filled again from the transfer buffer).
  void refresh();

 private:
  friend int executeDialog(std::unique_ptr<Dialog> dialog,
                           const std::function<void(Dialog&)>& atEnd);
  bool makeWindow();
  LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void paint();
  void updateCaret();
  void handleClick(LPARAM where, bool doubleClick);
  // An open list is drawn above everything, inside the desktop, and holds
  // the mouse while it is open.
  void syncPopup();
  void drawPopup(CellGrid& screen);

  WindowSystem& system_;
  HWND parent_;
  HWND window_;
  bool hasTemplate_;
  bool focused_ = false;
  bool caretShown_ = false;
  int popupOverlay_ = 0;
};

// Runs a dialog modally: the parent's window takes no input until it ends.
// Returns the id of the button that ended it (1 for OK, 2 for Cancel, Esc
// and Close), or 2 after the error box when it cannot be run. The dialog is
// released in every case; `atEnd`, if given, sees it just before, after a
// run that took place.
int executeDialog(std::unique_ptr<Dialog> dialog, const std::function<void(Dialog&)>& atEnd = {});

// The dialog layer's error box: "Error code = <code>. Continue?" with Yes
// and No; No ends the program.
void showDialogErrorBox(WindowSystem& system, HWND owner, int errorCode);

}  // namespace qwell::platform
