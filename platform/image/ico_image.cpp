// SPDX-License-Identifier: MIT

#include <cstdlib>

#include "platform/image/dib_reader.h"
#include "platform/image/image.h"

namespace qwell::platform {

// Picks one picture from an icon file and hands its bytes to readDib, which decodes the colours
// and the mask. The loop keeps the best candidate so far, judged by width and bit depth from each
// picture's own header. A directory cut short refuses the whole file, while an entry that points
// outside it is passed over.
std::optional<Image> decodeIco(std::span<const std::uint8_t> file, int preferredSize) {
  // The directory: a reserved word, the type (1 for icons), the number of
  // pictures; then 16 bytes for each picture.
  constexpr std::size_t DIRECTORY_SIZE = 6;
  constexpr std::size_t ENTRY_SIZE = 16;
  std::optional<std::uint16_t> reserved = detail::readU16(file, 0);
  std::optional<std::uint16_t> type = detail::readU16(file, 2);
  std::optional<std::uint16_t> count = detail::readU16(file, 4);
  if (!reserved || *reserved != 0 || !type || *type != 1 || !count) return std::nullopt;

  struct Candidate {
    std::span<const std::uint8_t> dib;
    int width;
    int bits;
  };
  std::optional<Candidate> best;
  for (std::size_t i = 0; i < *count; ++i) {
    const std::size_t entry = DIRECTORY_SIZE + i * ENTRY_SIZE;
    if (entry + ENTRY_SIZE > file.size()) return std::nullopt;
    std::optional<std::uint32_t> size = detail::readU32(file, entry + 8);
    std::optional<std::uint32_t> offset = detail::readU32(file, entry + 12);
    // The size is compared with what is left after the offset, so a huge offset plus size cannot
    // wrap round and pass.
    if (!size || !offset || *offset > file.size() || *size > file.size() - *offset) continue;
    std::span<const std::uint8_t> dib = file.subspan(*offset, *size);
    // The picture's own header is the truth; the directory's sizes often lie.
    std::optional<std::uint32_t> headerSize = detail::readU32(dib, 0);
    std::optional<std::uint32_t> width = detail::readU32(dib, 4);
    std::optional<std::uint16_t> bits = detail::readU16(dib, 14);
    // Width is read unsigned, so a negative one looks huge and is dropped before the conversion to
    // int.
    if (!headerSize || *headerSize < 40 || !width || *width > std::uint32_t(MAX_IMAGE_SIDE) ||
        !bits)
      continue;  // PNG-coded pictures and damaged ones
    Candidate candidate{dib, int(*width), int(*bits)};
    if (!best) {
      best = candidate;
      continue;
    }
    int distance = std::abs(candidate.width - preferredSize);
    int bestDistance = std::abs(best->width - preferredSize);
    // With 32 preferred, widths 16 and 48 are both 16 away and the deeper one wins; at equal depth
    // the earlier entry stays.
    if (distance < bestDistance || (distance == bestDistance && candidate.bits > best->bits))
      best = candidate;
  }
  if (!best) return std::nullopt;
  detail::DibLayout layout;
  layout.iconWithMask = true;
  return detail::readDib(best->dib, layout);
}

}  // namespace qwell::platform
