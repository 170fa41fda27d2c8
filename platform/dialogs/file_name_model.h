#pragma once
// SPDX-License-Identifier: MIT
// What the file-name dialog knows and decides, apart from drawing: the
// current folder, the mask, the files and folders listed, and what Enter
// does with the name typed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwell::platform {

class FileNameModel {
 public:
  // The mask is a file pattern such as "*.dic".
  FileNameModel(std::filesystem::path folder, std::string mask);

  const std::filesystem::path& folder() const { return folder_; }
  const std::string& mask() const { return mask_; }
  // The names in the current folder that match the mask, sorted; hidden
  // ones left out.
  const std::vector<std::string>& files() const { return files_; }
  // ".." first (except at the root), then the sub-folders, sorted.
  const std::vector<std::string>& folders() const { return folders_; }
  // Why the folder could not be listed, or empty.
  const std::string& listingError() const { return listingError_; }

  void refresh();

  struct Outcome {
    enum Kind { Stay, NewMask, NewFolder, Chosen } kind = Stay;
    std::filesystem::path chosen;  // for Chosen: the full path
  };
  // Enter on the name in the field: a name with a wildcard becomes the new
  // mask (in its folder, if it names one); a folder is entered; any other
  // name is the choice, relative to the current folder ("~" is the home
  // folder), with the mask's extension added when it has none.
  Outcome enter(std::string_view name);
  // Goes into a folder of the list (".." goes up).
  void openFolder(std::string_view name);

 private:
  std::filesystem::path resolve(std::string_view name) const;
  std::string defaultExtension() const;

  std::filesystem::path folder_;
  std::string mask_;
  std::vector<std::string> files_;
  std::vector<std::string> folders_;
  std::string listingError_;
};

// Whether `name` matches the file pattern (`*` and `?`), letter case
// ignored as the dictionary and text files of old were named either way.
bool matchesMask(std::string_view name, std::string_view mask);

// The folder the next file dialog starts in: where the last one ended, at
// first the folder the program was started in. Whoever runs the dialogs
// keeps one for as long as the folder is to be remembered.
class FileDialogFolder {
 public:
  std::filesystem::path folder();
  void remember(const std::filesystem::path& folder) { folder_ = folder; }

 private:
  std::optional<std::filesystem::path> folder_;
};

}  // namespace qwell::platform
