// SPDX-License-Identifier: MIT
// qwell_icon_png: writes the program's icon as a PNG of the given size, for
// the desktop's icon theme.
// Usage: qwell_icon_png <icon.ico> <size> <output.png>; exit status 1 on failure.

#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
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
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  std::optional<qwell::platform::Image> icon;
  if (in && !in.bad()) icon = qwell::platform::decodeIco(bytes, size);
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
