// What the card browser keeps while it is shown: its grid cursor, the card on view, the
// position whose card was taken last, and the two decoration images of the picture column.
#pragma once

#include <cstdint>
#include <vector>

#include "deck/cards.h"
#include "grid/grid_cursor.h"

extern GridCursor BrowserCursor;
// The card whose picture, names and meanings are shown.
extern CardIndex BrowserSelected;
// The position (1..10) taken by the last digit key; -1 after Enter.
extern PositionIndex BrowserPosition;

// The two decoration images, read once per visit and put back under every new card.
extern std::vector<uint8_t> BrowserTitleDecoration;
extern std::vector<uint8_t> BrowserSubtitleDecoration;
