// SPDX-License-Identifier: MIT

#include "platform/cell_painter/picture_store.h"

#include "platform/cell_painter/cell_painter.h"

namespace qwell::platform {

// Keeps copies of pictures in a fixed number of slots and reuses the slot whose last keep lies
// furthest back. Each keep, also of a picture already held, stamps its slot from a rising counter.
std::optional<int> PictureStore::keep(const Image& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.width % CELL_PIXEL_WIDTH != 0 ||
      picture.height % CELL_PIXEL_HEIGHT != 0 ||
      picture.width / CELL_PIXEL_WIDTH > PICTURE_TILE_COLUMNS ||
      picture.height / CELL_PIXEL_HEIGHT > PICTURE_TILE_ROWS ||
      picture.rgba.size() != std::size_t(picture.width) * std::size_t(picture.height))
    return std::nullopt;
  int oldest = 0;
  for (int slot = 0; slot < PICTURE_SLOTS; ++slot) {
    const std::optional<Image>& kept = slots_[std::size_t(slot)];
    if (kept && kept->width == picture.width && kept->height == picture.height &&
        kept->rgba == picture.rgba) {
      keptAt_[std::size_t(slot)] = ++clock_;
      return slot;
    }
    // An empty slot beats a taken one, and a taken one never displaces it. With three slots
    // stamped 5, 3 and 9, slot 1 is reused. The loop runs on because a later slot may hold the
    // same picture.
    if (!kept ||
        (slots_[std::size_t(oldest)] && keptAt_[std::size_t(slot)] < keptAt_[std::size_t(oldest)]))
      oldest = slot;
  }
  slots_[std::size_t(oldest)] = picture;
  keptAt_[std::size_t(oldest)] = ++clock_;
  return oldest;
}

const Image* PictureStore::picture(int slot) const {
  if (slot < 0 || slot >= PICTURE_SLOTS || !slots_[std::size_t(slot)]) return nullptr;
  return &*slots_[std::size_t(slot)];
}

}  // namespace qwell::platform
