// Stroked fonts in the library's font file format: the reader, which checks a file before
// the library trusts it, and the table of registered fonts that the text operations draw with.
//
// File layout (all words little-endian):
//   "PK" 8 8, a description ended by the byte 26 within the first 256 bytes, the header size
//   (word), the four-letter font name, the size of the font data after the header (word),
//   font version major, minor and lowest library version major, minor (bytes), zeros up to
//   the header size. The font data: "+", the number of characters (word), 0, the first
//   character code, the offset of the stroke data from the start of the font data (word),
//   the scan flag, the signed distances from the origin to the top of capitals, to the
//   baseline and to the bottom of descenders, five zeros; then one word per character (its
//   strokes' offset into the stroke data), one advance width byte per character, and the
//   strokes: two bytes each, 7-bit signed x and y (y upwards), the top bits of the two bytes
//   forming the command (both clear = end of character, first only = move, both = draw).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::graph {

struct Stroke {
  bool draw = false;  // false: move the pen without drawing
  int x = 0;
  int y = 0;  // font units, upwards from the origin
};

struct StrokedFont {
  std::string description;
  int header_size = 0;
  std::string name;
  int data_size = 0;
  int version_major = 0;
  int version_minor = 0;
  int library_major = 0;
  int library_minor = 0;
  int char_count = 0;
  int first_char = 0;
  int stroke_offset = 0;
  int scan_flag = 0;
  int cap_top = 0;  // signed distances from the origin
  int baseline = 0;
  int descender = 0;
  // Indexed by character code; codes outside the font have width 0 and no strokes.
  std::array<uint8_t, 256> widths{};
  std::array<std::vector<Stroke>, 256> glyphs;

  bool Has(unsigned code) const {
    return code >= static_cast<unsigned>(first_char) && code < static_cast<unsigned>(first_char + char_count);
  }
};

struct FontFileReading {
  std::optional<StrokedFont> font;
  std::string error;  // why the file was refused; empty when it was read
};

// Reads a font file. Every offset and every stroke must lie inside the font data.
FontFileReading ReadStrokedFont(std::span<const uint8_t> file);

// The library's number for a font name ("TRIP" 1, "LITT" 2, "SANS" 3, "GOTH" 4, ...), or -1.
int FontNumberForName(std::string_view name);

// Results of RegisterBGIfont for files it cannot use.
constexpr int kInvalidFontFile = -13;
constexpr int kUnknownFontName = -14;

// The registered font with that number, or nullptr.
const StrokedFont* RegisteredFont(int number);

}  // namespace platform::graph
