// The board of three cards (Drei Karten): the board's background with three thumbnails in a
// row, Vergangenheit, Gegenwart and Zukunft, their names and position words. A digit 1..3 or
// a tap on a card opens it (the card view), P prints the reading's form, A or Esc goes back
// to the cross's board, which stays as it was.
#pragma once

// The board's key: asks the question as M does and, when it is given, draws the three cards,
// keeps them in the journal and shows their board. The cross's spread and question stay.
void AskThreeCards();
// Screen state 6: the board of ThreeCardsShown.
void ThreeCardsScreen();
