// Solid primitives: lines, rectangles, bars, the aspect-corrected circle and filled polygons.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"
#include "platform/graph/screen.h"

using platform::graph::Plot;
using platform::graph::RequireOpen;
using platform::graph::State;

namespace {

// Steps from the first point to the second in whole numbers, err holding the balance between the
// axes. Clipping is left to Plot, so points off the screen still cost a step each.
void DrawLine(int x1, int y1, int x2, int y2, int colour) {
  // Bresenham; both end points are drawn.
  int dx = std::abs(x2 - x1);
  int dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1;
  int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    // Taken once, so both tests see the same balance and a step can be diagonal: (0,0) to (3,1)
    // plots (0,0), (1,0), (2,1), (3,1).
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

// Clips before the loop, so a span costs at most one screen row however wide it is; when xa ends
// up beyond xb nothing is drawn.
void FillSpan(int y, int xa, int xb, int colour) {
  if (y < 0 || y >= kScreenHeight) return;
  xa = std::max(xa, 0);
  xb = std::min(xb, kScreenWidth - 1);
  for (int x = xa; x <= xb; ++x) Plot(x, y, colour);
}

// Midpoint ellipse outline with radii rx across and ry down.
void DrawEllipse(int cx, int cy, int rx, int ry, int colour) {
  auto plot4 = [&](int x, int y) {
    Plot(cx + x, cy + y, colour);
    Plot(cx - x, cy + y, colour);
    Plot(cx + x, cy - y, colour);
    Plot(cx - x, cy - y, colour);
  };
  // Without two positive radii there is no curve to walk, so a line through the centre is drawn;
  // radius 0 both ways gives a single point.
  if (rx <= 0 || ry <= 0) {
    DrawLine(cx - rx, cy - ry, cx + rx, cy + ry, colour);
    return;
  }
  const long long a2 = static_cast<long long>(rx) * rx;
  const long long b2 = static_cast<long long>(ry) * ry;
  long long x = 0;
  long long y = ry;
  long long px = 0;
  long long py = 2 * a2 * y;
  // p is the ellipse equation, scaled by a2 * b2, at the midpoint (1, ry - 0.5); its sign decides
  // whether y drops with the next step in x.
  long long p = std::llround(b2 - a2 * ry + 0.25 * a2);
  // Flat part: px is 2 * b2 * x and py is 2 * a2 * y, and while px is smaller the slope is below
  // 45 degrees, so x moves every step.
  while (px < py) {
    plot4(static_cast<int>(x), static_cast<int>(y));
    ++x;
    px += 2 * b2;
    if (p < 0) {
      p += b2 + px;
    } else {
      --y;
      py -= 2 * a2;
      p += b2 + px - py;
    }
  }
  // Steep part: now y moves every step, so p is worked out afresh at the midpoint (x + 0.5, y -
  // 1).
  p = std::llround(b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1) * (y - 1) - a2 * b2);
  while (y >= 0) {
    plot4(static_cast<int>(x), static_cast<int>(y));
    --y;
    py -= 2 * a2;
    if (p > 0) {
      p += a2 - py;
    } else {
      ++x;
      px += 2 * b2;
      p += a2 - py + px;
    }
  }
}

}  // namespace

void SetColor(int colour) {
  RequireOpen();
  State().colour = colour & 0xFF;
}

int GetColor() {
  RequireOpen();
  return State().colour;
}

void SetFillStyle(int /*pattern*/, int colour) {
  // Only the solid pattern is ever used.
  RequireOpen();
  State().fill_colour = colour & 0xFF;
}

void PutPixel(int x, int y, int colour) {
  RequireOpen();
  Plot(x, y, colour);
}

int GetPixel(int x, int y) {
  RequireOpen();
  // Points off the screen read as 0, which a caller cannot tell from a pixel of colour 0.
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return platform::TheScreen().pixels[static_cast<size_t>(y) * kScreenWidth + x];
}

void Bar(int x1, int y1, int x2, int y2) {
  RequireOpen();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int y = std::max(y1, 0); y <= std::min(y2, kScreenHeight - 1); ++y) FillSpan(y, x1, x2, State().fill_colour);
}

void Line(int x1, int y1, int x2, int y2) {
  RequireOpen();
  DrawLine(x1, y1, x2, y2, State().colour);
}

void Rectangle(int x1, int y1, int x2, int y2) {
  RequireOpen();
  const int c = State().colour;
  DrawLine(x1, y1, x2, y1, c);
  DrawLine(x2, y1, x2, y2, c);
  DrawLine(x2, y2, x1, y2, c);
  DrawLine(x1, y2, x1, y1, c);
}

void Circle(int x, int y, int r) {
  RequireOpen();
  // The downward radius is cut to a whole number: r 100 gives 111, r 5 gives 5.
  DrawEllipse(x, y, r, r * 11100 / 10000, State().colour);
}

void FillPoly(int count, const PointType* points) {
  RequireOpen();
  if (count < 2 || points == nullptr) return;
  int y_min = points[0].y;
  int y_max = points[0].y;
  for (int i = 1; i < count; ++i) {
    y_min = std::min<int>(y_min, points[i].y);
    y_max = std::max<int>(y_max, points[i].y);
  }
  // Interior: scan lines through the pixel rows, spans between edge crossings (even-odd).
  std::vector<double> crossings;
  for (int y = std::max(y_min, 0); y <= std::min(y_max, kScreenHeight - 1); ++y) {
    crossings.clear();
    for (int i = 0; i < count; ++i) {
      PointType a = points[i];
      PointType b = points[(i + 1) % count];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      // The end with the larger y is left out, so a vertex counts once where the outline passes
      // through it, twice at a top and not at all at a bottom. That keeps the crossings in pairs.
      if (y < a.y || y >= b.y) continue;
      crossings.push_back(a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Rounded inward: crossings at 2.5 and 6.5 fill pixels 3 to 6.
      FillSpan(y, static_cast<int>(std::ceil(crossings[i])), static_cast<int>(std::floor(crossings[i + 1])),
               State().fill_colour);
    }
  }
  // Outline in the line colour, closed.
  for (int i = 0; i < count; ++i) {
    const PointType& a = points[i];
    const PointType& b = points[(i + 1) % count];
    DrawLine(a.x, a.y, b.x, b.y, State().colour);
  }
}
