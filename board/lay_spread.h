// Laying a spread for the user's question: ten distinct cards, at least three of them Major
// Arcana unless the one-in-five waiver was drawn.
#pragma once

// Draws ten distinct cards into Spread and marks them in CardUsed; reseeds before every
// attempt and tries again while fewer than three Major Arcana lie, unless any_spread_allowed.
// Sets SpreadLaid. Returns the number of Major Arcana in the spread.
int DrawSpreadCards(bool any_spread_allowed);

// The M key of the board: asks the question; when it is confirmed, decides the waiver,
// lays the spread, redraws the board card by card and warns about a waived spread.
void LaySpread();
