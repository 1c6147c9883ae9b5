// The palettes of the two grid screens: record 40 for the screen, 42 + card for a card shown
// in the browser. Both are shown with the green of entry 2 lowered to 30.
#pragma once

// Reads the palette record into CurrentPalette and lowers the green of entry 2; applies
// nothing.
void ReadGridPalette(int record);
