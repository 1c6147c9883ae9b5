// Screen state 3, the card browser: every card with its picture, names and general meaning,
// the cards of the spread by their position digit with the meaning in that position, the
// page of position meanings and the printout of a card.
#pragma once

// The whole screen: builds it, shows card 0, runs the key loop until ScreenState changes or
// the user confirms the end, and fades out.
void CardBrowserScreen();
// Resets the browser's state, draws the screen under the black palette and fades it in.
void BuildBrowserScreen();
