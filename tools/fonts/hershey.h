// Reads the Hershey vector fonts in their ".jhf" text form: one record per glyph, a 5-digit
// number, a 3-digit count of coordinate pairs, the left and right bearings, then the pairs,
// each coordinate a letter offset from 'R', " R" lifting the pen. y grows downwards; in the
// Roman and Futura sets capitals span y -12..9 with the baseline at 9.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fonts {

struct Point {
  double x = 0;
  double y = 0;
};
using Polyline = std::vector<Point>;

struct HersheyGlyph {
  int left = 0;
  int right = 0;
  std::vector<Polyline> strokes;
};

// The glyphs of a file in order; in the sets used here the first is ASCII 32.
std::optional<std::vector<HersheyGlyph>> ReadHersheyFile(const std::string& path, std::string& error);

}  // namespace fonts
