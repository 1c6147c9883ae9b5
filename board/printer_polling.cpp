#include "board/printer_polling.h"

#include "board/spread_board.h"
#include "deck/shared_state.h"
#include "graphics/printer_ready.h"
#include "platform/graph/graph.h"

void PollPrinter() {
  // Each test asks the printer afresh: the status may change between the two.
  if (PrinterReady() && PrintButtonShown == 0) {
    DrawPrintButton();
    PrintButtonShown = 1;
  }
  if (!PrinterReady() && PrintButtonShown == 1) {
    PutImage(kPrintButtonBackgroundX, kPrintButtonBackgroundY, PrintButtonBackground.data(), kCopyPut);
    RemoveHotArea(kPrintButtonArea);
    PrintButtonShown = 0;
  }
}
