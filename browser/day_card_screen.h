// The card of the day's screen (Tageskarte), in the browser's look: the card's picture with
// its palette and names, its general meaning, the date. D (Drucken) prints it, A or Esc goes
// back to the board.
#pragma once

void DayCardScreen();
