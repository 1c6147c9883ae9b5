#include "graphics/title_screens.h"

#include <utility>
#include <vector>

#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "graphics/display.h"
#include "graphics/strip_screen.h"
#include "platform/dos/timing.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/screen_text.h"
#include "texts/catalogue.h"

namespace {

constexpr unsigned kShownMs = 15000;

// Drawn under black registers through one strip buffer, then faded in, shown, faded out.
void ShowFullScreen(int palette_record, int first_strip, std::vector<TextBlock> words) {
  // The pictures carry no lettering of their own; their words stand for the moment they show.
  const ControlsLayer screen;
  SetScreenText(std::move(words));
  BlackPalette.fill(0);
  SetPalette(BlackPalette);
  ReadDataRecord(kPaletteRecordSize, palette_record, {CurrentPalette.data()});
  DrawStripScreen(first_strip);
  FadePalette(false, CurrentPalette, kFadeSteps, kFadeDelayMs);
  Delay(kShownMs);
  FadePalette(true, CurrentPalette, kFadeSteps, kFadeDelayMs);
}

}  // namespace

void ShowTitleScreen() {
  ShowFullScreen(kTitlePaletteRecord, kTitleStripRecord,
                 {{TextRole::kHeading, WordsUtf8(TextKey::kScreenTextTitle), {}},
                  {TextRole::kLabel, WordsUtf8(TextKey::kScreenTextTitleLabel), {}}});
}

void ShowClosingScreen() {
  ShowFullScreen(kClosingPaletteRecord, kClosingStripRecord,
                 {{TextRole::kHeading, WordsUtf8(TextKey::kScreenTextTitle), {}},
                  {TextRole::kMessage, WordsUtf8(TextKey::kScreenTextClosing), {}}});
}
