/*
 * Runs the card grid as a key loop: each pass repaints the cursor's cell, publishes the actions
 * and the screen text, polls the printer while waiting, and hands one key to ActOnKey.
 * BrowserCursor holds the card under the cursor and BrowserSelected the card on view; they part
 * when the cursor moves and meet again on Enter or a digit. BrowserPosition belongs to the card on
 * view and is -1 while no digit has chosen it. BuildBrowserScreen must run before the loop,
 * because it resets these three and loads the decorations that DrawCardPicture puts back.
 */
#include "browser/card_browser_screen.h"

#include <string>
#include <vector>

#include "browser/browser_state.h"
#include "browser/card_printout.h"
#include "browser/card_view.h"
#include "browser/position_meanings_page.h"
#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "deck/shared_state.h"
#include "graphics/display.h"
#include "graphics/printer_ready.h"
#include "graphics/widgets.h"
#include "grid/card_grid.h"
#include "grid/grid_palette.h"
#include "grid/grid_screen_controls.h"
#include "grid/grid_screen_frame.h"
#include "grid/position_map.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "platform/input/screen_text.h"
#include "texts/catalogue.h"

namespace {

// Sets the small font itself, since the meanings and names drawn before it leave a larger one
// selected.
void DrawPrintButton(bool enabled) {
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  DrawGridButton(1, Words(TextKey::kBrowserPrintCaption), enabled);
}

// The idle pass while no key waits: the "Drucken" button follows the printer, redrawn only
// when the printer's state changed. Each test asks the printer afresh.
void PollBrowserPrinter() {
  if (PrinterReady() && PrintButtonShown == 0) {
    DrawPrintButton(true);
    PrintButtonShown = 1;
  }
  if (!PrinterReady() && PrintButtonShown == 1) {
    DrawPrintButton(false);
    PrintButtonShown = 0;
  }
}

// The card on view keeps its Selected look whether or not the cursor stands on it, so a cursor
// resting there has no look of its own.
GridLook LookOffCursor(CardIndex card) { return card == BrowserSelected ? GridLook::Selected : GridLook::Normal; }
GridLook LookUnderCursor(CardIndex card) { return card == BrowserSelected ? GridLook::Selected : GridLook::Cursor; }

// Clears the looks of the old cursor cell and the old selected cell while both variables still
// name them, then moves both to the new card. The position meaning has to follow the general one,
// which wipes the area it is written in.
void TakePositionCard(int position) {
  const CardIndex card = Spread[position];
  if (card < 0) return;  // the browser is only opened on a complete spread
  DrawGridCellFace(BrowserCursor.card, GridLook::Normal);
  DrawGridCellFace(BrowserSelected, GridLook::Normal);
  BrowserCursor = LocateGridCell(card);
  BrowserSelected = card;
  BrowserPosition = static_cast<PositionIndex>(position);
  DrawPositionMap(PositionMark(position));
  DrawGridCellFace(card, GridLook::Selected);
  DrawGeneralMeaning(card);
  DrawPositionMeaning(card, position);
  DrawCardPicture(card);
}

// The old cell is reset before BrowserSelected changes, and the new one is painted afterwards, so
// Enter on the card already on view still ends with it Selected. Position -1 keeps a meaning from
// an earlier digit out of the text, the printout and the return from the positions page.
void TakeCursorCard() {
  DrawGridCellFace(BrowserSelected, GridLook::Normal);
  const CardIndex card = BrowserCursor.card;
  BrowserSelected = card;
  DrawGeneralMeaning(card);
  DrawPositionMap(NoMark);
  DrawCardPicture(card);
  DrawGridCellFace(card, GridLook::Selected);
  BrowserPosition = -1;
}

// The browser repaints only the face: the bevel of the button the cursor leaves stays.
void LeaveBrowserCell(CardIndex card) { DrawGridCellFace(card, LookOffCursor(card)); }

// Takes the second byte of an extended key; the first, 0, has already been read by the loop.
void MoveBrowserCursor(uint8_t scan_code) { MoveGridCursorFrom(BrowserCursor, scan_code, LeaveBrowserCell); }

void PointBrowserCursorAt(CardIndex card) { PointGridCursorAt(BrowserCursor, card, LeaveBrowserCell); }

// The print action follows PrintButtonShown, which PollBrowserPrinter may have just changed, so
// the wait loop publishes again after each poll.
void PublishBrowserActions() {
  SetScreenActions(
      {KeyAction("Enter", WordsUtf8(TextKey::kActionShowCard)), KeyAction("P", WordsUtf8(TextKey::kActionPositions)),
       KeyAction("D", WordsUtf8(TextKey::kActionPrint), PrintButtonShown == 1),
       KeyAction("A", WordsUtf8(TextKey::kActionBoard)), KeyAction("Esc", WordsUtf8(TextKey::kActionQuit))});
}

// The title, the card on view, the list of the spread and the card under the cursor.
void PublishBrowserText() {
  std::vector<TextBlock> blocks{Cp437Block(TextRole::kHeading, Words(TextKey::kBrowserTitle))};
  for (TextBlock& block : CardViewText(BrowserSelected, BrowserPosition)) blocks.push_back(std::move(block));
  for (TextBlock& block : PositionListText()) blocks.push_back(std::move(block));
  blocks.push_back(CardNameBoxText(BrowserCursor.card));
  SetScreenText(std::move(blocks));
}

// Expects an upper-case key. Digits go first: '0' is position 10 and is not the byte 0 that
// announces an extended key, whose second byte must be read here or it would count as a key of its
// own.
void ActOnKey(uint8_t key) {
  if (const int position = PositionOfDigit(key); position != 0) {
    TakePositionCard(position);
    return;
  }
  switch (key) {
    case kKeyEnter: TakeCursorCard(); break;
    case 0: MoveBrowserCursor(ReadKey()); break;
    case 'P': PositionMeaningsPage(); break;
    case 'D': PrintCardMeanings(); break;
    case 'A': ReturnToBoard(); break;
    case kKeyEsc:
    case 'X': GridQuitDialog(); break;
    default: break;
  }
}

// LoadBrowserDecorations sizes and fills both again on the next visit.
void ReleaseDecorations() {
  BrowserTitleDecoration = {};
  BrowserSubtitleDecoration = {};
}

}  // namespace

// The frame, map, buttons and decorations are all drawn before the fade, so they appear together;
// the palette read at the start is the one the fade brings in.
void BuildBrowserScreen() {
  BrowserCursor = GridCursor{};
  BrowserSelected = 0;
  BrowserPosition = -1;
  ReadGridPalette(kGridPaletteRecord);  // applied only by the fade-in

  DrawGridScreenFrame(Words(TextKey::kBrowserTitle));
  DrawPositionMapFrame();
  DrawPositionMap(NoMark);
  DrawGridButtons({{{Words(TextKey::kBrowserPositionsCaption)},
                    {Words(TextKey::kBrowserPrintCaption), PrinterReady()},
                    {GridTexts().board},
                    {GridTexts().exit}}});

  LoadBrowserDecorations();
  PutImage(5, 35, BrowserTitleDecoration, kCopyPut);
  PutImage(5, 87, BrowserSubtitleDecoration, kCopyPut);

  FadePalette(false, CurrentPalette, kFadeSteps, kFadeDelayMs);
}

void CardBrowserScreen() {
  const ControlsLayer controls;
  BuildBrowserScreen();
  RegisterGridCells(PointBrowserCursorAt);
  // Comes after the fade-in because it switches to the card's own palette at once.
  DrawCardPicture(0);
  DrawGeneralMeaning(0);
  while (!QuitRequested && ScreenState == kBrowserScreen) {
    DrawCardNameBox(BrowserCursor.card);
    // Repainted on each pass, since a key may have moved the cursor or changed which card is
    // selected.
    DrawGridCellFace(BrowserCursor.card, LookUnderCursor(BrowserCursor.card));
    PublishBrowserActions();
    PublishBrowserText();
    while (!KeyPressed()) {
      PollBrowserPrinter();
      PublishBrowserActions();
      WaitWhileNothingCanChange();
    }
    ActOnKey(UpCase(ReadKey()));
  }
  ReleaseDecorations();
  FadePalette(true, CurrentPalette, kFadeSteps, kFadeDelayMs);
}
