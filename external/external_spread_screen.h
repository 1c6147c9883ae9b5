// Screen state 2: entering a spread laid by hand with real cards. A digit chooses the
// position, the arrows the card, Enter or Space puts it there; I takes back every change made
// since the screen was entered.
#pragma once

#include <cstdint>

// The position that Enter or Space fills next: 0 for position 1 .. 9 for position 10.
extern int16_t ActivePosition;

// The whole screen: takes SavedSpread, builds the screen, runs the key loop until
// ScreenState changes or the user confirms the end, then applies the exit steps and fades out.
void ExternalSpreadScreen();
// Draws the screen under the black palette left by the previous screen and fades it in.
void BuildExternalSpreadScreen();
// Puts SavedSpread back into Spread, CardUsed, the grid and the boxes.
void RestoreSavedSpread();
