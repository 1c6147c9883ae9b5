// What the board does while no key is waiting: it watches the printer and shows the Print
// button when the printer comes on line, removes it when the printer goes off line.
#pragma once

// One idle pass; PrintButtonShown says what the screen shows.
void PollPrinter();
