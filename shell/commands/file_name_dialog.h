#pragma once
// SPDX-License-Identifier: MIT
// The file-name dialog of the window layer as the commands ask for it.

#include "platform/dialogs/file_name_model.h"
#include "shell/commands/command_context.h"

namespace qwell {

// Each dialog starts in the folder that `folder` remembers, and leaves
// there the one it ended in; keep it as long as the chooser.
FileNameChooser fileNameDialog(platform::WindowSystem& windows, platform::HWND owner,
                               platform::FileDialogFolder& folder);

}  // namespace qwell
