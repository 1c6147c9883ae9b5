/*
 * Draws the card text and the active marker in the position boxes, each placed relative to the
 * box's top-left pixel from the two coordinate tables. ExternalSpreadScreen draws the marker
 * before it waits for a key; ChoosePosition erases it when another box is chosen, while placing a
 * card removes it through ClearEntryBox.
 */
#include "external/entry_boxes.h"

#include "deck/shared_state.h"
#include "graphics/widgets.h"
#include "platform/graph/graph.h"

const std::array<int, 11> EntryBoxX = {0, 128, 208, 168, 16, 168, 320, 480, 480, 480, 480};
const std::array<int, 11> EntryBoxY = {0, 124, 220, 276, 172, 68, 172, 276, 212, 132, 68};

namespace {

constexpr int kFormBackground = 7;
constexpr int kMarkerColour = 4;

// The index is not checked here, so callers must pass 1 to 10; entry 0 would put the drawing at
// the screen's corner.
int BoxX(int position) { return EntryBoxX[static_cast<size_t>(position)]; }
int BoxY(int position) { return EntryBoxY[static_cast<size_t>(position)]; }

// The arrowheads' bounding boxes, relative to the box's top-left: 6 pixels wide, 9 high, level
// with the card number (which is centred on x + 71 and never wider than two digits).
constexpr int kMarkerTop = 3;
constexpr int kMarkerBottom = 11;
constexpr int kLeftMarkerX0 = 4;
constexpr int kLeftMarkerX1 = 9;
constexpr int kRightMarkerX0 = 134;
constexpr int kRightMarkerX1 = 139;

}  // namespace

void ClearEntryBox(int position) {
  // Leaves out the outermost ring of pixels, which PaintEntryBoxFrame covers. Box 1 at (128, 124)
  // is cleared from (129, 125) to (270, 155), and its frame runs from (128, 124) to (271, 156).
  FillBox(BoxX(position) + 1, BoxY(position) + 1, BoxX(position) + 142, BoxY(position) + 31, kFormBackground);
}

void ShowEntryBox(int position) {
  const int x = BoxX(position);
  const int y = BoxY(position);
  // The name is drawn over what the box already shows, so a caller replacing a card clears the box
  // first, as AssignCard does.
  const CardIndex card = Spread[position];
  SetTextJustify(kCenterText, kTopText);
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  SetColor(0);
  DrawNumberLabel(x + 71, y + 1, 7, 0, card, 2);
  OutTextXY(x + 71, y + 16, CardFullName(card));
  // Puts back left and top justification for text drawn later; the font and the colour stay as set
  // here.
  SetTextJustify(kLeftText, kTopText);
}

void PaintEntryBoxFrame(int position) {
  SetColor(kFormBackground);
  Rectangle(BoxX(position), BoxY(position), BoxX(position) + 143, BoxY(position) + 32);
}

void DrawActivePositionMarker(int position) {
  const int x = BoxX(position);
  const int y = BoxY(position);
  // (3 + 11) / 2 = 7, so the tip lies four rows from both the upper and the lower corner.
  const int middle = y + (kMarkerTop + kMarkerBottom) / 2;
  // The drawing colour is saved and restored at the end, but the fill style stays changed.
  const int colour = GetColor();
  SetColor(kMarkerColour);
  SetFillStyle(kSolidFill, kMarkerColour);
  // The tips face inwards. For box 1 the left arrowhead has its corners at (132, 127), (137, 131)
  // and (132, 135).
  const PointType left[3] = {{static_cast<int16_t>(x + kLeftMarkerX0), static_cast<int16_t>(y + kMarkerTop)},
                             {static_cast<int16_t>(x + kLeftMarkerX1), static_cast<int16_t>(middle)},
                             {static_cast<int16_t>(x + kLeftMarkerX0), static_cast<int16_t>(y + kMarkerBottom)}};
  const PointType right[3] = {{static_cast<int16_t>(x + kRightMarkerX1), static_cast<int16_t>(y + kMarkerTop)},
                              {static_cast<int16_t>(x + kRightMarkerX0), static_cast<int16_t>(middle)},
                              {static_cast<int16_t>(x + kRightMarkerX1), static_cast<int16_t>(y + kMarkerBottom)}};
  FillPoly(3, left);
  FillPoly(3, right);
  SetColor(colour);
}

void EraseActivePositionMarker(int position) {
  const int x = BoxX(position);
  const int y = BoxY(position);
  // Wipes the whole bounding rectangles, not just the triangles, so nothing else may be drawn
  // within them. A change to the marker's size has to go through the constants shared with the
  // drawing, or remnants stay behind.
  FillBox(x + kLeftMarkerX0, y + kMarkerTop, x + kLeftMarkerX1, y + kMarkerBottom, kFormBackground);
  FillBox(x + kRightMarkerX0, y + kMarkerTop, x + kRightMarkerX1, y + kMarkerBottom, kFormBackground);
}
