// SPDX-License-Identifier: MIT

#include "shell/commands/file_name_dialog.h"

#include "platform/dialogs/file_dialog.h"

namespace qwell {

// Turns the window layer's file dialog into the callback that commands use to ask for a name: a
// path, or nothing when no file was chosen. `windows` and `folder` are captured by reference, so
// both must outlive the returned chooser.
FileNameChooser fileNameDialog(platform::WindowSystem& windows, platform::HWND owner,
                               platform::FileDialogFolder& folder) {
  return [&windows, owner, &folder](FileDialogForm form,
                                    std::string_view mask) -> std::optional<std::string> {
    auto caption =
        form == FileDialogForm::Open ? platform::FILE_OPEN_CAPTION : platform::FILE_SAVE_AS_CAPTION;
    auto chosen = platform::runFileDialog(windows, owner, caption, mask, folder);
    if (!chosen) return std::nullopt;
    return chosen->string();
  };
}

}  // namespace qwell
