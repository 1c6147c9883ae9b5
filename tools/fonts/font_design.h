// How VESTREL's three stroked fonts are made from the Hershey sets: each font's source, its
// metrics and advance widths, and the construction of every character 1..255 of code page 437
// (letters from the source, accented letters composed, Greek from the Hershey Greek set,
// symbols and box drawing drawn on the font's grid).
#pragma once

#include <string>

#include "tools/fonts/font_file_writer.h"

namespace fonts {

struct FontStyle {
  std::string name;         // the four-letter name in the header
  std::string description;  // the readable text at the start of the file
  std::string source;       // Hershey set, e.g. "futural"
  int cap = 9;              // height of the capitals in font units
  int header_descender = -2;
  double x_scale = 0.3;  // Hershey units to font units across
  bool fixed_pitch = false;
};

// "TRIP", "SANS" or "GOTH"; nullptr for another name.
const FontStyle* FindFontStyle(const std::string& name);

// Builds the whole font; on failure returns false with the reason in error.
bool BuildFont(const FontStyle& style, const std::string& hershey_dir, FontFileContents& font, std::string& error);

}  // namespace fonts
