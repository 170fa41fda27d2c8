// SPDX-License-Identifier: MIT
// Any text parses without a crash; a file without errors has a contents
// topic and every link reaches a topic.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/helpfile/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qwell::platform;
  HelpParseResult result =
      parseHelpFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!result.ok()) return 0;
  if (!result.file.contents()) std::abort();
  for (const HelpTopic& topic : result.file.topics)
    for (const HelpBlock& block : topic.blocks)
      for (const HelpSpan& span : block.spans)
        if (span.link && !result.file.findTopic(*span.link)) std::abort();
  return 0;
}
