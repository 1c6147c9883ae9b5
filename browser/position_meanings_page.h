// The page of the browser's key P: what each of the ten positions of the cross spread stands
// for, shown in place of the card until the next key.
#pragma once

// Shows the page, waits for one key (an extended key read whole, never passed on) and
// restores the card view with the position meaning when a position is chosen.
void PositionMeaningsPage();
