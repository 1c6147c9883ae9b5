/*
 * Judges the printer by its status byte, and sleeps only while that byte cannot change.
 */
#include "graphics/printer_ready.h"

#include "platform/dos/printer.h"
#include "platform/input/keyboard.h"

bool PrinterReady() { return PrinterStatusReady(platform::PrinterStatus()); }

void WaitWhileNothingCanChange() {
  if (platform::PrinterStatusFixed()) SleepUntilKeyPressed();
}
