// Build tool: compiles the 8x8 glyph source (data/fonts/cp437_8x8.txt) into the 2048-byte
// table of font 0, eight bytes per character, the high bit of a byte its left pixel.
// Fails with the line number when a glyph is missing, out of order or not 8 rows of 8 cells.
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr int kGlyphs = 256;
constexpr int kRows = 8;

int Fail(const std::string& source, int line, const std::string& why) {
  std::cerr << source << ":" << line << ": " << why << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: compile_bitmap_font GLYPHS.txt OUTPUT.bin\n";
    return 2;
  }
  const std::string source = argv[1];
  std::ifstream in(source);
  if (!in) return Fail(source, 0, "cannot read");
  std::array<uint8_t, kGlyphs * kRows> table{};
  int next_code = 0;
  int row = kRows;  // rows still expected for the current glyph; kRows = none open
  int line_number = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_number;
    if (line.empty() || line[0] == ';') continue;
    if (line.rfind("char ", 0) == 0) {
      if (row != kRows) return Fail(source, line_number, "glyph before has fewer than 8 rows");
      int code = -1;
      std::istringstream(line.substr(5)) >> code;
      if (code != next_code) return Fail(source, line_number, "expected char " + std::to_string(next_code));
      row = 0;
      continue;
    }
    if (row >= kRows) return Fail(source, line_number, "row outside a glyph");
    if (line.size() != 8 || line.find_first_not_of(".#") != std::string::npos) {
      return Fail(source, line_number, "a row is 8 cells of '.' or '#'");
    }
    uint8_t bits = 0;
    for (int col = 0; col < 8; ++col) {
      if (line[col] == '#') bits = static_cast<uint8_t>(bits | (0x80 >> col));
    }
    table[static_cast<size_t>(next_code) * kRows + row] = bits;
    if (++row == kRows) {
      ++next_code;
      row = kRows;
    }
  }
  if (row != kRows) return Fail(source, line_number, "last glyph has fewer than 8 rows");
  if (next_code != kGlyphs) return Fail(source, line_number, "expected 256 glyphs, found " + std::to_string(next_code));
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(table.data()), static_cast<std::streamsize>(table.size()));
  return out ? 0 : 1;
}
