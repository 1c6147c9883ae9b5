#include <gtest/gtest.h>

#include <vector>

#include "platform/graph/graph.h"
#include "tests/test_support.h"

namespace {

using testing_support::PixelAt;

class Images : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::StartHeadless();
    testing_support::OpenTestGraphics();
  }
};

TEST(ImageSizes, RecordSizesOfTheDataFile) {
  EXPECT_EQ(ImageSize(0, 0, 87, 92), 8190U);      // thumbnail 88 x 93
  EXPECT_EQ(ImageSize(5, 61, 189, 245), 35526U);  // picture 185 x 185
  EXPECT_EQ(ImageSize(0, 0, 639, 95), 61446U);    // strip 640 x 96
  EXPECT_EQ(ImageSize(170, 190, 470, 295), 32230U);
  EXPECT_EQ(ImageSize(0, 0, 639, 479), 0U);  // too big for 16 bits
}

TEST_F(Images, RoundTripKeepsEveryPixelAndTheHeader) {
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 3; ++x) PutPixel(50 + x, 60 + y, 10 * y + x);
  }
  std::vector<uint8_t> block(ImageSize(50, 60, 52, 63));
  GetImage(50, 60, 52, 63, block.data());
  EXPECT_EQ(block[0], 2);               // width - 1
  EXPECT_EQ(block[2], 3);               // height - 1
  EXPECT_EQ(block[4 + 3 * 2 + 1], 21);  // row 2, column 1, rows unpadded
  PutImage(300, 200, block.data(), kCopyPut);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(300 + x, 200 + y), 10 * y + x);
  }
}

TEST_F(Images, ColourZeroIsCopiedToo) {
  SetFillStyle(kSolidFill, 9);
  Bar(0, 0, 20, 20);
  std::vector<uint8_t> black = {1, 0, 1, 0, 0, 0, 0, 0};  // 2 x 2 of colour 0
  PutImage(5, 5, black.data(), kCopyPut);
  EXPECT_EQ(PixelAt(5, 5), 0);
  EXPECT_EQ(PixelAt(6, 6), 0);
  EXPECT_EQ(PixelAt(7, 7), 9);
}

TEST_F(Images, ClippingRules) {
  std::vector<uint8_t> block = {3, 0, 3, 0};  // 4 x 4 of colour 7
  block.resize(4 + 16, 7);
  struct Case {
    int x, y;
    bool drawn;
    int probe_x, probe_y;
  };
  const Case cases[] = {
      {-1, 10, false, 0, 10},     // crosses the left edge
      {10, -1, false, 10, 0},     // crosses the top edge
      {637, 10, false, 637, 10},  // crosses the right edge
      {636, 10, true, 639, 13},   // just fits
      {20, 478, true, 20, 479},   // cut at the bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    testing_support::OpenTestGraphics();
    PutImage(c.x, c.y, block.data(), kCopyPut);
    EXPECT_EQ(PixelAt(c.probe_x, c.probe_y), c.drawn ? 7 : 0);
  }
}

TEST_F(Images, ABlockReadIntoABufferIsDrawnOnlyAsFarAsTheBufferGoes) {
  // A block from the data file carries whatever header the file holds; only whole rows that
  // lie inside the buffer reach the screen.
  struct Case {
    int width, height;   // as the header says
    size_t buffer_size;  // bytes of the buffer, header included
    int rows_drawn;
  };
  const Case cases[] = {
      {4, 4, 4 + 16, 4},           // what it says
      {4, 100, 4 + 4 * 3 + 2, 3},  // claims 100 rows, holds three and a half
      {640, 480, 8190, 12},        // a thumbnail record claiming the whole screen
      {185, 65536, 35526, 192},    // a picture record claiming 65536 rows
      {4, 4, 3, 0},                // not even a header
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width * 100000 + c.height);
    testing_support::OpenTestGraphics();
    std::vector<uint8_t> block(c.buffer_size, 7);
    if (block.size() >= 4) {
      block[0] = static_cast<uint8_t>((c.width - 1) & 0xFF);
      block[1] = static_cast<uint8_t>((c.width - 1) >> 8);
      block[2] = static_cast<uint8_t>((c.height - 1) & 0xFF);
      block[3] = static_cast<uint8_t>((c.height - 1) >> 8);
    }
    PutImage(0, 0, std::span<const uint8_t>(block), kCopyPut);
    if (c.rows_drawn > 0) {
      EXPECT_EQ(PixelAt(c.width - 1, c.rows_drawn - 1), 7);
    }
    EXPECT_EQ(PixelAt(0, c.rows_drawn), 0);
  }
}

}  // namespace
