// The board's thumbnails drawn from the 185 x 185 pictures: the picture keeps its shape inside
// the 2-pixel frame, scaled to the interior's height, and only strips at its left and right
// edges are cut off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "deck/data_file_layout.h"
#include "tools/databuild/svg_render.h"

namespace {

using databuild::RgbaImage;

constexpr int kBorder = 2;

// A white 185 x 185 picture with one shape on it.
std::string Picture(const std::string& shape) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="185" height="185" viewBox="0 0 185 185">)"
         R"(<rect width="185" height="185" fill="#ffffff"/>)" +
         shape + "</svg>";
}

RgbaImage Thumbnail(const std::string& svg) {
  return databuild::RenderSvgFramed(svg, kThumbnailWidth, kThumbnailHeight, kBorder);
}

const uint8_t* PixelAt(const RgbaImage& image, int x, int y) {
  return image.rgba.data() + 4 * (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x));
}
bool IsDark(const RgbaImage& image, int x, int y) { return PixelAt(image, x, y)[0] < 128; }
bool IsRed(const RgbaImage& image, int x, int y) {
  const uint8_t* p = PixelAt(image, x, y);
  return p[0] > 128 && p[1] < 128;
}

TEST(ThumbnailRender, ARoundDiscStaysRound) {
  const RgbaImage thumbnail = Thumbnail(Picture(R"(<circle cx="92.5" cy="92.5" r="80" fill="#000000"/>)"));
  ASSERT_EQ(thumbnail.width, kThumbnailWidth);
  ASSERT_EQ(thumbnail.height, kThumbnailHeight);
  int across = 0, down = 0;
  for (int x = kBorder; x < kThumbnailWidth - kBorder; ++x) across += IsDark(thumbnail, x, kThumbnailHeight / 2);
  for (int y = kBorder; y < kThumbnailHeight - kBorder; ++y) down += IsDark(thumbnail, kThumbnailWidth / 2, y);
  // 160 of the picture's 185 pixels at the interior's height of 89: 77 pixels each way.
  EXPECT_NEAR(across, 77, 1);
  EXPECT_NEAR(down, 77, 1);
  EXPECT_LE(std::abs(across - down), 1);
}

TEST(ThumbnailRender, TheFrameIsTheBackdropAndStaysWhole) {
  // The picture's white runs up to its edges; none of it may come over the frame.
  const RgbaImage thumbnail = Thumbnail(Picture(""));
  for (int y = 0; y < kThumbnailHeight; ++y) {
    for (int x = 0; x < kThumbnailWidth; ++x) {
      const bool frame =
          x < kBorder || y < kBorder || x >= kThumbnailWidth - kBorder || y >= kThumbnailHeight - kBorder;
      const uint8_t* p = PixelAt(thumbnail, x, y);
      if (frame) {
        ASSERT_EQ(p[0], databuild::kBackdrop[0]) << x << "," << y;
        ASSERT_EQ(p[1], databuild::kBackdrop[1]) << x << "," << y;
        ASSERT_EQ(p[2], databuild::kBackdrop[2]) << x << "," << y;
      } else {
        ASSERT_EQ(p[0], 255) << "the interior is the picture's, to its edges: " << x << "," << y;
      }
    }
  }
}

// A red band of the picture, and whether any of it shows: about 5 of the picture's columns are
// lost at each side, no rows.
TEST(ThumbnailRender, OnlyTheOuterColumnsAreCutOff) {
  const struct {
    const char* band;
    bool shows;
  } cases[] = {
      {R"(x="0" y="0" width="4.5" height="185")", false},      // the left edge
      {R"(x="180.5" y="0" width="4.5" height="185")", false},  // the right edge
      {R"(x="8" y="0" width="2" height="185")", true},         // where figures may begin
      {R"(x="175" y="0" width="2" height="185")", true},       // and end
      {R"(x="0" y="0" width="185" height="2")", true},         // the top edge
      {R"(x="0" y="183" width="185" height="2")", true},       // the bottom edge
  };
  for (const auto& c : cases) {
    const RgbaImage thumbnail = Thumbnail(Picture(std::string("<rect ") + c.band + R"( fill="#ff0000"/>)"));
    bool red = false;
    for (int y = kBorder; y < kThumbnailHeight - kBorder; ++y)
      for (int x = kBorder; x < kThumbnailWidth - kBorder; ++x) red = red || IsRed(thumbnail, x, y);
    EXPECT_EQ(red, c.shows) << c.band;
  }
}

}  // namespace
