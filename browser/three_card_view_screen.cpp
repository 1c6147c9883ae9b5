/*
 * Shows one card of a three-card reading, chosen by ThreeCardsOpened, until the user goes back to
 * the three. ThreeCardViewScreen checks that choice, gathers the card, its words and its cross
 * position into an OpenedCard, and passes this with the reading to DrawView and PublishView, so
 * the picture and the screen text agree. The meaning for the place is looked up through the cross
 * position, as the meanings are stored by the cross's places. The decoration buffers shared with
 * the browser are filled on entry and emptied on exit.
 */
#include "browser/three_card_view_screen.h"

#include <string>
#include <vector>

#include "browser/browser_state.h"
#include "browser/card_view.h"
#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "deck/day_card.h"
#include "deck/meaning_text.h"
#include "deck/shared_state.h"
#include "deck/spread_kinds.h"
#include "deck/three_cards.h"
#include "graphics/display.h"
#include "graphics/printer_ready.h"
#include "graphics/widgets.h"
#include "grid/grid_palette.h"
#include "grid/grid_screen_controls.h"
#include "grid/grid_screen_frame.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "platform/input/screen_text.h"
#include "texts/catalogue.h"

namespace {

constexpr int kFaceColour = 7;

// What drawing and text need of the opened card, worked out once before the loop.
struct OpenedCard {
  CardIndex card = 0;
  std::string words;  // the place's, code page 437
  // Selects the card's second meaning, in the cross's own numbering of 1 to 10; it need not equal
  // the card's number among the three.
  int cross_position = 1;
};

// "5.3.1997  "Wird mein Plan gelingen?"".
std::string DateAndQuestion(const TReading& reading) {
  return DayCardDateText(reading.time) + "  \"" + reading.question + "\"";
}

// The lower panel's text and button are drawn under the black palette and come up with the fade.
// The card waits until after it, because DrawCardPicture sets its palette at once.
void DrawView(const TReading& reading, const OpenedCard& opened) {
  DrawCardSheetFrame(Words(TextKey::kThreeTitle));
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  SetTextJustify(kLeftText, kTopText);
  SetColor(0);
  OutTextXY(10, 372, DateAndQuestion(reading));
  OutTextXY(10, 460, Words(TextKey::kThreeCardHelp));
  DrawButton(528, 400, 624, 419, kFaceColour, GridTexts().board, true, false);

  // Needed before DrawCardPicture, which puts both images on the screen itself.
  LoadBrowserDecorations();
  FadePalette(false, CurrentPalette, kFadeSteps, kFadeDelayMs);
  DrawCardPicture(opened.card);
  DrawGeneralMeaning(opened.card);
  // Set again because the general meaning has just been drawn; the words and the meaning then go
  // under the picture, in the area DrawGeneralMeaning cleared.
  SetTextStyle(kGothicFont, kHorizDir, 4);
  SetTextJustify(kLeftText, kTopText);
  SetColor(0);
  OutTextXY(10, 275, opened.words);
  DrawMeaning(10, 295, opened.card, opened.cross_position, 0);
}

// Gives the blocks in reading order, with the general meaning before the place's words and
// meaning.
void PublishView(const TReading& reading, const OpenedCard& opened) {
  SetScreenActions({KeyAction("Esc", WordsUtf8(TextKey::kActionBack))});
  std::vector<TextBlock> blocks{Cp437Block(TextRole::kHeading, Words(TextKey::kThreeTitle)),
                                Cp437Block(TextRole::kLabel, DateAndQuestion(reading)),
                                Cp437Block(TextRole::kCard, CardFullName(opened.card)),
                                Cp437Block(TextRole::kMeaning, MeaningLines(opened.card, 0)),
                                Cp437Block(TextRole::kHeading, opened.words),
                                Cp437Block(TextRole::kMeaning, MeaningLines(opened.card, opened.cross_position)),
                                Cp437Block(TextRole::kLabel, Words(TextKey::kThreeCardHelp))};
  SetScreenText(std::move(blocks));
}

}  // namespace

void ThreeCardViewScreen() {
  // With no three-card reading, or a number outside 1 to kThreeCardCount, control goes to the
  // board before anything is drawn. The lookups below rely on this, as they use the reading and
  // the number unchecked.
  if (!ThreeCardsShown || ThreeCardsOpened < 1 || ThreeCardsOpened > kThreeCardCount) {
    ScreenState = kBoardScreen;
    return;
  }
  const ControlsLayer controls;
  const TReading reading = *ThreeCardsShown;
  // ThreeCardsOpened counts from 1 and the arrays from 0: card 2 is found at index 1 in both the
  // positions and the reading.
  const SpreadKindPosition& place = SpreadKindPositions(SpreadKind::kThree)[static_cast<size_t>(ThreeCardsOpened - 1)];
  const OpenedCard opened{reading.cards[static_cast<size_t>(ThreeCardsOpened - 1)], Words(place.words),
                          place.cross_position};
  DrawView(reading, opened);
  while (!QuitRequested && ScreenState == kThreeCardViewScreen) {
    PublishView(reading, opened);
    while (!KeyPressed()) WaitWhileNothingCanChange();
    switch (UpCase(ReadKey())) {
      // Reads off the second byte, which could pass for a command: F7 sends 0 and then 65, which
      // is 'A'.
      case 0: ReadKey(); break;  // no extended key does anything here
      case 'A':
      // Changing the state ends the loop, and the buffers and the fade-out are still dealt with
      // below.
      case kKeyEsc: ScreenState = kThreeCardsScreen; break;
      default: break;
    }
  }
  BrowserTitleDecoration = {};
  BrowserSubtitleDecoration = {};
  FadePalette(true, CurrentPalette, kFadeSteps, kFadeDelayMs);
}
