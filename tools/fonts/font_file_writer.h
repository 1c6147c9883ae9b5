// Writes a stroked font file in the library's format (see platform/graph/stroked_font.h):
// characters 1..255, the header, the offset and width tables and the two-byte strokes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fonts {

struct GridPoint {
  int x = 0;
  int y = 0;  // font units, upwards from the origin on the baseline
};

struct FontGlyph {
  int width = 0;
  std::vector<std::vector<GridPoint>> strokes;  // each drawn as one pen-down path
};

struct FontFileContents {
  std::string name;  // four letters
  std::string description;
  int cap_top = 0;
  int baseline = 0;
  int descender = 0;
  std::array<FontGlyph, 256> glyphs;  // index = character code; code 0 is not written
};

// Empty on success, else why the contents do not fit the format.
std::string WriteFontFile(const FontFileContents& contents, std::vector<uint8_t>& file);

}  // namespace fonts
