#include "grid/grid_screen_frame.h"

#include <array>

#include "graphics/widgets.h"
#include "grid/card_grid.h"
#include "platform/graph/graph.h"

namespace {

struct Stroke {
  int x1, y1, x2, y2;
};

template <size_t N>
void FillSolid(const std::array<PointType, N>& points, int colour) {
  SetColor(colour);
  SetFillStyle(kSolidFill, colour);
  FillPoly(static_cast<int>(N), points.data());
}

template <size_t N>
void DrawStrokes(const std::array<Stroke, N>& strokes) {
  for (const Stroke& s : strokes) Line(s.x1, s.y1, s.x2, s.y2);
}

// A cube seen from above: red left face, blue right face, green top, each carrying a small
// white diamond slanted like the face it lies on.
void DrawCubeIcon() {
  DrawButton(0, 0, 30, 29, 7, "", true, false);
  FillSolid(std::array<PointType, 4>{{{14, 25}, {3, 21}, {3, 9}, {14, 13}}}, 4);
  FillSolid(std::array<PointType, 4>{{{15, 25}, {26, 21}, {26, 9}, {15, 13}}}, 1);
  FillSolid(std::array<PointType, 6>{{{14, 12}, {3, 8}, {14, 4}, {15, 4}, {26, 8}, {15, 12}}}, 2);
  SetColor(15);
  // clang-format off
  DrawStrokes(std::array<Stroke, 12>{{
      // left face
      {8, 13, 11, 17}, {11, 17, 8, 21}, {8, 21, 6, 16}, {6, 16, 8, 13},
      // right face
      {21, 13, 23, 16}, {23, 16, 21, 21}, {21, 21, 18, 17}, {18, 17, 21, 13},
      // top face
      {14, 6, 19, 8}, {19, 8, 15, 10}, {15, 10, 10, 8}, {10, 8, 14, 6},
  }});
  // clang-format on
}

// A blue pentagon with a white star-like mark: a peak over a crossbar.
void DrawPentagonIcon() {
  DrawButton(610, 0, 639, 29, 7, "", true, false);
  FillSolid(std::array<PointType, 6>{{{624, 4}, {634, 12}, {630, 24}, {618, 24}, {614, 12}, {624, 4}}}, 1);
  SetColor(15);
  // clang-format off
  DrawStrokes(std::array<Stroke, 4>{{
      {624, 8, 620, 21}, {624, 8, 628, 21}, {618, 14, 630, 14}, {620, 21, 628, 21},
  }});
  // clang-format on
  SetColor(0);
}

}  // namespace

void DrawGridTitleBar(std::string_view title) {
  SetTextStyle(kTriplexFont, kHorizDir, 4);
  SetTextJustify(kLeftText, kTopText);
  DrawButton(31, 0, 609, 29, 7, "", true, false);
  SetColor(0);
  OutTextXY(200, 1, title);
  DrawCubeIcon();
  DrawPentagonIcon();
}

void DrawGridScreenFrame(std::string_view title) {
  DrawGridTitleBar(title);
  DrawPanel(0, 30, 639, 359, 7);
  DrawCardGrid();
  DrawPanel(0, 360, 234, 479, 7);
  DrawPanel(235, 440, 331, 479, 7);
}
