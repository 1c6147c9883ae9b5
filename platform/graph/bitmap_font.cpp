#include "platform/graph/bitmap_font.h"

#include <span>

// The glyph table, 256 glyphs of 8 rows, embedded at build time.
std::span<const uint8_t> BitmapFontGlyphs();

namespace platform::graph {

std::span<const uint8_t, kBitmapCell> BitmapGlyph(uint8_t code) {
  return BitmapFontGlyphs().subspan(static_cast<size_t>(code) * kBitmapCell).first<kBitmapCell>();
}

}  // namespace platform::graph
