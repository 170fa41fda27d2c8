#pragma once
// SPDX-License-Identifier: MIT
// Pictures drawn in their own pixels where the backend draws pixels: the
// picture is laid on the pixel rectangle of its cells and shown through
// picture tiles.

#include <optional>

#include "platform/backend.h"
#include "platform/cell_grid.h"
#include "platform/image/image.h"

namespace qwell::platform {

// `image` on `cells` cells of 8 by 16 pixels filled with `background`: as
// large as fits, by whole multiples when it is smaller (so its pixels stay
// sharp), centred, transparent parts in `background`.
Image layPictureOnCells(const Image& image, Size cells, Color background);

// The cells that show `image` in its own pixels on a backend that keeps
// pictures; nothing when the backend draws cells only.
std::optional<CellGrid> pictureTiles(Backend& backend, const Image& image, Size cells,
                                     Color background);

}  // namespace qwell::platform
