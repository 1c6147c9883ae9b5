// The card on view in the browser's upper panel: the picture column with the card's own
// palette and names, the general meaning to its right, the meaning in a position below it.
#pragma once

#include "deck/cards.h"

// Puts the decorations back, applies the card's palette at once (no fade), draws its picture
// and its two name lines.
void DrawCardPicture(CardIndex card);
// Clears both meaning areas and writes the general meaning.
void DrawGeneralMeaning(CardIndex card);
// The heading and the meaning in position 1..10, right after DrawGeneralMeaning of the card.
void DrawPositionMeaning(CardIndex card, int position);
