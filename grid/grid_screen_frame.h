// The frame that the external entry and the card browser share: title bar with an icon at
// each end, the upper panel for the screen's own content, the card grid and the two lower
// panels (position map, card name box).
#pragma once

#include <string_view>

// title is code page 437. The grid is drawn in the Normal look; the four buttons of the middle
// column and the position map are left to the screen.
void DrawGridScreenFrame(std::string_view title);
// The title bar alone, with its two icons, as every screen in the grid screens' look has it;
// leaves the triplex font selected, left/top, in colour 0.
void DrawGridTitleBar(std::string_view title);
