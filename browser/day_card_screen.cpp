/*
 * Shows one reading's first card with its general meaning and date, and lets the user print it or
 * go back. DayCardScreen fetches the reading once, draws it, hands its printout over for sharing,
 * and then loops over keys while watching the printer. The drawing and the decoration buffers are
 * those of the card browser, so the buffers are loaded on entry and emptied on the way out. The
 * text and the actions are published before each wait and again when the printer's state changes.
 */
#include "browser/day_card_screen.h"

#include <string>
#include <vector>

#include "browser/browser_state.h"
#include "browser/card_view.h"
#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "deck/day_card.h"
#include "deck/shared_state.h"
#include "graphics/display.h"
#include "graphics/printer_ready.h"
#include "graphics/widgets.h"
#include "grid/grid_palette.h"
#include "grid/grid_screen_controls.h"
#include "grid/grid_screen_frame.h"
#include "platform/dos/cp437.h"
#include "platform/dos/printer.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "platform/input/screen_text.h"
#include "texts/catalogue.h"

namespace {

constexpr int kFaceColour = 7;
// Both buttons lie in the lower panel, which spans y 360 to 479: print covers 372 to 391, board
// 400 to 419.
constexpr int kButtonX1 = 528;
constexpr int kButtonX2 = 624;
constexpr int kPrintButtonY = 372;
constexpr int kBoardButtonY = 400;

// The sentence is filled in as UTF-8 and then converted, because drawing and Cp437Block both take
// code page 437.
std::string DateLine(const TReading& reading) {
  return platform::Utf8ToCp437(FilledWordsUtf8(TextKey::kDayCardDate, {DayCardDateText(reading.time)}));
}

// Called for the first drawing and again on each printer change, when a card's large font may
// still be selected; hence the font is set here.
void DrawPrintButton(bool enabled) {
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  DrawButton(kButtonX1, kPrintButtonY, kButtonX2, kPrintButtonY + 19, kFaceColour, Words(TextKey::kBrowserPrintCaption),
             enabled, false);
}

// The frame blacks the palette, so the panels, date and buttons stay unseen until the fade. The
// card follows after it, since DrawCardPicture applies the card's palette at once and would
// otherwise show the screen without a fade.
void DrawDayCardScreen(const TReading& reading) {
  DrawCardSheetFrame(Words(TextKey::kDayCardTitle));
  SetTextStyle(kTriplexFont, kHorizDir, 4);
  SetTextJustify(kLeftText, kTopText);
  SetColor(0);
  OutTextXY(10, 372, DateLine(reading));
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  OutTextXY(10, 460, Words(TextKey::kDayCardHelp));
  DrawPrintButton(PrinterReady());
  DrawButton(kButtonX1, kBoardButtonY, kButtonX2, kBoardButtonY + 19, kFaceColour, GridTexts().board, true, false);

  LoadBrowserDecorations();
  PutImage(5, 35, BrowserTitleDecoration, kCopyPut);
  PutImage(5, 87, BrowserSubtitleDecoration, kCopyPut);
  FadePalette(false, CurrentPalette, kFadeSteps, kFadeDelayMs);
  DrawCardPicture(reading.cards[0]);
  DrawGeneralMeaning(reading.cards[0]);
}

// Position -1 leaves out the position part of the card's text, as a card of the day has no place
// in a spread.
void PublishDayCard(const TReading& reading, bool printer_ready) {
  SetScreenActions({KeyAction("D", WordsUtf8(TextKey::kActionPrint), printer_ready),
                    KeyAction("Esc", WordsUtf8(TextKey::kActionBack))});
  std::vector<TextBlock> blocks{Cp437Block(TextRole::kHeading, Words(TextKey::kDayCardTitle)),
                                Cp437Block(TextRole::kLabel, DateLine(reading))};
  for (TextBlock& block : CardViewText(reading.cards[0], -1)) blocks.push_back(std::move(block));
  blocks.push_back(Cp437Block(TextRole::kLabel, Words(TextKey::kDayCardHelp)));
  SetScreenText(std::move(blocks));
}

}  // namespace

void DayCardScreen() {
  const ControlsLayer controls;
  // Held for the whole visit, so the screen, the text, the shared copy and the printout show the
  // same card.
  const TReading reading = DayCardToShow();
  DrawDayCardScreen(reading);
  // The card as its printout has it, for the page's "Teilen" and the window's clipboard.
  SetReadingToShare(platform::CapturePrintout([&] { PrintDayCard(reading); }), WordsUtf8(TextKey::kActionCopyAsText));
  bool printer_ready = PrinterReady();
  while (!QuitRequested && ScreenState == kDayCardScreen) {
    PublishDayCard(reading, printer_ready);
    while (!KeyPressed()) {
      // A difference means the state has flipped, so negating the remembered value is enough and
      // the printer is not asked a second time.
      if (PrinterReady() != printer_ready) {
        printer_ready = !printer_ready;
        DrawPrintButton(printer_ready);
        PublishDayCard(reading, printer_ready);
      }
      WaitWhileNothingCanChange();
    }
    switch (UpCase(ReadKey())) {
      // The second byte must be taken off here: the Down arrow sends 0 and then 80, which is 'P'
      // and would print.
      case 0: ReadKey(); break;  // no extended key does anything here
      case 'D':
      case 'P':
        // Asked again at the key press, because the key works even while the button is drawn
        // disabled.
        if (PrinterReady()) PrintDayCard(reading);
        break;
      case 'A':
      case kKeyEsc: ReturnToBoard(); break;
      default: break;
    }
  }
  // The browser and the three-card view use the same two buffers and load them afresh.
  BrowserTitleDecoration = {};
  BrowserSubtitleDecoration = {};
  FadePalette(true, CurrentPalette, kFadeSteps, kFadeDelayMs);
}
