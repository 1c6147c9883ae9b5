// The confirmation box that all three screens open with Esc or X.
#pragma once

// Shows the box in the calling screen's colours, waits for J (quit) or N, Enter, Esc (stay),
// puts the screen under it back and sets QuitRequested on J.
void QuitDialog(int outer_colour, int edge_colour, int face_colour, int text_colour);
