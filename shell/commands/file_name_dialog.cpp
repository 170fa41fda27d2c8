#include "shell/commands/file_name_dialog.h"

namespace qwell {

FileNameChooser fileNameDialog(platform::WindowSystem&, platform::HWND) {
  // PENDING: the window layer's file-name dialog.
  return
      [](FileDialogForm, std::string_view) -> std::optional<std::string> { return std::nullopt; };
}

}  // namespace qwell
