// Drawing the card grid: the 78 numbered buttons in their three looks, and the name box that
// names the card under the cursor.
#pragma once

#include <functional>

#include "deck/cards.h"
#include "grid/grid_cursor.h"

// All 78 buttons in the Normal look with their numbers.
void DrawCardGrid();
// Each button of the grid as a hot area: point_cursor_at moves the screen's cursor onto its
// card (redrawing what the cursor leaves), then Enter is read.
void RegisterGridCells(const std::function<void(CardIndex)>& point_cursor_at);
// The cursor leaving its button: redraws the button it stood on as the screen shows it without
// the cursor (each screen has looks and a way of redrawing of its own).
using LeaveGridCell = std::function<void(CardIndex card)>;
// An arrow key moves the cursor (MoveGridCursor) once leave has redrawn the button it leaves;
// any other scan code does nothing.
void MoveGridCursorFrom(GridCursor& cursor, uint8_t scan_code, const LeaveGridCell& leave);
// A tap on a grid button: the cursor goes there as the arrow keys would have taken it, once
// leave has redrawn the button it leaves.
void PointGridCursorAt(GridCursor& cursor, CardIndex card, const LeaveGridCell& leave);
// Redraws one button: the whole button for Normal and Selected, only the face for Cursor (the
// bevel drawn before stays). Leaves font 3 size 4 centred both ways; keeps the colour.
void DrawGridCell(CardIndex card, GridLook look);
// Repaints only the face and number of one button, never its bevel. Leaves the text settings
// as DrawGridCell does.
void DrawGridCellFace(CardIndex card, GridLook look);
// The card's two name lines in the box below the button column. Leaves colour 0, font 3 size
// 4, left/top justification.
void DrawCardNameBox(CardIndex card);
