// The card grid as numbers: its six rows of buttons, where each card's button lies, and the
// cursor that the arrow keys move over the 78 buttons. Nothing here draws.
#pragma once

#include <array>
#include <cstdint>

#include "deck/cards.h"

// How one button of the grid looks.
enum class GridLook : uint8_t {
  Normal = 0,    // neither under the cursor nor marked
  Cursor = 1,    // under the cursor
  Selected = 2,  // marked by the screen: placed in the spread, or the card shown
};

// The cursor on the grid; the screen that uses the grid owns it. Always card ==
// kGridRowStart[row] + column: set it from a card with LocateGridCell only.
struct GridCursor {
  int16_t card = 0;
  int16_t row = 0;
  int16_t column = 0;
  bool operator==(const GridCursor&) const = default;
};

constexpr int kGridRows = 6;
// Two rows of eleven Major Arcana, then one row of fourteen per suit, king first.
constexpr std::array<int, kGridRows> kGridRowStart = {0, 11, 22, 36, 50, 64};
constexpr std::array<int, kGridRows> kGridRowLength = {11, 11, 14, 14, 14, 14};
// Both row widths span the same 308 pixels: 11 x 28 = 14 x 22.
constexpr std::array<int, kGridRows> kGridRowPitch = {28, 28, 22, 22, 22, 22};
constexpr int kGridLeft = 332;
constexpr int kGridTop = 360;
constexpr int kGridRowHeight = 20;

// Crossing between the 11-wide and the 14-wide rows keeps the cursor over about the same spot.
constexpr std::array<int, 11> kMajorToSuitColumn = {0, 1, 3, 4, 5, 6, 8, 9, 10, 11, 13};
constexpr std::array<int, 14> kSuitToMajorColumn = {0, 1, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 9, 10};

// The cursor standing on card: its row is the last one starting at or before the card.
GridCursor LocateGridCell(CardIndex card);

// True for the scan codes of the four arrow keys, the only extended keys that move the cursor.
bool MovesGridCursor(uint8_t scan_code);

// Moves the cursor for the arrow key with this scan code (Up, Down, Left, Right); every edge
// wraps around, Up from the top row to the Münzen row and Down from there to the top. Any
// other scan code leaves the cursor as it is.
void MoveGridCursor(GridCursor& cursor, uint8_t scan_code);

// Where a card's button lies: the whole button, the face that DrawButton paints, and the
// centre of its number label.
struct GridCellGeometry {
  int x0, y0, x1, y1;
  int face_x0, face_y0, face_x1, face_y1;
  int label_x, label_y;
};
GridCellGeometry GridCellGeometryOf(CardIndex card);
