/*
 * Turns Hershey text records into glyphs with bearings and pen-down polylines. Line breaks carry
 * no meaning: the lines are joined and the pair count of a record tells where the next begins. A
 * record that does not fit the text fails the whole read.
 */
#include "tools/fonts/hershey.h"

#include <fstream>
#include <sstream>

namespace fonts {
namespace {

// 'R' is zero, so 'M' gives -5 and 'W' gives 5.
int Coordinate(char c) { return c - 'R'; }

}  // namespace

std::optional<std::vector<HersheyGlyph>> ReadHersheyFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  // Long records may be wrapped over several lines: join everything, then cut by the counts.
  std::string text;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += line;
  }
  std::vector<HersheyGlyph> glyphs;
  size_t at = 0;
  while (at < text.size()) {
    if (text.find_first_not_of(' ', at) == std::string::npos) break;
    if (at + 10 > text.size()) {
      error = path + ": record cut short";
      return std::nullopt;
    }
    const int pairs = std::stoi(text.substr(at + 5, 3));
    // The count includes the bearings: with 9 pairs the record is 26 characters long and holds 8
    // pairs of stroke data.
    const size_t end = at + 8 + 2 * static_cast<size_t>(pairs);
    if (pairs < 1 || end > text.size()) {
      error = path + ": bad coordinate count";
      return std::nullopt;
    }
    HersheyGlyph glyph;
    glyph.left = Coordinate(text[at + 8]);
    glyph.right = Coordinate(text[at + 9]);
    Polyline current;
    for (size_t p = at + 10; p < end; p += 2) {
      if (text[p] == ' ' && text[p + 1] == 'R') {
        if (!current.empty()) glyph.strokes.push_back(current);
        current.clear();
      } else {
        current.push_back({static_cast<double>(Coordinate(text[p])), static_cast<double>(Coordinate(text[p + 1]))});
      }
    }
    // The last polyline has no pen lift after it.
    if (!current.empty()) glyph.strokes.push_back(current);
    glyphs.push_back(std::move(glyph));
    at = end;
  }
  return glyphs;
}

}  // namespace fonts
