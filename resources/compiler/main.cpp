// SPDX-License-Identifier: MIT
// qwell_rc: compiles a resource script into a C++ source file.
// Usage: qwell_rc <script.rc> <output.cpp>
// Files named in the script are read relative to the script's folder.
// Errors are reported as "file:line: message", with exit status 1.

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qwell_rc <script.rc> <output.cpp>\n";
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
  std::string source = qwell::rc::emitResourceSource(result.table, scriptPath.filename().string());
  // Written beside the target and renamed, so a failed run leaves no half file.
  std::filesystem::path partial = outputPath;
  partial += ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << source;
    out.flush();
    if (!out) {
      std::cerr << outputPath.string() << ": cannot write the output\n";
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, outputPath, error);
  if (error) {
    std::cerr << outputPath.string() << ": cannot write the output: " << error.message() << "\n";
    return 1;
  }
  return 0;
}
