// The card on view in the browser's upper panel: the picture column with the card's own
// palette and names, the general meaning to its right, the meaning in a position below it.
#pragma once

#include <vector>

#include "deck/cards.h"
#include "platform/input/screen_text.h"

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
