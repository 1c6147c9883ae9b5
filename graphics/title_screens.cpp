/*
 * Runs the title and closing pictures through one routine that differs only in the palette and
 * strip records it is given. It blocks until the picture has faded out again.
 */
#include "graphics/title_screens.h"

#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "graphics/display.h"
#include "graphics/strip_screen.h"
#include "platform/dos/timing.h"
#include "platform/graph/graph.h"

namespace {

constexpr unsigned kShownMs = 15000;

// Drawn under black registers through one strip buffer, then faded in, shown, faded out.
void ShowFullScreen(int palette_record, int first_strip) {
  BlackPalette.fill(0);
  SetPalette(BlackPalette);
  // This fills memory only; the registers stay black until the fade writes them, so the strips
  // appear unseen.
  ReadDataRecord(kPaletteRecordSize, palette_record, {CurrentPalette.data()});
  DrawStripScreen(first_strip);
  FadePalette(false, CurrentPalette, kFadeSteps, kFadeDelayMs);
  Delay(kShownMs);
  FadePalette(true, CurrentPalette, kFadeSteps, kFadeDelayMs);
}

}  // namespace

void ShowTitleScreen() { ShowFullScreen(kTitlePaletteRecord, kTitleStripRecord); }

void ShowClosingScreen() { ShowFullScreen(kClosingPaletteRecord, kClosingStripRecord); }
