// Text operations: font, size and justification settings, measuring, and drawing with the
// 8x8 bitmap font or a registered stroked font. Only glyph pixels are drawn, in the current
// colour. The text is placed by its top edge (the top of the capitals for a stroked font, the
// top of the 8-pixel cell for font 0): at y for top justification, half the text height
// above y for centre, the whole height above y for bottom; horizontally the text starts at x,
// or half its width or its whole width left of x.
#include <algorithm>
#include <string_view>

#include "platform/graph/bitmap_font.h"
#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"
#include "platform/graph/stroked_font.h"

using platform::graph::RequireOpen;
using platform::graph::State;
using platform::graph::StrokedFont;

namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 10;

// Stroked fonts: size 4 draws one font unit per pixel; the other sizes scale by these factors.
struct Factor {
  int num;
  int den;
};
constexpr Factor kSizeFactors[kMaxSize + 1] = {{1, 1}, {3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3},
                                               {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};

Factor CurrentFactor() { return kSizeFactors[State().text.char_size]; }

// Font units to pixels, rounded half away from zero so that the glyphs stay symmetric.
int Scaled(int units, Factor factor) {
  const int n = units * factor.num;
  return n >= 0 ? (2 * n + factor.den) / (2 * factor.den) : -((-2 * n + factor.den) / (2 * factor.den));
}

const StrokedFont* CurrentStrokedFont() {
  const int font = State().text.font;
  return font == kDefaultFont ? nullptr : platform::graph::RegisteredFont(font);
}

// Sum of the advance widths, in font units, of the first 'count' characters of the text.
int StrokedAdvance(const StrokedFont& font, std::string_view text, size_t count) {
  int units = 0;
  for (size_t i = 0; i < count; ++i) {
    const auto code = static_cast<uint8_t>(text[i]);
    if (font.Has(code)) units += font.widths[code];
  }
  return units;
}

int MeasureWidth(std::string_view text) {
  const int size = State().text.char_size;
  if (const StrokedFont* font = CurrentStrokedFont())
    return Scaled(StrokedAdvance(*font, text, text.size()), CurrentFactor());
  return static_cast<int>(text.size()) * platform::graph::kBitmapCell * size;
}

int MeasureHeight() {
  if (const StrokedFont* font = CurrentStrokedFont()) return Scaled(font->cap_top - font->baseline, CurrentFactor());
  return platform::graph::kBitmapCell * State().text.char_size;
}

void DrawBitmapText(int left, int top, std::string_view text) {
  const int size = State().text.char_size;
  const int colour = State().colour;
  const int cell = platform::graph::kBitmapCell * size;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto glyph = platform::graph::BitmapGlyph(static_cast<uint8_t>(text[i]));
    const int cell_left = left + static_cast<int>(i) * cell;
    for (int row = 0; row < platform::graph::kBitmapCell; ++row) {
      for (int col = 0; col < platform::graph::kBitmapCell; ++col) {
        if ((glyph[row] & (0x80 >> col)) == 0) continue;
        for (int dy = 0; dy < size; ++dy) {
          for (int dx = 0; dx < size; ++dx)
            platform::graph::Plot(cell_left + col * size + dx, top + row * size + dy, colour);
        }
      }
    }
  }
}

void DrawStrokedText(const StrokedFont& font, int left, int top, std::string_view text) {
  const Factor factor = CurrentFactor();
  const int origin_y = top + Scaled(font.cap_top, factor);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<uint8_t>(text[i]);
    if (!font.Has(code)) continue;
    const int origin_x = left + Scaled(StrokedAdvance(font, text, i), factor);
    int pen_x = origin_x;
    int pen_y = origin_y;
    for (const auto& stroke : font.glyphs[code]) {
      const int x = origin_x + Scaled(stroke.x, factor);
      const int y = origin_y - Scaled(stroke.y, factor);
      if (stroke.draw) Line(pen_x, pen_y, x, y);
      pen_x = x;
      pen_y = y;
    }
  }
}

}  // namespace

void SetTextStyle(int font, int direction, int char_size) {
  RequireOpen();
  // A stroked font that was never registered cannot be drawn: the bitmap font stands in.
  if (font != kDefaultFont && platform::graph::RegisteredFont(font) == nullptr) font = kDefaultFont;
  TextSettingsType& text = State().text;
  text.font = static_cast<uint16_t>(font);
  text.direction = static_cast<uint16_t>(direction);
  text.char_size = static_cast<uint16_t>(std::clamp(char_size, kMinSize, kMaxSize));
}

void SetTextJustify(int horiz, int vert) {
  RequireOpen();
  if (horiz < kLeftText || horiz > kRightText || vert < kBottomText || vert > kTopText) return;
  State().text.horiz = static_cast<uint16_t>(horiz);
  State().text.vert = static_cast<uint16_t>(vert);
}

void GetTextSettings(TextSettingsType& settings) {
  RequireOpen();
  settings = State().text;
}

int TextWidth(std::string_view text) {
  RequireOpen();
  return MeasureWidth(text);
}

int TextHeight(std::string_view /*text*/) {
  RequireOpen();
  return MeasureHeight();
}

void OutTextXY(int x, int y, std::string_view text) {
  RequireOpen();
  const TextSettingsType& settings = State().text;
  const int width = MeasureWidth(text);
  const int height = MeasureHeight();
  const int left = x - (settings.horiz == kCenterText ? width / 2 : settings.horiz == kRightText ? width : 0);
  const int top = y - (settings.vert == kCenterText ? height / 2 : settings.vert == kBottomText ? height : 0);
  if (const StrokedFont* font = CurrentStrokedFont()) {
    DrawStrokedText(*font, left, top, text);
  } else {
    DrawBitmapText(left, top, text);
  }
}
