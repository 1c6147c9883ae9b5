// The card on view in the browser's upper panel: the picture column with the card's own
// palette and names, the general meaning to its right, the meaning in a position below it.
#pragma once

#include <string_view>
#include <vector>

#include "deck/cards.h"
#include "platform/input/screen_text.h"

// The frame of a screen that shows one card in the browser's look: black registers (the
// grid palette waits for the fade-in), the title bar, the upper and the lower panel.
void DrawCardSheetFrame(std::string_view title);
// Reads the two decoration images of the card view from the data file, for DrawCardPicture.
void LoadBrowserDecorations();
// Puts the decorations back, applies the card's palette at once (no fade), draws its picture
// and its two name lines.
void DrawCardPicture(CardIndex card);
// Clears both meaning areas and writes the general meaning.
void DrawGeneralMeaning(CardIndex card);
// The heading and the meaning in position 1..10, right after DrawGeneralMeaning of the card.
void DrawPositionMeaning(CardIndex card, int position);
// The card on view as screen text: its name and general meaning, and with position 1..10
// (-1 for none) the heading, the position's words and the card's meaning there.
std::vector<TextBlock> CardViewText(CardIndex card, int position);
