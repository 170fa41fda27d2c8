// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to both picture decoders; a decoded picture must
// hold exactly width x height pixels.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/image/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  for (auto image : {qwell::platform::decodeBmp(bytes), qwell::platform::decodeIco(bytes)}) {
    if (image && image->rgba.size() != std::size_t(image->width) * std::size_t(image->height))
      std::abort();
  }
  return 0;
}
