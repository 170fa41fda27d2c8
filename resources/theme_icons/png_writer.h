#pragma once
// SPDX-License-Identifier: MIT
// Pictures written as PNG files, as desktop icon themes take them.

#include <filesystem>

#include "platform/image/image.h"

namespace qwell::theme_icons {

// Writes `image` as an 8-bit RGBA PNG at `path`, through a file beside it
// that is renamed into place once whole. Returns false if it could not.
bool writePng(const platform::Image& image, const std::filesystem::path& path);

}  // namespace qwell::theme_icons
