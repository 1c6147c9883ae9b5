#include "board/spread_board_screen.h"

#include <cstdint>

#include "board/lay_spread.h"
#include "board/printer_polling.h"
#include "board/spread_board.h"
#include "board/spread_form.h"
#include "deck/journal.h"
#include "deck/shared_state.h"
#include "graphics/display.h"
#include "graphics/printer_ready.h"
#include "graphics/quit_dialog.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "texts/catalogue.h"

namespace {

void HandleBoardKey(uint8_t key) {
  switch (key) {
    case 'M': LaySpread(); break;
    case 'D':
      if (SpreadLaid) ScreenState = kBrowserScreen;
      break;
    case 'E': ScreenState = kExternalScreen; break;
    case 'T': ScreenState = kJournalScreen; break;
    case 'P':
      // Asks the printer again instead of relying on the button, which may be out of date when the
      // key arrives.
      if (PrinterReady() && SpreadLaid) PrintSpreadForm();
      break;
    case 'X':
    case kKeyEsc: QuitDialog(kBoardDarkEdgeColour, kBoardLightEdgeColour, kBoardFaceColour, kBoardTextColour); break;
    default: break;
  }
}

// The board's keys for the action bar; only a change reaches the backend. A reading the
// journal could not keep is said there, where the window and the page show it; the journal
// screen tells why.
void PublishBoardActions() {
  SetScreenActions(
      {KeyAction("M", WordsUtf8(TextKey::kActionNewQuestion)), KeyAction("E", WordsUtf8(TextKey::kActionOwnSpread)),
       KeyAction("D", WordsUtf8(TextKey::kActionCards), SpreadLaid),
       KeyAction("P", WordsUtf8(TextKey::kActionPrint), SpreadLaid && PrintButtonShown == 1),
       KeyAction("T", WordsUtf8(JournalSaveFailed() ? TextKey::kActionJournalNotSaved : TextKey::kActionJournal)),
       KeyAction("Esc", WordsUtf8(TextKey::kActionQuit))});
}

}  // namespace

void SpreadBoardScreen() {
  const ControlsLayer controls;
  DrawBoard(false);
  // PollPrinter acts only when this flag and the printer disagree, so it is set before the first
  // idle pass.
  PrintButtonShown = PrinterReady() ? 1 : 0;
  for (;;) {
    PublishBoardActions();
    if (!KeyPressed()) {
      PollPrinter();
      WaitWhileNothingCanChange();
      continue;
    }
    const uint8_t key = ReadKey();
    // A zero byte announces an extended key; its second byte, if left waiting, would be taken for
    // a letter.
    if (key == 0) {
      ReadKey();  // no extended key does anything here
    } else {
      HandleBoardKey(UpCase(key));
    }
    if (QuitRequested || ScreenState != kBoardScreen) {
      FadePalette(true, CurrentPalette, kFadeSteps, kFadeDelayMs);
      ReleasePrintButtonBackground();
      return;
    }
  }
}
