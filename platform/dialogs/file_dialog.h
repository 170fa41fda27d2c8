#pragma once
// SPDX-License-Identifier: MIT
// The file-name dialog in its "File Open" and "File Save As" forms: a name
// field that starts with the mask (selected, so typing replaces it), the
// current folder, the files that match the mask and the folders, with ".."
// to go up.

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/dialogs/file_name_model.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

constexpr std::string_view FILE_OPEN_CAPTION = "File Open";
constexpr std::string_view FILE_SAVE_AS_CAPTION = "File Save As";

// The full path chosen, with the mask's extension added to a name typed
// without one; nothing when the dialog is cancelled. It starts in `start`'s
// folder and leaves there the folder it ended in.
std::optional<std::filesystem::path> runFileDialog(WindowSystem& system, HWND owner,
                                                   std::string_view caption, std::string_view mask,
                                                   FileDialogFolder& start);

}  // namespace qwell::platform
