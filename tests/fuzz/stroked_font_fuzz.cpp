// The stroked-font reader on any bytes: RegisterBGIfont either refuses the file or registers
// a font that the text operations can then draw every character of, at every size, without
// leaving the screen or the font's own data.
#include <cstdint>
#include <span>
#include <string>

#include "platform/graph/graph.h"
#include "platform/graph/stroked_font.h"
#include "tests/test_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  testing_support::StartHeadless("", false);
  testing_support::OpenTestGraphics();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  platform::graph::ReadStrokedFont(file);
  const int font = RegisterBGIfont(file);
  if (font < 0) return 0;

  std::string every_character;
  for (int c = 1; c < 256; ++c) every_character += static_cast<char>(c);
  for (int char_size : {1, 4, 10}) {
    SetTextStyle(font, kHorizDir, char_size);
    SetTextJustify(kLeftText, kTopText);
    OutTextXY(0, 240, every_character);
    // Past the screen's edges, centred and right-aligned.
    SetTextJustify(kCenterText, kBottomText);
    OutTextXY(2, 479, every_character.substr(60, 40));
    SetTextJustify(kRightText, kTopText);
    OutTextXY(639, -3, every_character.substr(120, 40));
    TextWidth(every_character);
    TextHeight(every_character);
  }
  return 0;
}
