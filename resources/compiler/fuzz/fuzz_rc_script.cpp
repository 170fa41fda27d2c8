// SPDX-License-Identifier: MIT
// Any script compiles or fails with an error on a line of the script; it
// never crashes, and every number it names goes into the header. Named
// files all exist and hold a valid signature.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "resources/compiler/rc_emitter.h"
#include "resources/compiler/rc_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  qwell::rc::FileLoader loader = [](const std::string& name) {
    if (name.ends_with(".bmp")) return std::optional(std::vector<std::uint8_t>{'B', 'M'});
    return std::optional(std::vector<std::uint8_t>{0, 0, 1, 0, 1, 0});
  };
  qwell::rc::ParseResult result = qwell::rc::parseResourceScript(text, loader);
  if (result.error) {
    const long lines = 1 + std::count(text.begin(), text.end(), '\n');
    if (result.error->line < 1 || result.error->line > lines) std::abort();
    return 0;
  }
  (void)qwell::rc::emitResourceSource(result.table, "fuzz.rc");
  // Every name is a word, and the header holds a line for each.
  const std::string header = qwell::rc::emitIdHeader(result.names, "fuzz.rc");
  for (const qwell::rc::NamedNumber& named : result.names) {
    if (named.name.empty() || header.find(" " + named.name + " = ") == std::string::npos)
      std::abort();
    if (named.line < 1 || named.value < -0x80000000LL || named.value > 0xFFFFFFFFLL) std::abort();
  }
  return 0;
}
