// SPDX-License-Identifier: MIT

#include "shell/modules/module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace qwell {

std::string moduleFolder(std::string& why) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    why = "cannot tell where the program is (/proc/self/exe): " + error.message();
    return {};
  }
  // The same way from the program to its modules in the build tree as
  // where it is installed.
  return (program.parent_path() / QWELL_MODULE_FOLDER).lexically_normal().string();
}

WindowModule::WindowModule(const char* file) : file_(file) {
  std::string folder = moduleFolder(error_);
  if (folder.empty()) return;
  std::string path = folder + "/" + file;
  // Every symbol now: a module whose libraries are missing fails here,
  // before the window starts, not in the middle of it.
  handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = ::dlerror();
    error_ = reason ? reason : path + ": cannot be opened";
  }
}

void* WindowModule::findSymbol(const char* name) {
  if (!handle_) return nullptr;
  void* symbol = ::dlsym(handle_, name);
  if (!symbol) error_ = file_ + " is not this program's module: it has no " + name;
  return symbol;
}

}  // namespace qwell
