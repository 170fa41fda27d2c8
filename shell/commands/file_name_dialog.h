#pragma once
// SPDX-License-Identifier: MIT
// The file-name dialog of the window layer as the commands ask for it.

#include "shell/commands/command_context.h"

namespace qwell {

FileNameChooser fileNameDialog(platform::WindowSystem& windows, platform::HWND owner);

}  // namespace qwell
