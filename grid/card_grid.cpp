/*
 * Draws the card buttons and links the arrow keys and the pointer to the grid cursor.
 * GridCellGeometryOf says where a button lies, and the widgets paint it there. The two cursor
 * movers first call the screen's leave callback with the old card and then change the cursor; they
 * draw nothing at the new place themselves.
 */
#include "grid/card_grid.h"

#include "graphics/widgets.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"

namespace {

constexpr int kFaceColour = 7;
constexpr int kCursorFaceColour = 6;
constexpr int kSelectedColour = 5;
constexpr int kLabelColour = 0;
constexpr int kSelectedLabelColour = 14;

// The empty caption keeps DrawButton away from the hot areas, so a redraw does not disturb what
// RegisterGridCells set up.
void DrawRaisedButton(const GridCellGeometry& g, int colour) {
  DrawButton(g.x0, g.y0, g.x1, g.y1, colour, "", true, false);
}

// The number is centred on the label centre; its small label box has the face colour, so
// only the digits show.
void DrawCellLabel(CardIndex card, const GridCellGeometry& g, int box_colour, int text_colour) {
  SetTextJustify(kCenterText, kCenterText);
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  DrawNumberLabel(g.label_x, g.label_y, box_colour, text_colour, card, 1);
}

}  // namespace

void DrawCardGrid() {
  for (int card = 0; card < kCardCount; ++card) {
    DrawRaisedButton(GridCellGeometryOf(static_cast<CardIndex>(card)), kFaceColour);
  }
  // With the buttons finished first, one setting of the font serves all the numbers, as
  // DrawNumberLabel leaves the text settings alone.
  SetTextJustify(kCenterText, kCenterText);
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  for (int card = 0; card < kCardCount; ++card) {
    const GridCellGeometry g = GridCellGeometryOf(static_cast<CardIndex>(card));
    DrawNumberLabel(g.label_x, g.label_y, kFaceColour, kLabelColour, card, 1);
  }
}

void MoveGridCursorFrom(GridCursor& cursor, uint8_t scan_code, const LeaveGridCell& leave) {
  if (!MovesGridCursor(scan_code)) return;
  // Must come before the move: afterwards cursor.card names the new button, and the old one would
  // keep its cursor look.
  leave(cursor.card);
  MoveGridCursor(cursor, scan_code);
}

void PointGridCursorAt(GridCursor& cursor, CardIndex card, const LeaveGridCell& leave) {
  leave(cursor.card);
  // Sets card, row and column together, which keeps the three in step.
  cursor = LocateGridCell(card);
}

void RegisterGridCells(const std::function<void(CardIndex)>& point_cursor_at) {
  for (int card = 0; card < kCardCount; ++card) {
    const auto c = static_cast<CardIndex>(card);
    const GridCellGeometry g = GridCellGeometryOf(c);
    // The lambda holds copies of the callback and the card, so it does not depend on this loop's
    // variables when it runs later.
    AddHotArea({g.x0, g.y0, g.x1, g.y1}, {kKeyEnter}, [point_cursor_at, c] { point_cursor_at(c); });
  }
}

void DrawGridCell(CardIndex card, GridLook look) {
  const GridCellGeometry g = GridCellGeometryOf(card);
  switch (look) {
    case GridLook::Normal:
      DrawRaisedButton(g, kFaceColour);
      DrawCellLabel(card, g, kFaceColour, kLabelColour);
      break;
    case GridLook::Cursor:
      FillBox(g.face_x0, g.face_y0, g.face_x1, g.face_y1, kCursorFaceColour);
      DrawCellLabel(card, g, kCursorFaceColour, kLabelColour);
      break;
    case GridLook::Selected:
      // The whole button is redrawn because the bevel follows the face: its light edge is 15 for
      // face 7 but 13 for face 5.
      DrawRaisedButton(g, kSelectedColour);
      DrawCellLabel(card, g, kSelectedColour, kSelectedLabelColour);
      break;
  }
}

void DrawGridCellFace(CardIndex card, GridLook look) {
  const GridCellGeometry g = GridCellGeometryOf(card);
  // Selected shares the cursor's face here and differs from it by the colour of its digits.
  const int face = look == GridLook::Normal ? kFaceColour : kCursorFaceColour;
  FillBox(g.face_x0, g.face_y0, g.face_x1, g.face_y1, face);
  DrawCellLabel(card, g, face, look == GridLook::Selected ? kSelectedLabelColour : kLabelColour);
}

void DrawCardNameBox(CardIndex card) {
  SetTextJustify(kCenterText, kTopText);
  // Clears the name shown before, which a shorter one would not cover.
  FillBox(238, 443, 327, 475, kFaceColour);
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  SetColor(0);
  OutTextXY(282, 445, CardTitle(card));
  OutTextXY(282, 460, CardSubtitle(card));
  SetTextJustify(kLeftText, kTopText);
}
