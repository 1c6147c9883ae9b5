// Screen state 1, the spread board: its key loop, which lays spreads, prints the form, goes to
// the other screens and asks whether to quit, and watches the printer while idle.
#pragma once

// Draws the board, fades it in and runs the key loop until ScreenState changes or the user
// confirms the end; fades out before it returns.
void SpreadBoardScreen();
