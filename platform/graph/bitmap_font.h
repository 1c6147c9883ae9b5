// Font 0: the 8x8 bitmap font of code page 437 that the program carries, compiled from the
// glyph source under data/fonts. Row 0 is the top row; the high bit of a row is its left pixel.
#pragma once

#include <cstdint>
#include <span>

namespace platform::graph {

constexpr int kBitmapCell = 8;

std::span<const uint8_t, kBitmapCell> BitmapGlyph(uint8_t code);

}  // namespace platform::graph
