/*
 * Checks moves across a grid of 78 cards whose first two rows hold 11 cards and whose other four
 * hold 14. LocateGridCell turns a card into a cursor, MoveGridCursor changes that cursor in place,
 * and the tests compare the result with expected cards or a freshly located cursor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "grid/grid_cursor.h"
#include "platform/input/keyboard.h"

namespace {

struct Move {
  int from;
  std::vector<uint8_t> keys;
  int to;
};

// Vertical moves between rows of unequal width scale the column, so going back may not return to
// the start: card 24 (column 2) goes up to column 1, then down to card 23.
TEST(GridCursor, EdgesAndCrossingsBetweenRowWidths) {
  // clang-format off
  const std::vector<Move> moves = {
      {0, {kScanUp}, 64},     {10, {kScanUp}, 77},   {6, {kScanUp}, 72},
      {77, {kScanDown}, 10},  {66, {kScanDown}, 1},  {71, {kScanDown}, 5},
      {13, {kScanDown}, 25},  {25, {kScanUp}, 13},   {24, {kScanUp, kScanDown}, 23},
      {66, {kScanDown, kScanUp}, 65},
      {11, {kScanLeft}, 21},  {21, {kScanRight}, 11}, {22, {kScanLeft}, 35}, {77, {kScanRight}, 64},
      {40, {kScanUp}, 26},    {40, {kScanDown}, 54},  {5, {kScanDown}, 16},
      {30, {kScanHome}, 30},  {30, {kScanF1}, 30},
  };
  // clang-format on
  for (const Move& move : moves) {
    GridCursor cursor = LocateGridCell(static_cast<CardIndex>(move.from));
    for (uint8_t key : move.keys) MoveGridCursor(cursor, key);
    EXPECT_EQ(cursor.card, move.to) << "from card " << move.from;
    // A card can be right while row or column is stale, which would only misdirect the next move.
    EXPECT_EQ(cursor, LocateGridCell(cursor.card)) << "from card " << move.from;
  }
}

TEST(GridCursor, EveryMoveFromEveryCardKeepsRowAndColumnInStep) {
  for (int card = 0; card < kCardCount; ++card) {
    for (uint8_t key : {kScanUp, kScanDown, kScanLeft, kScanRight}) {
      GridCursor cursor = LocateGridCell(static_cast<CardIndex>(card));
      MoveGridCursor(cursor, key);
      ASSERT_GE(cursor.card, 0);
      ASSERT_LT(cursor.card, kCardCount);
      ASSERT_EQ(cursor.card, kGridRowStart[static_cast<size_t>(cursor.row)] + cursor.column)
          << card << " key " << int{key};
      ASSERT_LT(cursor.column, kGridRowLength[static_cast<size_t>(cursor.row)]);
    }
  }
}

// Cards 21 and 22 straddle the change from 11 to 14 columns.
TEST(GridCursor, LocateFindsTheRowOfEachCard) {
  EXPECT_EQ(LocateGridCell(0), (GridCursor{0, 0, 0}));
  EXPECT_EQ(LocateGridCell(21), (GridCursor{21, 1, 10}));
  EXPECT_EQ(LocateGridCell(22), (GridCursor{22, 2, 0}));
  EXPECT_EQ(LocateGridCell(49), (GridCursor{49, 3, 13}));
  EXPECT_EQ(LocateGridCell(64), (GridCursor{64, 5, 0}));
}

// Corners are inclusive and label centres round down: (528 + 555) / 2 gives 541.
TEST(GridCursor, ButtonGeometry) {
  const GridCellGeometry major = GridCellGeometryOf(7);
  EXPECT_EQ((std::vector<int>{major.x0, major.y0, major.x1, major.y1, major.label_x, major.label_y}),
            (std::vector<int>{528, 360, 555, 379, 541, 369}));
  const GridCellGeometry suit = GridCellGeometryOf(45);
  EXPECT_EQ((std::vector<int>{suit.x0, suit.y0, suit.x1, suit.y1, suit.label_x, suit.label_y}),
            (std::vector<int>{530, 420, 551, 439, 540, 429}));
  const GridCellGeometry last = GridCellGeometryOf(77);
  EXPECT_EQ(last.x1, 639);
  EXPECT_EQ(last.y1, 479);
}

}  // namespace
