/*
 * Moves RGBA images to and from PNG files through libpng's simplified API. Both functions return
 * false and put the path and libpng's message into the error string when the library fails.
 */
#include "engine/render/png_file.h"

#include <png.h>

#include <cstring>

namespace mf::render {

bool writePng(const std::string& path, const Image& image, std::string& error) {
  // The buffer must hold exactly four bytes a pixel, 24 for a 2 x 3 image, because libpng reads it
  // by the given size alone. Widening before multiplying keeps large sizes from overflowing int.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    error = path + ": no image to write";
    return false;
  }
  png_image png;
  // libpng wants the struct zeroed, with its version set, before the first call.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
    error = path + ": cannot write the PNG (" + png.message + ")";
    return false;
  }
  return true;
}

bool readPng(const std::string& path, Image& image, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    error = path + ": cannot read the PNG (" + png.message + ")";
    return false;
  }
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it.
  png.format = PNG_FORMAT_RGBA;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.assign(PNG_IMAGE_SIZE(png), 0);
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    error = path + ": cannot decode the PNG (" + png.message + ")";
    png_image_free(&png);
    return false;
  }
  return true;
}

}  // namespace mf::render
