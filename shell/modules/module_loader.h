#pragma once
// SPDX-License-Identifier: MIT
// Opens a window module from the program's own module folder: the folder
// found from the program's file as the system knows it (/proc/self/exe),
// never from the command line, the environment or the working folder.

#include <bit>
#include <string>

namespace qwell {

// The folder of the program's modules, or empty when the program's own file
// cannot be told (and `why` says why).
std::string moduleFolder(std::string& why);

// One module, opened once and kept to the end of the program: its code may
// still run from exit handlers and signal handlers it set up.
class WindowModule {
 public:
  explicit WindowModule(const char* file);

  // The entry of that name and type, or nullptr when the module or the
  // entry is missing; error() then says why.
  template <class Function>
  Function* find(const char* name) {
    return std::bit_cast<Function*>(findSymbol(name));
  }
  const std::string& error() const { return error_; }

 private:
  void* findSymbol(const char* name);

  std::string file_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace qwell
