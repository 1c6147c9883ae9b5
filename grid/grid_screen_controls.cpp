/*
 * Places the common buttons by slot number and changes screens through the shared state.
 */
#include "grid/grid_screen_controls.h"

#include "deck/shared_state.h"
#include "graphics/quit_dialog.h"
#include "graphics/widgets.h"
#include "texts/catalogue.h"

const GridScreenTexts& GridTexts() {
  static GridScreenTexts texts;
  // Refilled on each call, so a string_view into an earlier result must not be kept past the next
  // one.
  texts = {Words(TextKey::kGridBoardCaption), Words(TextKey::kGridExitCaption)};
  return texts;
}

void DrawGridButton(int slot, std::string_view caption, bool enabled) {
  // Slot 3 covers rows 420 to 439.
  const int y = 360 + 20 * slot;
  DrawButton(235, y, 331, y + 19, 7, caption, enabled, false);
}

void DrawGridButtons(const std::array<GridButton, kGridButtonSlots>& buttons) {
  for (int slot = 0; slot < kGridButtonSlots; ++slot) {
    const GridButton& button = buttons[static_cast<size_t>(slot)];
    DrawGridButton(slot, button.caption, button.enabled);
  }
}

void ReturnToBoard() {
  SuppressStepPause = 1;
  ScreenState = kBoardScreen;
}

void GridQuitDialog() { QuitDialog(8, 15, 7, 0); }
