#pragma once
// SPDX-License-Identifier: MIT
// The pictures a pixel backend keeps for picture tiles: a few slots, a
// picture kept twice is kept once, and the oldest slot is reused when all
// are taken.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/image/image.h"
#include "platform/picture_tiles.h"

namespace qwell::platform {

class PictureStore {
 public:
  // The slot of `picture` (kept now, or already); nothing when it is not
  // whole cells or is larger than tiles can name.
  std::optional<int> keep(const Image& picture);

  // The picture in a slot, or null when the slot is empty.
  const Image* picture(int slot) const;

 private:
  std::array<std::optional<Image>, PICTURE_SLOTS> slots_;
  std::array<std::uint64_t, PICTURE_SLOTS> keptAt_{};
  std::uint64_t clock_ = 0;
};

}  // namespace qwell::platform
