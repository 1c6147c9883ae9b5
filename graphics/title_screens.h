// The title screen at start and the closing screen at the end: full-screen pictures from the
// data file, faded in, shown for 15 seconds, faded out. Neither reads the keyboard, so keys
// pressed meanwhile wait for the next screen.
#pragma once

void ShowTitleScreen();
void ShowClosingScreen();
