/*
 * Reads the printer status afresh on each call and sleeps only when that status is fixed.
 */
#include "graphics/printer_ready.h"

#include "platform/dos/keyboard.h"
#include "platform/dos/printer.h"

bool PrinterReady() { return PrinterStatusReady(platform::PrinterStatus()); }

void WaitWhileNothingCanChange() {
  if (platform::PrinterStatusFixed()) SleepUntilKeyPressed();
}
