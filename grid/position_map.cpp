/*
 * Draws the numbered boxes of the spread's positions with a list of the laid cards beside them,
 * and lets both answer the pointer as the position's key. DrawPositionMapFrame comes first, as it
 * paints the empty boxes and registers their areas. DrawPositionMap can then be repeated whenever
 * Spread or the mark changes: it writes the digits over the boxes and builds the list afresh.
 */
#include "grid/position_map.h"

#include <string>

#include "deck/cards.h"
#include "deck/shared_state.h"
#include "graphics/widgets.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"

// Entry 0 is a filler, so that positions 1 to 10 index their own boxes.
const std::array<MapBox, 11> MapBoxes = {{
    {0, 0, 0, 0, 0, 0},
    {39, 397, 56, 421, 45, 406},
    {54, 417, 71, 441, 60, 426},
    {47, 448, 64, 472, 53, 457},
    {7, 407, 24, 431, 13, 416},
    {47, 366, 64, 390, 53, 375},
    {86, 407, 103, 431, 92, 416},
    {109, 449, 126, 473, 115, 458},
    {109, 421, 126, 445, 115, 430},
    {109, 393, 126, 417, 115, 402},
    {109, 365, 126, 389, 115, 374},
}};

namespace {

constexpr int kListX = 133;
constexpr int kListTop = 363;
constexpr int kListPitch = 11;
// The panel's inner groove runs at x 232; the list stays left of it.
constexpr int kListRight = 231;
constexpr int kListBottom = 476;
constexpr int kHighlightColour = 4;

// The highlighted position, or 0.
int MarkedPosition(char mark) {
  // Position 10 is marked by the colon, the character after '9' in ASCII.
  if (mark >= '1' && mark <= '9') return mark - '0';
  if (mark == ':') return 10;
  return 0;
}

uint8_t DigitKey(int position) { return static_cast<uint8_t>(PositionDigit(position)); }

HotRect ListLineArea(int position) {
  const int y = kListTop + kListPitch * (position - 1);
  // The area runs from y - 1 to y + 9, exactly one pitch of 11 rows, so neighbouring lines neither
  // overlap nor leave a gap.
  return {kListX, y - 1, kListRight, y + kListPitch - 2};
}

std::string DigitText(int position) { return std::string(1, PositionDigit(position)); }

void WriteDigit(int position) {
  const MapBox& box = MapBoxes[static_cast<size_t>(position)];
  OutTextXY(box.digit_x, box.digit_y, DigitText(position));
}

// "4 König Stäbe", shortened by whole characters until it ends inside the panel.
std::string ListLine(int position) {
  // From x 133 to 231 there is room for 99 pixels. The width is measured in the font now set, so
  // the list's font must be selected before this call.
  std::string line = DigitText(position) + " " + CardShortName(Spread[position]);
  while (!line.empty() && kListX + TextWidth(line) - 1 > kListRight) line.pop_back();
  return line;
}

void WriteListLine(int position) {
  // A negative entry is a position without a card; an earlier spread may have left an area on its
  // line.
  if (Spread[position] < 0) {
    RemoveHotArea(ListLineArea(position));
    return;
  }
  AddHotArea(ListLineArea(position), {DigitKey(position)});
  OutTextXY(kListX, kListTop + kListPitch * (position - 1), ListLine(position));
}

}  // namespace

void DrawPositionMapFrame() {
  SetTextJustify(kLeftText, kTopText);
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  SetColor(0);
  Circle(55, 419, 50);
  // Position 2 must follow 1, since their boxes overlap at x 54 to 56, y 417 to 421, and the later
  // one covers the other.
  for (int position : {5, 3, 4, 6, 10, 9, 8, 7, 1, 2}) {
    const MapBox& box = MapBoxes[static_cast<size_t>(position)];
    DrawButton(box.x1, box.y1, box.x2, box.y2, 7, "", true, false);
    AddHotArea({box.x1, box.y1, box.x2, box.y2}, {DigitKey(position)});
  }
}

void DrawPositionMap(char mark) {
  const int marked = MarkedPosition(mark);
  SetTextJustify(kLeftText, kTopText);
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  SetColor(0);
  // Writing all the digits in black also takes back the highlight of an earlier call.
  for (int position = 1; position <= kPositionCount; ++position) WriteDigit(position);
  SetColor(kHighlightColour);
  if (marked != 0) WriteDigit(marked);

  // The list always shows the spread of this call: lines of an earlier spread would stay
  // under the new ones, so the list area is cleared first.
  FillBox(kListX, kListTop, kListRight, kListBottom, 7);
  SetColor(0);
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  for (int position = 1; position <= kPositionCount; ++position) WriteListLine(position);
  SetColor(kHighlightColour);
  // For a marked position without a card this writes nothing, so only its digit on the map stands
  // out.
  if (marked != 0) WriteListLine(marked);
  SetColor(0);
  SetTextStyle(kDefaultFont, kHorizDir, 1);
}
