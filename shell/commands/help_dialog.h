#pragma once
// SPDX-License-Identifier: MIT
// A dialog with a Help button (ID_HELP) that opens the help file at the
// dialog's own topic; the help file "NONE" means the dialog has no help.

#include <cstdint>
#include <string_view>

#include "platform/dialogs/dialog.h"

namespace qwell {

inline constexpr std::string_view NO_HELP_FILE = "NONE";

class HelpDialog : public platform::Dialog {
 public:
  // `helpFile` is kept by reference: give it a text that outlives the dialog.
  HelpDialog(platform::WindowSystem& system, platform::HWND parent, std::string_view resource,
             std::string_view helpFile, std::int32_t helpContext)
      : platform::Dialog(system, parent, resource), helpContext(helpContext), helpFile(helpFile) {}

  // The Help action; the dialog stays open.
  void showContextHelp();

  void onCommand(int id, int code) override;

  std::int32_t helpContext;
  std::string_view helpFile;
};

}  // namespace qwell
