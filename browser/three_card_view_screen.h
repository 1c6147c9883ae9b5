// One of three cards opened (screen state 7), in the browser's look: the picture with its
// palette and names, the general meaning, and under the picture the place's words with the
// card's meaning in the cross position that explains it. A or Esc goes back to the three.
#pragma once

void ThreeCardViewScreen();
