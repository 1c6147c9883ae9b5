// The spread board, the picture of screen state 1: the background, the Print and Details
// buttons and the ten positions of the cross spread with thumbnails and card names.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/input/hot_areas.h"

// Top-left corner of each position's thumbnail, indexed 1..10 (entry 0 unused).
inline constexpr std::array<int16_t, 11> BoardPosX = {0, 178, 268, 223, 40, 223, 406, 517, 517, 517, 517};
inline constexpr std::array<int16_t, 11> BoardPosY = {0, 158, 228, 365, 193, 21, 193, 373, 253, 133, 13};

// Fixed entries of the board palette.
constexpr int kBoardFaceColour = 254;
constexpr int kBoardLightEdgeColour = 75;
constexpr int kBoardDarkEdgeColour = 226;
constexpr int kBoardTextColour = 116;
constexpr int kBoardHotkeyColour = 45;

// The pause after each laid card.
constexpr unsigned kCardPauseMs = 100;

// The board under the Print button, (4, 9)-(81, 26), as it was before any button was drawn;
// put back when the printer goes off line. Empty while the board is not shown.
extern std::vector<uint8_t> PrintButtonBackground;
constexpr int kPrintButtonBackgroundX = 4;
constexpr int kPrintButtonBackgroundY = 9;
// Where the Print button answers the pointer.
constexpr HotRect kPrintButtonArea{5, 10, 80, 25};

// Draws the whole board. redraw false: under a black palette, faded in at the end (entering
// the screen); true: over the visible screen with the palette unchanged (a new spread). Each
// card is followed by a short pause and, in step mode, by a key wait. Leaves the sans-serif
// font at size 4, centred both ways, in colour 116.
void DrawBoard(bool redraw);
// The Print button with its hotkey letter, as the board draws it; leaves the 8x8 font,
// centred both ways, and the hotkey colour selected.
void DrawPrintButton();
void ReleasePrintButtonBackground();
