// SPDX-License-Identifier: MIT

#include "platform/image/dib_reader.h"
#include "platform/image/image.h"

namespace qwell::platform {

std::optional<Image> decodeBmp(std::span<const std::uint8_t> file) {
  // The 14-byte file header: "BM", the file size, two reserved words and
  // where the pixel rows begin.
  constexpr std::size_t FILE_HEADER_SIZE = 14;
  if (file.size() < FILE_HEADER_SIZE || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  std::optional<std::uint32_t> pixelOffset = detail::readU32(file, 10);
  if (!pixelOffset || *pixelOffset < FILE_HEADER_SIZE) return std::nullopt;
  detail::DibLayout layout;
  layout.pixelOffset = *pixelOffset - FILE_HEADER_SIZE;
  return detail::readDib(file.subspan(FILE_HEADER_SIZE), layout);
}

}  // namespace qwell::platform
