// SPDX-License-Identifier: MIT

#include "resources/theme_icons/png_writer.h"

#include <png.h>

#include <cstdio>
#include <system_error>
#include <vector>

namespace qwell::theme_icons {

namespace {

// Writes the PNG stream to `file`; libpng reports its errors by longjmp,
// so nothing in here owns anything that needs a destructor.
bool writeStream(std::FILE* file, const platform::Image& image,
                 const std::vector<png_bytep>& rows) {
  // The three null arguments keep libpng's own error and warning handlers, which print to stderr
  // and then jump.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // The null test must come first, since setjmp returns 0 when called and the writing goes on
  // below. A later libpng error comes back here with a nonzero value, and both structs are freed.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writePng(const platform::Image& image, const std::filesystem::path& path) {
  if (image.width <= 0 || image.height <= 0) return false;
  // Rows of R, G, B, A bytes, whatever the machine's byte order.
  std::vector<std::uint8_t> bytes;
  bytes.reserve(image.rgba.size() * 4);
  for (std::uint32_t p : image.rgba) {
    bytes.push_back(platform::pixelRed(p));
    bytes.push_back(platform::pixelGreen(p));
    bytes.push_back(platform::pixelBlue(p));
    bytes.push_back(platform::pixelAlpha(p));
  }
  std::vector<png_bytep> rows;
  // Row pointers are taken only after the last push_back, so they stay valid. A picture 3 wide and
  // 2 high has 24 bytes, with rows at offsets 0 and 12.
  for (int y = 0; y < image.height; ++y)
    rows.push_back(bytes.data() + std::size_t(y) * image.width * 4);

  std::filesystem::path partial = path;
  partial += ".part";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = writeStream(file, image, rows);
  // fclose stands first so that the file is closed even after a failed write. Its result counts
  // too, because buffered bytes may reach the disk only now.
  written = std::fclose(file) == 0 && written;
  std::error_code error;
  if (written) std::filesystem::rename(partial, path, error);
  // Reached also when the rename fails, for instance because `path` is a folder; the partial file
  // is removed either way.
  if (!written || error) {
    std::filesystem::remove(partial, error);
    return false;
  }
  return true;
}

}  // namespace qwell::theme_icons
