// The board's screen text: the question, each laid position with its number, its words from
// the page of positions, its card's name and the card's meaning there, and what to do.
#pragma once

// Publishes the board as it stands once positions 1..laid_through have been drawn; the whole
// spread laid, also the reading to share.
void PublishBoardText(int laid_through);
// The words of the pause after a laid card, in the pause's own layer.
void PublishCardPauseText();
