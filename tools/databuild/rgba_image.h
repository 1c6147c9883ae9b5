// A rendered picture before its colours are reduced: 8-bit red, green, blue, alpha per pixel,
// rows from top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace databuild {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes per pixel

  RgbaImage() = default;
  RgbaImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
  size_t PixelCount() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
};

}  // namespace databuild
