// What the two grid screens share besides their frame: the captions of their common buttons,
// the middle column of four buttons, going back to the board, and the quit dialog in their
// colours.
#pragma once

#include <array>
#include <string>
#include <string_view>

// Captions in code page 437, with their hotkey letters marked, in the edition in use.
struct GridScreenTexts {
  std::string board;
  std::string exit;
};
const GridScreenTexts& GridTexts();

// The middle column under the upper panel: four buttons from the top (y 360) down, each 20
// pixels high. Slot 3, the lowest, is eXit on both screens, slot 2 Auslage.
constexpr int kGridButtonSlots = 4;
struct GridButton {
  std::string_view caption;
  bool enabled = true;
};
void DrawGridButton(int slot, std::string_view caption, bool enabled);
void DrawGridButtons(const std::array<GridButton, kGridButtonSlots>& buttons);

// A: the board follows, without the pause for a key after each laid card.
void ReturnToBoard();
// Esc or X: the quit dialog on the grey face of the grid screens.
void GridQuitDialog();
