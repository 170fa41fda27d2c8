#pragma once
// SPDX-License-Identifier: MIT
// Resizing a picture for the icon theme, which wants the icon at several
// sizes while the program's resource holds one.

#include "platform/image/image.h"

namespace qwell::theme_icons {

// The picture at `width` x `height` (each at least 1): every new pixel is the
// average of the part of the old picture it covers, weighted by area and by
// alpha, so transparent pixels lend no colour to the edges they touch.
platform::Image scaleImage(const platform::Image& source, int width, int height);

}  // namespace qwell::theme_icons
