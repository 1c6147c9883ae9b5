// Build tool: generates one of the program's stroked fonts (TRIP, SANS or GOTH) from the
// Hershey vector fonts and writes it as a font file.
#include <fstream>
#include <iostream>

#include "tools/fonts/font_design.h"
#include "tools/fonts/font_file_writer.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_stroked_font TRIP|SANS|GOTH HERSHEY_FOLDER OUTPUT\n";
    return 2;
  }
  const fonts::FontStyle* style = fonts::FindFontStyle(argv[1]);
  if (style == nullptr) {
    std::cerr << "make_stroked_font: no font named " << argv[1] << "\n";
    return 2;
  }
  fonts::FontFileContents contents;
  std::string error;
  if (!fonts::BuildFont(*style, argv[2], contents, error)) {
    std::cerr << "make_stroked_font: " << error << "\n";
    return 1;
  }
  std::vector<uint8_t> file;
  if (error = fonts::WriteFontFile(contents, file); !error.empty()) {
    std::cerr << "make_stroked_font: " << style->name << ": " << error << "\n";
    return 1;
  }
  std::ofstream out(argv[3], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return out ? 0 : 1;
}
