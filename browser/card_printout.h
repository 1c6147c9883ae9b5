// The browser's key D: the meanings of the card under the grid cursor on the printer.
#pragma once

// When the printer is ready: the form's title line, the general meaning and, while a position
// is chosen, the card's meaning in that position, then a form feed. Otherwise nothing.
void PrintCardMeanings();
