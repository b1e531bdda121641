#pragma once
// Reading and writing 8-bit RGBA PNG files (screenshots and the smoke test's checks).
#include <cstdint>
#include <string>
#include <vector>

namespace mf::render {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top
};

// False with `error` naming the file when it cannot be written.
bool writePng(const std::string& path, const Image& image, std::string& error);
// Any PNG, turned into RGBA.
bool readPng(const std::string& path, Image& image, std::string& error);

}  // namespace mf::render
