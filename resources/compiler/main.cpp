// SPDX-License-Identifier: MIT
// qwell_rc: compiles a resource script into a C++ source file, and the
// numbers that the script names into a header.
// Usage: qwell_rc <script.rc> <output.cpp> [<ids.h>]
// Files named in the script are read relative to the script's folder.
// Errors are reported as "file:line: message", with exit status 1. An
// output that would not change is left as it is, so that what includes
// the header is not built again for nothing.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "resources/compiler/rc_emitter.h"
#include "resources/compiler/rc_parser.h"

namespace {

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Writes `text` to `path` whole, or leaves the file as it is when it holds
// `text` already. False (said on standard error) when it cannot, or when
// `path` is there but is no regular file.
bool writeOutput(const std::filesystem::path& path, const std::string& text) {
  std::error_code ignored;
  const std::filesystem::file_status status = std::filesystem::status(path, ignored);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    // The rename below would put the output in place of a device or a FIFO.
    std::cerr << path.string() << ": cannot write the output: not a regular file\n";
    return false;
  }
  if (std::filesystem::is_regular_file(status))
    if (std::optional<std::vector<std::uint8_t>> old = readFile(path))
      if (std::string(old->begin(), old->end()) == text) return true;
  // Written beside the target and renamed, so a failed run leaves no half file.
  std::filesystem::path partial = path;
  partial += ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::cerr << path.string() << ": cannot write the output\n";
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) {
    std::cerr << path.string() << ": cannot write the output: " << error.message() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: qwell_rc <script.rc> <output.cpp> [<ids.h>]\n";
    return 2;
  }
  const std::filesystem::path scriptPath = argv[1];
  const std::filesystem::path outputPath = argv[2];
  std::optional<std::vector<std::uint8_t>> script = readFile(scriptPath);
  if (!script) {
    std::cerr << scriptPath.string() << ": cannot read the script\n";
    return 1;
  }
  const std::filesystem::path folder = scriptPath.parent_path();
  qwell::rc::FileLoader loader = [&](const std::string& name) { return readFile(folder / name); };
  std::string text(script->begin(), script->end());
  qwell::rc::ParseResult result = qwell::rc::parseResourceScript(text, loader);
  if (result.error) {
    std::cerr << scriptPath.string() << ":" << result.error->line << ": " << result.error->message
              << "\n";
    return 1;
  }
  const std::string scriptName = scriptPath.filename().string();
  if (!writeOutput(outputPath, qwell::rc::emitResourceSource(result.table, scriptName))) return 1;
  if (argc == 4 && !writeOutput(argv[3], qwell::rc::emitIdHeader(result.names, scriptName)))
    return 1;
  return 0;
}
