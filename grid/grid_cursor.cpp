/*
 * Converts card numbers into rows, columns and pixels, and steps the cursor from button to button.
 * Cursor changes go through SetColumn, which derives the card from row and column so that the
 * three agree.
 */
#include "grid/grid_cursor.h"

#include "platform/input/keyboard.h"

namespace {

bool IsMajorRow(int row) { return row < 2; }

void SetColumn(GridCursor& cursor, int row, int column) {
  cursor.row = static_cast<int16_t>(row);
  cursor.column = static_cast<int16_t>(column);
  cursor.card = static_cast<int16_t>(kGridRowStart[static_cast<size_t>(row)] + column);
}

// The column in to_row below or above from_row: mapped where the row widths differ.
int ColumnAcross(int from_row, int to_row, int column) {
  // Up from row 0 wraps to row 5, so that step is mapped too. From row 1 down to row 2, column 2
  // becomes 3, and going back up turns 3 into 2.
  if (IsMajorRow(from_row) == IsMajorRow(to_row)) return column;
  const auto k = static_cast<size_t>(column);
  return IsMajorRow(from_row) ? kMajorToSuitColumn[k] : kSuitToMajorColumn[k];
}

}  // namespace

GridCursor LocateGridCell(CardIndex card) {
  // Searches from the last row upwards: card 40 lies before 64 and 50, so it ends in row 3, which
  // starts at 36, at column 4.
  int row = kGridRows - 1;
  while (row > 0 && kGridRowStart[static_cast<size_t>(row)] > card) --row;
  GridCursor cursor;
  SetColumn(cursor, row, card - kGridRowStart[static_cast<size_t>(row)]);
  return cursor;
}

bool MovesGridCursor(uint8_t scan_code) {
  return scan_code == kScanUp || scan_code == kScanDown || scan_code == kScanLeft || scan_code == kScanRight;
}

void MoveGridCursor(GridCursor& cursor, uint8_t scan_code) {
  const int row = cursor.row;
  const int column = cursor.column;
  const int length = kGridRowLength[static_cast<size_t>(row)];
  switch (scan_code) {
    case kScanUp: {
      // Adding kGridRows - 1 steps back without a negative remainder: row 0 gives 5.
      const int to_row = (row + kGridRows - 1) % kGridRows;
      SetColumn(cursor, to_row, ColumnAcross(row, to_row, column));
      break;
    }
    case kScanDown: {
      const int to_row = (row + 1) % kGridRows;
      SetColumn(cursor, to_row, ColumnAcross(row, to_row, column));
      break;
    }
    case kScanLeft: SetColumn(cursor, row, (column + length - 1) % length); break;
    case kScanRight: SetColumn(cursor, row, (column + 1) % length); break;
    default: break;
  }
}

GridCellGeometry GridCellGeometryOf(CardIndex card) {
  const GridCursor cell = LocateGridCell(card);
  const int pitch = kGridRowPitch[static_cast<size_t>(cell.row)];
  // The wider buttons shift their label by half the extra 6 pixels. Card 12, in row 1 and column
  // 1, has x0 360 and label_x 373.
  const int widening = pitch - 22;
  GridCellGeometry g{};
  g.x0 = kGridLeft + pitch * cell.column;
  g.x1 = g.x0 + pitch - 1;
  g.y0 = kGridTop + kGridRowHeight * cell.row;
  g.y1 = g.y0 + kGridRowHeight - 1;
  g.face_x0 = g.x0 + 1;
  g.face_y0 = g.y0 + 1;
  g.face_x1 = g.x1 - 2;
  g.face_y1 = g.y1 - 2;
  g.label_x = g.x0 + 10 + widening / 2;
  g.label_y = g.y0 + 9;
  return g;
}
