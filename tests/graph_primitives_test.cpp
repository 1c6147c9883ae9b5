/*
 * Draws with the graphics library on a headless screen and reads single pixels back, at the
 * outermost points of a shape and often one pixel beyond, where an off-by-one would show. The
 * fixture opens graphics anew for each drawing test, because untouched pixels are expected to be
 * 0. The last two tests do without the fixture and call CloseGraph, since they are about graphics
 * that are not open.
 */
#include <gtest/gtest.h>

#include "platform/dos/termination.h"
#include "platform/graph/graph.h"
#include "tests/test_support.h"

namespace {

using testing_support::PixelAt;

class Primitives : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::StartHeadless();
    testing_support::OpenTestGraphics();
  }
};

TEST_F(Primitives, RectangleIncludesBothCorners) {
  SetColor(5);
  Rectangle(10, 20, 14, 23);
  EXPECT_EQ(PixelAt(10, 20), 5);
  EXPECT_EQ(PixelAt(14, 23), 5);
  EXPECT_EQ(PixelAt(14, 20), 5);
  EXPECT_EQ(PixelAt(10, 23), 5);
  EXPECT_EQ(PixelAt(12, 21), 0);  // hollow
  EXPECT_EQ(PixelAt(15, 23), 0);
  EXPECT_EQ(PixelAt(14, 24), 0);
}

TEST_F(Primitives, BarFillsWithTheFillColourOnly) {
  SetColor(9);
  SetFillStyle(kSolidFill, 3);
  // Both corners belong to the bar, making it 41 by 8 pixels. Colour 9 may appear nowhere in it,
  // as a bar has no outline.
  Bar(100, 50, 140, 57);
  EXPECT_EQ(PixelAt(100, 50), 3);
  EXPECT_EQ(PixelAt(140, 57), 3);
  EXPECT_EQ(PixelAt(120, 53), 3);
  EXPECT_EQ(PixelAt(141, 57), 0);
  EXPECT_EQ(PixelAt(140, 58), 0);
  EXPECT_EQ(GetColor(), 9);
}

TEST_F(Primitives, LineDrawsBothEndPointsAndClips) {
  SetColor(7);
  Line(3, 3, 9, 6);
  EXPECT_EQ(PixelAt(3, 3), 7);
  EXPECT_EQ(PixelAt(9, 6), 7);
  Line(-50, 479, 700, 479);  // off both edges: clipped, no crash
  EXPECT_EQ(PixelAt(0, 479), 7);
  EXPECT_EQ(PixelAt(639, 479), 7);
}

TEST_F(Primitives, CircleIsTallerByTheAspectRatio) {
  SetColor(4);
  // The extremes are 55 - 50 = 5 and 55 + 50 = 105 across, 419 - 55 = 364 and 419 + 55 = 474 down.
  // Row 363 is one too high, and the centre stays empty.
  Circle(55, 419, 50);  // radii 50 across, 55 down
  EXPECT_EQ(PixelAt(105, 419), 4);
  EXPECT_EQ(PixelAt(5, 419), 4);
  EXPECT_EQ(PixelAt(55, 364), 4);
  EXPECT_EQ(PixelAt(55, 474), 4);
  EXPECT_EQ(PixelAt(55, 363), 0);
  EXPECT_EQ(PixelAt(55, 419), 0);
}

TEST_F(Primitives, FillPolyFillsAndOutlines) {
  SetFillStyle(kSolidFill, 2);
  SetColor(15);
  // Four vertices without repeating the first.
  const PointType square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  FillPoly(4, square);
  EXPECT_EQ(PixelAt(15, 15), 2);
  EXPECT_EQ(PixelAt(10, 10), 15);
  EXPECT_EQ(PixelAt(20, 15), 15);
  EXPECT_EQ(PixelAt(15, 20), 15);
  EXPECT_EQ(PixelAt(21, 15), 0);
  // The icon's pentagon: closed list of six vertices, interior filled.
  SetFillStyle(kSolidFill, 1);
  const PointType pentagon[] = {{624, 4}, {634, 12}, {630, 24}, {618, 24}, {614, 12}, {624, 4}};
  // The outline still uses colour 15 from above; just the fill colour has changed.
  FillPoly(6, pentagon);
  EXPECT_EQ(PixelAt(624, 14), 1);
  EXPECT_EQ(PixelAt(624, 4), 15);
  EXPECT_EQ(PixelAt(624, 24), 15);
  // A corner of the bounding box that lies outside the pentagon, so the fill has to follow the
  // edges.
  EXPECT_EQ(PixelAt(614, 4), 0);
}

TEST(GraphicsNotOpen, DrawingEndsWithTheLibraryMessage) {
  testing_support::StartHeadless();
  CloseGraph();
  try {
    Line(0, 0, 1, 1);
    // Reached if Line returns instead of throwing.
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), 1);
    EXPECT_EQ(end.Message(), "BGI Error: Graphics not initialized (use InitGraph)");
  }
}

TEST(GraphicsStartUp, DeclinedDetectionOpensNoDriver) {
  testing_support::StartHeadless();
  CloseGraph();
  InstallUserDriver("Svga256", [] { return kGraphError; });
  // The driver is registered, so a missing driver cannot be why graphics stay closed; the
  // detection's refusal is.
  RegisterBGIdriver(Svga256Driver());
  int driver = kDetect;
  int mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_FALSE(GraphicsOpen());
  int adapter = 0;
  // The adapter is still recognised as a VGA although no driver was opened.
  DetectGraph(adapter, mode);
  EXPECT_EQ(adapter, kAdapterVga);
}

}  // namespace
