// The program's fonts: the generated stroked font files read back, their metrics and widths,
// glyph pixels of each font, text placement by justification, the reader's refusals, and the
// box-drawing characters of font 0 joining their neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "graphics/fonts.h"
#include "platform/graph/bitmap_font.h"
#include "platform/graph/graph.h"
#include "platform/graph/stroked_font.h"
#include "tests/test_support.h"

std::span<const uint8_t> StrokedFontTrip();
std::span<const uint8_t> StrokedFontGoth();
std::span<const uint8_t> StrokedFontSans();

namespace {

using platform::graph::ReadStrokedFont;
using platform::graph::StrokedFont;
using testing_support::PixelAt;

constexpr int kInk = 9;

class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::StartHeadless();
    testing_support::OpenTestGraphics();
    RegisterProgramFonts();
    SetColor(kInk);
  }
};

struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
};

// The smallest rectangle holding every pixel of the ink colour.
Box InkBox() {
  Box box;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (PixelAt(x, y) != kInk) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return box;
}

int InkCount() {
  int count = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) count += PixelAt(x, y) == kInk;
  }
  return count;
}

struct FontFile {
  const char* name;
  std::span<const uint8_t> (*bytes)();
  int number;
  int cap_top;
  int descender;
};

const FontFile kFontFiles[] = {
    {"TRIP", StrokedFontTrip, kTriplexFont, 18, -3},
    {"GOTH", StrokedFontGoth, kGothicFont, 9, -2},
    {"SANS", StrokedFontSans, kSansSerifFont, 9, -2},
};

TEST(FontFiles, ReadBackWithTheHeaderAndMetricsOfTheFormat) {
  for (const FontFile& file : kFontFiles) {
    SCOPED_TRACE(file.name);
    const auto bytes = file.bytes();
    const auto reading = ReadStrokedFont(bytes);
    ASSERT_TRUE(reading.font) << reading.error;
    const StrokedFont& font = *reading.font;
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), std::string("PK\x08\x08"));
    EXPECT_EQ(font.header_size, 128);
    EXPECT_EQ(font.name, file.name);
    EXPECT_EQ(font.data_size, static_cast<int>(bytes.size()) - 128);  // the true size of what follows
    EXPECT_EQ(std::vector<int>({font.version_major, font.version_minor, font.library_major, font.library_minor}),
              std::vector<int>({1, 0, 1, 0}));
    EXPECT_EQ(font.char_count, 255);
    EXPECT_EQ(font.first_char, 1);
    EXPECT_EQ(font.stroke_offset, 781);
    EXPECT_EQ(font.scan_flag, 0);
    EXPECT_EQ(font.cap_top, file.cap_top);
    EXPECT_EQ(font.baseline, 0);
    EXPECT_EQ(font.descender, file.descender);
    // The capital M spans exactly baseline to cap top: it is what the text height measures.
    int low = INT_MAX, high = INT_MIN;
    for (const auto& stroke : font.glyphs['M']) {
      low = std::min(low, stroke.y);
      high = std::max(high, stroke.y);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, file.cap_top);
    // Every character has a glyph or a deliberate empty one, and an advance.
    for (int code = 1; code <= 255; ++code) EXPECT_GT(font.widths[code], 0) << code;
  }
}

TEST(FontFiles, AdvanceWidths) {
  struct Case {
    const char* font;
    char32_t character;
    int width;
  };
  const Case cases[] = {
      {"TRIP", 'A', 9}, {"TRIP", '7', 9}, {"TRIP", 'I', 4}, {"TRIP", 'i', 4}, {"TRIP", 'W', 10}, {"TRIP", 'w', 10},
      {"TRIP", ' ', 6}, {"TRIP", ',', 6}, {"TRIP", 132, 8}, {"TRIP", 148, 8}, {"SANS", 'A', 6},  {"SANS", '7', 6},
      {"SANS", 'I', 2}, {"SANS", 'e', 5}, {"SANS", ' ', 3}, {"SANS", '.', 4}, {"SANS", 132, 5},  {"SANS", 129, 5},
      {"GOTH", 'A', 7}, {"GOTH", 'i', 7}, {"GOTH", ' ', 7}, {"GOTH", '~', 7}, {"GOTH", 132, 7},  {"GOTH", 225, 7},
  };
  for (const Case& c : cases) {
    for (const FontFile& file : kFontFiles) {
      if (std::string(file.name) != c.font) continue;
      EXPECT_EQ(ReadStrokedFont(file.bytes()).font->widths[c.character], c.width) << c.font << " " << int(c.character);
    }
  }
  const StrokedFont goth = *ReadStrokedFont(StrokedFontGoth()).font;
  for (int code = 32; code <= 126; ++code) EXPECT_EQ(goth.widths[code], 7) << code;
}

TEST_F(Fonts, RegisteredUnderTheNumbersOfTheirNames) {
  EXPECT_EQ(RegisterBGIfont(StrokedFontTrip()), kTriplexFont);
  EXPECT_EQ(RegisterBGIfont(StrokedFontGoth()), kGothicFont);
  EXPECT_EQ(RegisterBGIfont(StrokedFontSans()), kSansSerifFont);
  SetTextStyle(kGothicFont, kHorizDir, 4);
  SetTextJustify(kCenterText, kCenterText);
  TextSettingsType settings;
  GetTextSettings(settings);
  EXPECT_EQ(settings.font, kGothicFont);
  EXPECT_EQ(settings.direction, kHorizDir);
  EXPECT_EQ(settings.char_size, 4);
  EXPECT_EQ(settings.horiz, kCenterText);
  EXPECT_EQ(settings.vert, kCenterText);
}

TEST_F(Fonts, TextWidthSumsTheAdvancesAndTextHeightIsThatOfM) {
  struct Case {
    int font;
    int size;
    int width;   // of "Der Narr"
    int height;  // of any text
  };
  const Case cases[] = {
      {kDefaultFont, 1, 64, 8},   {kDefaultFont, 2, 128, 16}, {kTriplexFont, 4, 69, 18},
      {kSansSerifFont, 4, 37, 9}, {kGothicFont, 4, 56, 9},    {kGothicFont, 8, 140, 23},
  };
  for (const Case& c : cases) {
    SetTextStyle(c.font, kHorizDir, c.size);
    EXPECT_EQ(TextWidth("Der Narr"), c.width) << c.font << " size " << c.size;
    EXPECT_EQ(TextHeight("Der Narr"), c.height) << c.font << " size " << c.size;
    EXPECT_EQ(TextHeight("..."), c.height);
  }
}

TEST_F(Fonts, GlyphPixels) {
  // Font 0: the H of the glyph source, rows 0..6, stems in columns 1 and 6, bar in row 3.
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  SetTextJustify(kLeftText, kTopText);
  OutTextXY(100, 50, "H");
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      const bool ink = (row < 7 && (col == 1 || col == 6)) || (row == 3 && col >= 1 && col <= 6);
      EXPECT_EQ(PixelAt(100 + col, 50 + row) == kInk, ink) << row << "," << col;
    }
  }
  // Stroked fonts at size 4, top-left placed: the glyph's pixels inside its box, and the box.
  struct Case {
    int font;
    const char* text;
    Box box;
    std::vector<std::array<int, 2>> ink;  // pixels relative to the text's top-left
  };
  const Case cases[] = {
      // GOTH I: bars over three columns at cap top and baseline, the stem between.
      {kGothicFont, "I", {2, 0, 4, 9}, {{2, 0}, {3, 0}, {4, 0}, {3, 5}, {2, 9}, {3, 9}, {4, 9}}},
      // SANS H: stems 4 apart, cross bar 4 rows above the baseline.
      {kSansSerifFont, "H", {0, 0, 4, 9}, {{0, 0}, {0, 9}, {4, 0}, {4, 9}, {1, 4}, {2, 4}, {3, 4}}},
      // TRIP hyphen: a bar two rows thick at the middle of the small letters.
      {kTriplexFont, "-", {1, 9, 8, 10}, {{1, 9}, {8, 9}, {1, 10}, {8, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testing_support::OpenTestGraphics();
    SetColor(kInk);
    SetTextStyle(c.font, kHorizDir, 4);
    SetTextJustify(kLeftText, kTopText);
    OutTextXY(200, 100, c.text);
    const Box box = InkBox();
    EXPECT_EQ(box.left - 200, c.box.left);
    EXPECT_EQ(box.top - 100, c.box.top);
    EXPECT_EQ(box.right - 200, c.box.right);
    EXPECT_EQ(box.bottom - 100, c.box.bottom);
    for (const auto& [x, y] : c.ink) EXPECT_EQ(PixelAt(200 + x, 100 + y), kInk) << x << "," << y;
  }
  // SANS H is exactly two stems and a bar.
  testing_support::OpenTestGraphics();
  SetColor(kInk);
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  OutTextXY(200, 100, "H");
  EXPECT_EQ(InkCount(), 10 + 10 + 3);
}

TEST_F(Fonts, JustificationPlacesTheTextByItsTopEdge) {
  // Font 0 "MM" is 16 x 8; its M fills the cell's rows 0..6 from column 0.
  // GOTH "H" is 7 x 9; its H covers columns 0..5 and cap top to baseline.
  struct Case {
    int font;
    const char* text;
    int horiz, vert;
    int left, top;  // of the ink, for the text drawn at (300, 200)
  };
  const Case cases[] = {
      {kDefaultFont, "MM", kLeftText, kTopText, 300, 200},      {kDefaultFont, "MM", kCenterText, kTopText, 292, 200},
      {kDefaultFont, "MM", kRightText, kTopText, 284, 200},     {kDefaultFont, "MM", kLeftText, kCenterText, 300, 196},
      {kDefaultFont, "MM", kCenterText, kCenterText, 292, 196}, {kDefaultFont, "MM", kLeftText, kBottomText, 300, 192},
      {kGothicFont, "H", kLeftText, kTopText, 300, 200},        {kGothicFont, "H", kCenterText, kTopText, 297, 200},
      {kGothicFont, "H", kRightText, kTopText, 293, 200},       {kGothicFont, "H", kLeftText, kCenterText, 300, 196},
      {kGothicFont, "H", kCenterText, kCenterText, 297, 196},   {kGothicFont, "H", kLeftText, kBottomText, 300, 191},
  };
  for (const Case& c : cases) {
    testing_support::OpenTestGraphics();
    SetColor(kInk);
    SetTextStyle(c.font, kHorizDir, c.font == kDefaultFont ? 1 : 4);
    SetTextJustify(c.horiz, c.vert);
    OutTextXY(300, 200, c.text);
    const Box box = InkBox();
    EXPECT_EQ(box.left, c.left) << c.font << " " << c.horiz << "," << c.vert;
    EXPECT_EQ(box.top, c.top) << c.font << " " << c.horiz << "," << c.vert;
  }
}

TEST_F(Fonts, OnlyGlyphPixelsAreDrawn) {
  SetFillStyle(kSolidFill, 3);
  Bar(0, 0, 100, 30);
  SetTextStyle(kGothicFont, kHorizDir, 4);
  SetTextJustify(kLeftText, kTopText);
  OutTextXY(5, 5, "Ein Bündel");
  EXPECT_EQ(PixelAt(5, 5), 3);  // the E's cell corner stays the background
  EXPECT_GT(InkCount(), 0);
  for (int y = 0; y <= 30; ++y) {
    for (int x = 0; x <= 100; ++x) EXPECT_TRUE(PixelAt(x, y) == 3 || PixelAt(x, y) == kInk);
  }
}

// A minimal well-formed font: the one character 'A', a vertical stroke, advance 5.
std::vector<uint8_t> TinyFont(const std::string& name) {
  // clang-format off
  const uint8_t data[] = {'+', 1, 0, 0, 'A', 19, 0, 0, 9, 0, 0xFE, 0, 0, 0, 0, 0,  // font data header
                          0, 0,                                                    // offset of A
                          5,                                                       // width of A
                          0x80, 0x00, 0x80, 0x89, 0, 0};                           // move, draw, end
  const uint8_t header[] = {'P', 'K', 8, 8, 't', 'i', 'n', 'y', 26, 128, 0,
                            static_cast<uint8_t>(name[0]), static_cast<uint8_t>(name[1]),
                            static_cast<uint8_t>(name[2]), static_cast<uint8_t>(name[3]),
                            sizeof data, 0, 1, 0, 1, 0};
  // clang-format on
  std::vector<uint8_t> file(128 + sizeof data, 0);
  std::copy(std::begin(header), std::end(header), file.begin());
  std::copy(std::begin(data), std::end(data), file.begin() + 128);
  return file;
}

TEST_F(Fonts, AnyWellFormedFileIsAccepted) {
  const auto file = TinyFont("SIMP");
  ASSERT_EQ(RegisterBGIfont(file), 6);
  SetTextStyle(6, kHorizDir, 4);
  SetTextJustify(kLeftText, kTopText);
  EXPECT_EQ(TextWidth("AAB"), 10);  // B is not in the font
  OutTextXY(20, 20, "AB");
  EXPECT_EQ(InkCount(), 10);
  for (int y = 20; y <= 29; ++y) EXPECT_EQ(PixelAt(20, y), kInk);
}

TEST_F(Fonts, MalformedFilesAreRefused) {
  const auto good = TinyFont("SANS");
  ASSERT_TRUE(ReadStrokedFont(good).font);
  struct Case {
    const char* what;
    size_t at;
    std::vector<uint8_t> bytes;
  };
  const size_t data = 128;
  const Case cases[] = {
      {"signature", 1, {'X'}},
      {"description never ended", 8, {'x'}},
      {"font data beyond the file", 15, {0xFF}},
      {"not a font data signature", data, {'*'}},
      {"stroke data beyond the font data", data + 5, {200}},
      {"character offset beyond the font data", data + 16, {100}},
      {"unknown stroke command", data + 19, {0x00, 0x80}},
      {"characters beyond 255", data + 1, {2, 0, 0, 0xFF}},
  };
  for (const Case& c : cases) {
    auto bad = good;
    std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<std::ptrdiff_t>(c.at));
    const auto reading = ReadStrokedFont(bad);
    EXPECT_FALSE(reading.font) << c.what;
    EXPECT_FALSE(reading.error.empty()) << c.what;
    EXPECT_EQ(RegisterBGIfont(bad), platform::graph::kInvalidFontFile) << c.what;
  }
  // Cut short.
  auto cut = good;
  cut.resize(cut.size() - 3);
  EXPECT_EQ(RegisterBGIfont(cut), platform::graph::kInvalidFontFile);
  EXPECT_EQ(RegisterBGIfont(TinyFont("ABCD")), platform::graph::kUnknownFontName);
  // The font registered before is still the one served.
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  EXPECT_EQ(TextWidth("A"), 6);
}

TEST(BitmapFont, BoxDrawingReachesTheCellEdges) {
  // Arms up, down, left, right: 0 none, 1 single (column or row 3), 2 double (2 and 4).
  struct Case {
    int code;
    int up, down, left, right;
  };
  const Case cases[] = {
      {179, 1, 1, 0, 0}, {196, 0, 0, 1, 1}, {218, 0, 1, 0, 1}, {191, 0, 1, 1, 0}, {192, 1, 0, 0, 1},
      {217, 1, 0, 1, 0}, {195, 1, 1, 0, 1}, {180, 1, 1, 1, 0}, {194, 0, 1, 1, 1}, {193, 1, 0, 1, 1},
      {197, 1, 1, 1, 1}, {186, 2, 2, 0, 0}, {205, 0, 0, 2, 2}, {201, 0, 2, 0, 2}, {188, 2, 0, 2, 0},
      {206, 2, 2, 2, 2}, {209, 0, 1, 2, 2}, {199, 2, 2, 0, 1}, {181, 1, 1, 2, 0}, {214, 0, 2, 0, 1},
  };
  for (const Case& c : cases) {
    const auto glyph = platform::graph::BitmapGlyph(static_cast<uint8_t>(c.code));
    auto ink = [&](int col, int row) { return (glyph[row] & (0x80 >> col)) != 0; };
    auto rails = [](int arm) { return arm == 2 ? std::vector<int>{2, 4} : std::vector<int>{3}; };
    const std::pair<int, bool> edges[] = {{c.up, true}, {c.down, true}, {c.left, false}, {c.right, false}};
    for (int e = 0; e < 4; ++e) {
      const int arm = edges[e].first;
      const int edge = (e == 0 || e == 2) ? 0 : 7;
      for (int k = 0; k < 8; ++k) {
        const bool expected = arm != 0 && (rails(arm)[0] == k || rails(arm).back() == k);
        const bool got = edges[e].second ? ink(k, edge) : ink(edge, k);
        EXPECT_EQ(got, expected) << "character " << c.code << " edge " << e << " cell " << k;
      }
    }
  }
}

TEST_F(Fonts, BoxCharactersJoinSideBySideAndRowUnderRow) {
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  SetTextJustify(kLeftText, kTopText);
  OutTextXY(0, 0, "\xDA\xC4\xC4\xBF");   // ┌──┐
  OutTextXY(0, 8, "\xB3  \xB3");         // │  │
  OutTextXY(0, 16, "\xC0\xC4\xC4\xD9");  // └──┘
  for (int x = 3; x <= 27; ++x) {
    EXPECT_EQ(PixelAt(x, 3), kInk) << x;
    EXPECT_EQ(PixelAt(x, 19), kInk) << x;
  }
  for (int y = 3; y <= 19; ++y) {
    EXPECT_EQ(PixelAt(3, y), kInk) << y;
    EXPECT_EQ(PixelAt(27, y), kInk) << y;
  }
  EXPECT_EQ(InkCount(), 2 * 25 + 2 * 15);
}

TEST_F(Fonts, UnregisteredStrokedFontFallsBackToTheBitmapFont) {
  SetTextStyle(7, kHorizDir, 1);  // never registered
  TextSettingsType settings;
  GetTextSettings(settings);
  EXPECT_EQ(settings.font, kDefaultFont);
  EXPECT_EQ(TextWidth("abc"), 24);
}

}  // namespace
