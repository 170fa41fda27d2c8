#pragma once
// SPDX-License-Identifier: MIT
// A dialog with a Help button (ID_HELP) that opens the help file at the
// dialog's own topic; the help file "NONE" means the dialog has no help.

#include <cstdint>
#include <string_view>

#include "platform/dialogs/dialog.h"

namespace qwell::platform {
class HelpEngine;
}

namespace qwell {

// The program's help file, beside the program or in its data folder.
inline constexpr std::string_view HELP_FILE = "qwell.hlp";
inline constexpr std::string_view NO_HELP_FILE = "NONE";

class HelpDialog : public platform::Dialog {
 public:
  // `helpFile` is kept by reference: give it a text that outlives the dialog.
  // Without an engine the Help button shows nothing.
  HelpDialog(platform::WindowSystem& system, platform::HWND parent, std::string_view resource,
             platform::HelpEngine* help, std::string_view helpFile, std::int32_t helpContext)
      : platform::Dialog(system, parent, resource),
        helpContext(helpContext),
        helpFile(helpFile),
        help_(help) {}

  // The Help action; the dialog stays open.
  void showContextHelp();

  void onCommand(int id, int code) override;

  std::int32_t helpContext;
  std::string_view helpFile;

 private:
  platform::HelpEngine* help_;
};

}  // namespace qwell
