// SPDX-License-Identifier: MIT

#include "resources/theme_icons/scale_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qwell::theme_icons {

namespace {

// How much of each source cell [i, i+1) the target cell [t, t+1) covers,
// with both measured in source cells: one span per target index.
struct Span {
  int first;
  std::vector<double> weights;
};

// Works for one axis at a time; scaleImage multiplies the two. From 2 cells to 3 the step is 2/3:
// target 0 takes 0.667 of cell 0, target 1 runs from 0.667 to 1.333 and takes 0.333 of each cell,
// and target 2 takes 0.667 of cell 1.
std::vector<Span> spans(int sourceSize, int targetSize) {
  std::vector<Span> result(static_cast<std::size_t>(targetSize));
  const double step = double(sourceSize) / targetSize;
  for (int t = 0; t < targetSize; ++t) {
    const double begin = t * step, end = (t + 1) * step;
    Span& span = result[std::size_t(t)];
    span.first = int(std::floor(begin));
    // Rounding can put the last `end` a hair above sourceSize, and ceil would then name a cell
    // past the edge; the min keeps source.at within the picture.
    const int last = std::min(sourceSize - 1, int(std::ceil(end)) - 1);
    for (int i = span.first; i <= last; ++i)
      span.weights.push_back(std::min(end, double(i + 1)) - std::max(begin, double(i)));
  }
  return result;
}

}  // namespace

platform::Image scaleImage(const platform::Image& source, int width, int height) {
  platform::Image target;
  target.width = width;
  target.height = height;
  target.rgba.resize(std::size_t(width) * std::size_t(height));
  const std::vector<Span> across = spans(source.width, width);
  const std::vector<Span> down = spans(source.height, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Colours are summed premultiplied by alpha, then divided by it.
      double red = 0, green = 0, blue = 0, alpha = 0, area = 0;
      const Span& rows = down[std::size_t(y)];
      const Span& columns = across[std::size_t(x)];
      for (std::size_t j = 0; j < rows.weights.size(); ++j) {
        for (std::size_t i = 0; i < columns.weights.size(); ++i) {
          const double weight = rows.weights[j] * columns.weights[i];
          const std::uint32_t p = source.at(columns.first + int(i), rows.first + int(j));
          // One opaque red pixel among three clear ones, shrunk to a single pixel, gives alpha 255
          // over area 4, which is 63.75 and rounds to 64. Red is divided by alpha, not by area,
          // and so stays 255.
          const double a = platform::pixelAlpha(p) * weight;
          red += platform::pixelRed(p) * a;
          green += platform::pixelGreen(p) * a;
          blue += platform::pixelBlue(p) * a;
          alpha += a;
          area += weight;
        }
      }
      // The bounds are long because lround returns long and clamp needs one type. Halves round up,
      // so 127.5 becomes 128.
      auto channel = [](double v) { return std::uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
      std::uint32_t& out = target.rgba[std::size_t(y) * std::size_t(width) + std::size_t(x)];
      // With no alpha at all there is no colour to recover, and the division would be 0 by 0.
      out = alpha == 0 ? platform::rgbaPixel(0, 0, 0, 0)
                       : platform::rgbaPixel(channel(red / alpha), channel(green / alpha),
                                             channel(blue / alpha), channel(alpha / area));
    }
  }
  return target;
}

}  // namespace qwell::theme_icons
