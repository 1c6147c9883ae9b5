// The ten position boxes of the spread form on the external entry screen: where each box's
// interior lies, writing a card into it, and the marker of the box that Enter fills next.
#pragma once

#include <array>

// Top-left pixel of each box interior (18 character cells by 4 rows, 144 x 32 pixels),
// indexed by position 1..10; entry 0 unused.
extern const std::array<int, 11> EntryBoxX;
extern const std::array<int, 11> EntryBoxY;

// Clears the inside of the box (its card text and marker), never the form's lines.
void ClearEntryBox(int position);
// Writes the number and the full name of the card in Spread[position] into its box.
void ShowEntryBox(int position);
// Paints the one-pixel frame just inside the box's lines in colour 7, the form's background.
void PaintEntryBoxFrame(int position);

// The active position is shown by two small red arrowheads in the upper corners of its box,
// pointing at the card number. They stay inside the cleared area of the box, clear of the
// card's number and name and of the form's lines.
void DrawActivePositionMarker(int position);
void EraseActivePositionMarker(int position);
