// SPDX-License-Identifier: MIT

#include "platform/dialogs/file_name_model.h"

#include <fnmatch.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace qwell::platform {

namespace fs = std::filesystem;

namespace {

// Lists a folder through a mask and decides what a typed name means. enter trims the name, makes a
// full path of it with resolve, and then tries it as a mask, as a folder and last as a file, so a
// name with a wildcard never counts as a folder. Changes of folder or mask end in refresh, which
// rebuilds both lists. File system calls report through error codes, so an unreadable folder
// leaves a message in listingError_.
bool hasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string::npos;
}

fs::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
    return entry->pw_dir;
  return "/";
}

}  // namespace

bool matchesMask(std::string_view name, std::string_view mask) {
  // fnmatch needs NUL-terminated strings, which a string_view does not promise, hence the copies.
  // FNM_PERIOD keeps a leading dot from matching a wildcard.
  return fnmatch(std::string(mask).c_str(), std::string(name).c_str(), FNM_CASEFOLD | FNM_PERIOD) ==
         0;
}

fs::path FileDialogFolder::folder() {
  // The working folder is read once, on first use; later changes to it have no effect here.
  if (!folder_) {
    std::error_code error;
    fs::path start = fs::current_path(error);
    folder_ = error ? fs::path("/") : start;
  }
  return *folder_;
}

FileNameModel::FileNameModel(fs::path folder, std::string mask)
    : folder_(std::move(folder)), mask_(std::move(mask)) {
  refresh();
}

void FileNameModel::refresh() {
  files_.clear();
  folders_.clear();
  listingError_.clear();
  if (folder_.has_relative_path()) folders_.push_back("..");
  std::error_code error;
  std::vector<std::string> subFolders;
  for (fs::directory_iterator it(folder_, fs::directory_options::skip_permission_denied, error),
       end;
       !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // A separate error code keeps one entry of unknown type from ending the loop; that entry is
    // then matched against the mask like a file.
    std::error_code typeError;
    if (it->is_directory(typeError)) {
      subFolders.push_back(name);
    } else if (matchesMask(name, mask_)) {
      files_.push_back(name);
    }
  }
  if (error) listingError_ = error.message();
  std::sort(files_.begin(), files_.end());
  std::sort(subFolders.begin(), subFolders.end());
  // Only the sub-folders were sorted, so ".." stays first.
  folders_.insert(folders_.end(), subFolders.begin(), subFolders.end());
}

fs::path FileNameModel::resolve(std::string_view name) const {
  fs::path path;
  if (name == "~") {
    path = homeFolder();
  } else if (name.starts_with("~/")) {
    path = homeFolder() / fs::path(name.substr(2));
  } else {
    path = fs::path(name);
    if (path.is_relative()) path = folder_ / path;
  }
  path = path.lexically_normal();
  // "dir/" normalises to "dir/"; keep folders without the trailing slash.
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return path;
}

std::string FileNameModel::defaultExtension() const {
  auto dot = mask_.rfind('.');
  if (dot == std::string::npos) return {};
  std::string extension = mask_.substr(dot);
  // "*.dic" gives ".dic"; "*.*" gives nothing, as its extension is itself a pattern.
  return hasWildcard(extension) ? std::string() : extension;
}

FileNameModel::Outcome FileNameModel::enter(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.empty()) return {};
  fs::path path = resolve(name);
  if (hasWildcard(path.filename().string())) {
    mask_ = path.filename().string();
    fs::path folder = path.parent_path();
    std::error_code error;
    // If the named folder does not exist, the new mask applies to the current one.
    if (folder != folder_ && fs::is_directory(folder, error)) folder_ = folder;
    refresh();
    return {Outcome::NewMask, {}};
  }
  std::error_code error;
  if (fs::is_directory(path, error)) {
    folder_ = path;
    refresh();
    return {Outcome::NewFolder, {}};
  }
  if (!path.has_extension() || path.extension() == ".") {
    std::string extension = defaultExtension();
    // "notes." already ends in the dot, so ".dic" loses its own and the result is "notes.dic".
    if (path.extension() == ".") extension.erase(0, 1);
    path += extension;
  }
  return {Outcome::Chosen, path};
}

void FileNameModel::openFolder(std::string_view name) {
  fs::path target = name == ".." ? folder_.parent_path() : (folder_ / fs::path(name));
  std::error_code error;
  if (fs::is_directory(target, error)) {
    folder_ = target.lexically_normal();
    if (!folder_.has_filename() && folder_.has_relative_path()) folder_ = folder_.parent_path();
  }
  // Relists even when the target was not a folder, so a sub-folder deleted meanwhile drops out of
  // the list.
  refresh();
}

}  // namespace qwell::platform
