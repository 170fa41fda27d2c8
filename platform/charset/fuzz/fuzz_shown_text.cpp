// SPDX-License-Identifier: MIT
// Any bytes, shown as the program's text and as the system's, through UTF-8
// and outside it: what comes out is never anything a terminal would act
// on, and each input byte gives exactly one character outside UTF-8.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/charset/cp1252.h"
#include "platform/charset/shown_text.h"

namespace {

using namespace qwell::platform;

void checkUtf8IsSafe(const std::string& shown) {
  for (std::size_t i = 0; i < shown.size();) {
    std::optional<char32_t> ch = decodeUtf8(shown, i);
    if (!ch || !isSafeToShow(*ch)) std::abort();
  }
}

void checkAsciiIsSafe(const std::string& shown, std::size_t inputSize) {
  if (shown.size() != inputSize) std::abort();
  for (char byte : shown) {
    if (byte < 0x20 || byte > 0x7E) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool utf8 : {true, false}) {
    std::string program;
    appendShownProgramText(program, text, utf8);
    std::string system;
    appendShownSystemText(system, text, utf8);
    if (utf8) {
      checkUtf8IsSafe(program);
      checkUtf8IsSafe(system);
    } else {
      checkAsciiIsSafe(program, size);
      checkAsciiIsSafe(system, size);
    }
  }
  return 0;
}
