#include "graphics/printer_ready.h"

#include "platform/dos/printer.h"

bool PrinterReady() { return PrinterStatusReady(platform::PrinterStatus()); }
