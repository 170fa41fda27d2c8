// SPDX-License-Identifier: MIT
// qwell_icon_png: writes the program's icon as a PNG of the given size, for
// the desktop's icon theme.
// Usage: qwell_icon_png <icon.ico> <size> <output.png>; exit status 1 on failure.

#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/image.h"
#include "resources/theme_icons/png_writer.h"
#include "resources/theme_icons/scale_image.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: qwell_icon_png <icon.ico> <size> <output.png>\n";
    return 2;
  }
  const std::string sizeText = argv[2];
  int size = 0;
  auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 ||
      size > qwell::platform::MAX_IMAGE_SIDE) {
    std::cerr << "qwell_icon_png: not a size: " << sizeText << "\n";
    return 2;
  }
  // An icon file is a few kilobytes; reading stops past the bound, so a
  // device that never ends is refused instead of filling memory.
  constexpr std::size_t MAX_ICON_BYTES = 1 << 20;
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<std::uint8_t> bytes(MAX_ICON_BYTES + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  bytes.resize(std::size_t(in.gcount()));
  std::optional<qwell::platform::Image> icon;
  if (!in.bad() && bytes.size() <= MAX_ICON_BYTES) icon = qwell::platform::decodeIco(bytes, size);
  if (!icon) {
    std::cerr << argv[1] << ": cannot read the icon\n";
    return 1;
  }
  if (icon->width != size || icon->height != size)
    icon = qwell::theme_icons::scaleImage(*icon, size, size);
  if (!qwell::theme_icons::writePng(*icon, argv[3])) {
    std::cerr << argv[3] << ": cannot write the picture\n";
    return 1;
  }
  return 0;
}
