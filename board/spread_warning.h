// The warning after a spread that holds fewer than three Major Arcana, which the one-in-five
// waiver let through.
#pragma once

// Beeps, shows the warning panel over the board until a key is pressed, drains the keyboard
// and puts the board back under the panel.
void SpreadWarning();
