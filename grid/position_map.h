// The small map of the ten positions in the lower-left panel of the grid screens: a circle
// with the six boxes of the cross, the column of four boxes of the staff, their digits, and
// beside them the list of the cards lying in the spread. One position can be highlighted.
#pragma once

#include <array>
#include <vector>

#include "platform/input/screen_text.h"

// The mark that highlights a position: '1'..'9', ':' (the character after '9') for
// position 10; any other character highlights nothing.
constexpr char NoMark = 'a';
constexpr char PositionMark(int position) { return static_cast<char>('0' + position); }

struct MapBox {
  int x1, y1, x2, y2;
  int digit_x, digit_y;
};
// Indexed by position 1..10; entry 0 unused.
extern const std::array<MapBox, 11> MapBoxes;

// The circle and the ten raised boxes; the panel under them belongs to the frame.
void DrawPositionMapFrame();
// The ten digits, the highlight of the marked position and the list of the current spread,
// each line cut where the panel ends. Leaves colour 0, font 0 size 1, left/top.
void DrawPositionMap(char mark);
// The list of the current spread as screen text: a row for each position that holds a card,
// its digit as its key.
std::vector<TextBlock> PositionListText();
