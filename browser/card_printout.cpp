#include "browser/card_printout.h"

#include "browser/browser_state.h"
#include "deck/meaning_text.h"
#include "deck/spread_form_template.h"
#include "graphics/printer_ready.h"
#include "platform/dos/printer.h"

void PrintCardMeanings() {
  if (!PrinterReady()) return;
  // The card under the cursor, which is the one on view unless the cursor moved since.
  const CardIndex card = BrowserCursor.card;
  Lst.WriteLn(SpreadFormTemplate()[1]);
  Lst.WriteLn();
  PrintMeaningForCard(card, 0);
  Lst.WriteLn();
  if (BrowserPosition >= 1 && BrowserPosition <= kPositionCount) PrintMeaningForCard(card, BrowserPosition);
  Lst.Write('\f');
  Lst.WriteLn();
}
